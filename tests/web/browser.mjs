// Headless Chromium for the tests: Debian's build, driven over the DevTools
// protocol, with the viewport set exactly and screenshots read back as pixels.

import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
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

export class Browser {
  static async launch() {
    const profile = await mkdtemp(path.join(tmpdir(), "quorvant-chromium-"));
    const context = await chromium.launchPersistentContext(profile, {
      executablePath: kChromium,
      headless: true,
      viewport: null,
      args: kFlags,
    });
    return new Browser(context, profile);
  }

  constructor(context, profile) {
    this.context = context;
    this.profile = profile;
  }

  // A new tab with a viewport of exactly width x height CSS pixels at the
  // device pixel ratio `scale`, before anything is loaded into it.
  async newTab({ width, height, scale = 1, mobile = false }) {
    const page = await this.context.newPage();
    const cdp = await this.context.newCDPSession(page);
    const tab = new Tab(page, cdp);
    await tab.setViewport({ width, height, scale, mobile });
    return tab;
  }

  async close() {
    await this.context.close();
    await rm(this.profile, { recursive: true, force: true });
  }
}

export class Tab {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
  }

  async setViewport({ width, height, scale = 1, mobile = false }) {
    this.viewport = { width, height, scale };
    await this.cdp.send("Emulation.setDeviceMetricsOverride", {
      width,
      height,
      deviceScaleFactor: scale,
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
    await this.page.close();
  }
}
