// Headless Chromium for the tests: Debian's build, driven over the DevTools
// protocol, with the viewport set exactly and screenshots read back as pixels.

import { chromium } from "playwright-core";

import { Picture } from "./png.mjs";

const kChromium = process.env.QUORVANT_CHROMIUM ?? "/usr/bin/chromium";

// Without the background networking flags Chromium keeps trying to reach
// Google's hosts, which a closed network refuses; the rest keep a test run
// free of first-run dialogs, updates and the GPU.
// Playwright adds --headless itself.
const kFlags = [
  "--no-sandbox",
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
];

// Playwright starts Chromium with a new, empty profile of its own.
// With `screenScale` Chromium runs as on a screen of that device pixel ratio
// (its own scaling, which lays boxes out in device pixels, rather than
// developer tools' emulation of a ratio), and its tabs take no other.
export class Browser {
  static async launch({ screenScale = null } = {}) {
    const args = screenScale === null ? kFlags : [...kFlags, `--force-device-scale-factor=${screenScale}`];
    return new Browser(
      await chromium.launch({ executablePath: kChromium, headless: true, args }),
      screenScale
    );
  }

  constructor(browser, screenScale) {
    this.browser = browser;
    this.screenScale = screenScale;
  }

  // A new tab, in a browsing context of its own (cookies, scripts added
  // before load, the clock), with a viewport of exactly width x height CSS
  // pixels at the device pixel ratio `scale`, before anything is loaded.
  async newTab({ width, height, scale = this.screenScale ?? 1, mobile = false }) {
    const context = await this.browser.newContext({ viewport: null });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    const tab = new Tab(context, page, cdp, this.screenScale !== null);
    await tab.setViewport({ width, height, scale, mobile });
    return tab;
  }

  async close() {
    await this.browser.close();
  }
}

export class Tab {
  constructor(context, page, cdp, screenScaled) {
    this.context = context;
    this.page = page;
    this.cdp = cdp;
    this.screenScaled = screenScaled;
  }

  // On a scaled screen the ratio stays the screen's (0: no emulated one).
  async setViewport({ width, height, scale = 1, mobile = false }) {
    this.viewport = { width, height, scale };
    await this.cdp.send("Emulation.setDeviceMetricsOverride", {
      width,
      height,
      deviceScaleFactor: this.screenScaled ? 0 : scale,
      mobile,
    });
    if (mobile) await this.cdp.send("Emulation.setTouchEmulationEnabled", { enabled: true });
  }

  // The visible part of the page as device pixels.
  async screenshot() {
    const { data } = await this.cdp.send("Page.captureScreenshot", { format: "png" });
    return Picture.fromPng(Buffer.from(data, "base64"));
  }

  // A finger tapping the page at (x, y) in CSS pixels of the viewport.
  async tap(x, y) {
    const touchPoints = [{ x, y }];
    await this.cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints });
    await this.cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  }

  async close() {
    await this.context.close();
  }
}
