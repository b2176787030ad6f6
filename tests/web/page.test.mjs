// The built site served from the loopback and driven in headless Chromium as a
// user drives it: the scene at rest where the layout puts it, the run, the
// buttons by mouse, keyboard and touch, viewport and device pixel ratio
// changes, the error box, and a browser without WebAssembly.
//
// Run by ./test after scripts/build-web; QUORVANT_WEB_SITE names the site.

import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { setTimeout as sleep } from "node:timers/promises";

import { Browser } from "../../testing/web/browser.mjs";
import { Layout, kMinimumHeight, kMinimumWidth } from "../../testing/web/layout.mjs";
import { Picture } from "../../testing/web/png.mjs";
import { servedSite } from "../../testing/web/served_site.mjs";
import {
  QuorvantTab,
  kBlack,
  kButtons,
  kNavy,
  kPaleBlue,
  kSkyBlue,
  sceneAtRestFaults,
} from "../../testing/web/quorvant_tab.mjs";


const session = servedSite();

// A new tab of the given viewport with the page loaded and first drawn. With
// `fakeClock` the page's timers and frames run only when the test moves the
// tab's clock on (q.page.clock).
async function openPage(viewport, { beforeLoad = null, fakeClock = false } = {}) {
  const tab = await session.browser.newTab(viewport);
  if (beforeLoad) await beforeLoad(tab.page);
  if (fakeClock) await tab.page.clock.install();
  const q = new QuorvantTab(tab);
  await q.open(session.site.url, { clock: fakeClock ? tab.page.clock : null });
  return q;
}

async function withPage(viewport, options, body) {
  const q = await openPage(viewport, options);
  try {
    await body(q);
  } finally {
    await q.tab.close();
  }
}

describe("the page at rest", () => {
  for (const [width, height] of [
    [1280, 800],
    [1000, 620],
  ]) {
    test(`a ${width} x ${height} viewport shows the scene, the panel and the status bar`, () =>
      withPage({ width, height }, {}, async (q) => {
        assert.equal(await q.page.title(), "Quorvant I");
        assert.deepEqual([q.layout.clientWidth, q.layout.clientHeight], [width, height]);
        assert.deepEqual(sceneAtRestFaults(q.layout, await q.shot()), []);

        // Four real buttons, placed and sized as on the desktop.
        const buttons = await q.buttons();
        assert.deepEqual(
          buttons.map((b) => [b.caption, b.left, b.top, b.width, b.height]),
          kButtons.map((b) => [
            b.caption,
            q.layout.panelLeft + b.left,
            q.layout.panelTop + 8,
            75,
            25,
          ])
        );
        const notice = await q.page.evaluate(
          () => document.querySelector("#client .statusbar").textContent
        );
        assert.match(notice, /Quorvant I.*\u00a9 2026/);
      }));
  }
});

describe("running", () => {
  test("Start lights the lamp and feeds blocks; Pause freezes the picture", () =>
    withPage({ width: 1100, height: 700 }, {}, async (q) => {
      await q.click(0);
      assert.ok(await q.waitFor((shot) => q.lampLit(shot), 20000), "the lamp never lit");
      const fed = await q.waitFor((shot) => q.blocksOnBelt(shot).length >= 2, 20000);
      assert.ok(fed, "two blocks never rode the belt");
      assert.equal(await q.caption(0), "Pause");

      await q.click(0);
      assert.equal(await q.caption(0), "Start");
      await sleep(150);
      const paused = await q.shot();
      await sleep(600);
      assert.ok(paused.equals(await q.shot()), "the picture changed while paused");
      assert.ok(q.blocksOnBelt(paused).length >= 1, "the paused belt lost its blocks");
    }));

  // The test drives the page's clock, so the run takes no real time.
  test("ten Faster clicks, then the whole run ends with seven blocks in each bucket", () =>
    withPage({ width: 900, height: 620 }, { fakeClock: true }, async (q) => {
      for (let i = 0; i < 10; ++i) await q.click(1);
      await q.click(0);
      let full = null;
      for (let second = 0; second < 120 && !full; ++second) {
        await q.page.clock.runFor(1000);
        const shot = await q.shot();
        if (q.bucketsFull(shot)) full = shot;
      }
      assert.ok(full, "the buckets never held seven blocks each");
      assert.deepEqual(q.blocksOnBelt(full), []);
    }));
});

describe("the viewport", () => {
  test("a new viewport size lays the scene out anew", () =>
    withPage({ width: 1280, height: 800 }, {}, async (q) => {
      await q.tab.setViewport({ width: 960, height: 640 });
      const layout = new Layout(960, 640);
      const shot = await q.waitFor(
        (s) => sceneAtRestFaults(layout, s).length === 0,
        5000
      );
      assert.deepEqual(await q.follow(), layout);
      assert.ok(shot, sceneAtRestFaults(layout, await q.shot()).join("\n"));
    }));

  test("a viewport below the minimum size scrolls over a client area of that size", () =>
    withPage({ width: 480, height: 400 }, {}, async (q) => {
      assert.deepEqual([q.layout.clientWidth, q.layout.clientHeight], [kMinimumWidth, kMinimumHeight]);
      const extent = await q.page.evaluate(() => [
        document.documentElement.scrollWidth,
        document.documentElement.scrollHeight,
      ]);
      assert.deepEqual(extent, [kMinimumWidth, kMinimumHeight]);
      const l = q.layout;
      const top = await q.shot();
      assert.equal(top.at(l.housingLeft, l.housingTop + 5), kNavy, "the housing's left edge");

      // Scrolled to the far corner, the panel's buttons are in view and work.
      await q.page.evaluate(() => window.scrollTo(10000, 10000));
      const corner = await q.shot();
      assert.deepEqual(corner.scroll, { x: kMinimumWidth - 480, y: kMinimumHeight - 400 });
      assert.equal(corner.at(l.panelLeft + 96, l.panelTop + 20), kSkyBlue);
      await q.click(3);
      await q.click(0);
      assert.equal(await q.caption(0), "Pause");
    }));

  test("at a device pixel ratio of 2 outlines are one logical pixel of two device pixels", () =>
    withPage({ width: 800, height: 600, scale: 2 }, {}, async (q) => {
      const shot = await q.shot();
      assert.equal(shot.picture.width, 1600);
      assert.deepEqual(sceneAtRestFaults(q.layout, shot), []);
      const l = q.layout;
      const y = shot.deviceY(l.housingTop + Math.trunc(l.housingHeight / 2));
      const x = shot.deviceX(l.housingLeft);
      assert.deepEqual(
        [x - 1, x, x + 1, x + 2].map((column) => shot.picture.at(column, y)),
        [shot.picture.at(x - 1, y), kNavy, kNavy, kPaleBlue]
      );
      assert.notEqual(shot.picture.at(x - 1, y), kNavy);
    }));

  test("a change of the device pixel ratio draws the scene anew", () =>
    withPage({ width: 1000, height: 640 }, {}, async (q) => {
      await q.click(0);
      assert.ok(await q.waitFor((shot) => q.blocksOnBelt(shot).length >= 1));
      await q.click(0);
      await q.tab.setViewport({ width: 1000, height: 640, scale: 2 });
      const shot = await q.waitFor((s) => s.picture.width === 2000 && q.blocksOnBelt(s).length === 0);
      assert.ok(shot, "the scene was not built anew at the new ratio");
      assert.deepEqual(sceneAtRestFaults(q.layout, shot), []);
    }));
});

describe("input", () => {
  test("Tab walks the four buttons in order; Space and Enter press the focused one", () =>
    withPage({ width: 1000, height: 640 }, {}, async (q) => {
      const focused = () => q.page.evaluate(() => document.activeElement.textContent);
      assert.equal(await focused(), "Start");
      const order = [];
      for (let i = 0; i < 3; ++i) {
        await q.page.keyboard.press("Tab");
        order.push(await focused());
      }
      assert.deepEqual(order, ["Faster", "Slower", "Reset"]);
      await q.page.keyboard.press("Shift+Tab");
      await q.page.keyboard.press("Shift+Tab");
      await q.page.keyboard.press("Shift+Tab");
      assert.equal(await focused(), "Start");
      await q.page.keyboard.press("Space");
      assert.equal(await q.caption(0), "Pause");
      await q.page.keyboard.press("Enter");
      assert.equal(await q.caption(0), "Start");
    }));

  test("a tap on a phone presses a button", () =>
    withPage({ width: 390, height: 844, scale: 3, mobile: true }, {}, async (q) => {
      const start = (await q.buttons())[0];
      await q.tab.tap(start.left + 30, start.top + 12);
      assert.equal(await q.caption(0), "Pause");
    }));
});

describe("failures", () => {
  test("an error in a handler shows a modal box captioned Quorvant I, and the page goes on", () =>
    withPage(
      { width: 1000, height: 640 },
      {
        // The test's hook: the browser refuses timers until told otherwise.
        beforeLoad: (page) =>
          page.addInitScript(() => {
            const setInterval = window.setInterval.bind(window);
            window.quorvantRefuseTimers = true;
            window.setInterval = (...args) => {
              if (window.quorvantRefuseTimers) throw new Error("no timer");
              return setInterval(...args);
            };
          }),
      },
      async (q) => {
        await q.click(0);
        const box = await q.page.evaluate(() => {
          const dialog = document.getElementById("message");
          return {
            open: dialog.open,
            modal: dialog.matches(":modal"),
            caption: document.getElementById("message-caption").textContent,
            text: document.getElementById("message-text").textContent,
            button: document.getElementById("message-ok").textContent,
          };
        });
        assert.deepEqual(
          [box.open, box.modal, box.caption, box.button],
          [true, true, "Quorvant I", "OK"]
        );
        assert.match(box.text, /timer/i, "the box does not tell the error");
        // Nothing reaches the program while the box is open, not even a click
        // made by a script, so no second error waits behind the first.
        await q.page.evaluate(() => document.querySelector("#client button").click());
        // Input waits while the box is open: Start, which could start now, does
        // not.
        await q.page.evaluate(() => (window.quorvantRefuseTimers = false));
        await q.click(0);
        assert.equal(await q.caption(0), "Start");

        await q.page.click("#message-ok");
        assert.equal(await q.page.evaluate(() => document.getElementById("message").open), false);
        await q.click(0);
        assert.ok(await q.waitFor((shot) => q.lampLit(shot)), "the lamp never lit after the error");
      }
    ));

  test("a browser without WebAssembly is told so in a sentence", async () => {
    const tab = await session.browser.newTab({ width: 800, height: 600 });
    try {
      await tab.page.addInitScript(() => delete window.WebAssembly);
      await tab.page.goto(session.site.url);
      const notice = await tab.page.locator("#notice");
      assert.ok(await notice.isVisible());
      assert.match(await notice.textContent(), /WebAssembly/);
      assert.equal(await tab.page.locator("#client").isVisible(), false);
    } finally {
      await tab.close();
    }
  });
});

// At each common device pixel ratio, on a screen of that ratio, and client
// sizes of every remainder: the canvas has exactly the device pixels the
// browser gives its box, every one painted, and after a run of partial screen
// updates the screen shows the canvas one to one, nothing stretched.
describe("every device pixel", () => {
  const kSizes = [
    [1001, 641],
    [1002, 643],
    [1003, 642],
    [1004, 644],
  ];

  // The canvas's size and the device pixels the browser lays its box out
  // with, once the two agree and the box has about the viewport's size (or
  // after a few seconds, whatever they are then). A screen of a ratio such as
  // 1.25 may make a viewport a CSS pixel larger than asked for, to fill whole
  // device pixels.
  async function settledCanvas(q, width, height) {
    const measure = () =>
      q.page.evaluate(
        () =>
          new Promise((resolve) => {
            const canvas = document.getElementById("canvas");
            const observer = new ResizeObserver((entries) => {
              observer.disconnect();
              const box = entries[0].devicePixelContentBoxSize[0];
              resolve({
                css: [canvas.clientWidth, canvas.clientHeight],
                box: [box.inlineSize, box.blockSize],
                canvas: [canvas.width, canvas.height],
              });
            });
            observer.observe(canvas, { box: "device-pixel-content-box" });
          })
      );
    const deadline = Date.now() + 5000;
    let seen = await measure();
    while (
      Date.now() < deadline &&
      !(
        Math.abs(seen.css[0] - width) <= 1 &&
        Math.abs(seen.css[1] - height) <= 1 &&
        seen.canvas.join() === seen.box.join()
      )
    ) {
      await sleep(50);
      seen = await measure();
    }
    return seen;
  }

  async function canvasPicture(q) {
    const url = await q.page.evaluate(() =>
      document.getElementById("canvas").toDataURL("image/png")
    );
    return Picture.fromPng(Buffer.from(url.slice(url.indexOf(",") + 1), "base64"));
  }

  for (const scale of [1, 1.25, 1.5, 1.75, 2]) {
    test(`on a screen of device pixel ratio ${scale}`, async () => {
      const scaled = await Browser.launch({ screenScale: scale });
      const q = new QuorvantTab(await scaled.newTab({ width: kSizes[0][0], height: kSizes[0][1] }));
      try {
        await q.open(session.site.url);
        for (const [width, height] of kSizes) {
          await q.tab.setViewport({ width, height, scale });
          const seen = await settledCanvas(q, width, height);
          const [cssWidth, cssHeight] = seen.css;
          assert.ok(Math.abs(cssWidth - width) <= 1 && Math.abs(cssHeight - height) <= 1);
          const device = [Math.round(cssWidth * scale), Math.round(cssHeight * scale)];
          assert.deepEqual(seen, { css: seen.css, box: device, canvas: device }, `${width} x ${height}`);
        }
        // Three seconds of ticks at speed 15, each put on the screen in part.
        const l = await q.follow();
        for (let i = 0; i < 5; ++i) await q.click(1);
        await q.click(0);
        await sleep(3000);
        await q.click(0);
        assert.equal(await q.caption(0), "Start");
        await sleep(200);

        const screen = (await q.shot()).picture;
        const canvas = await canvasPicture(q);
        const last = [canvas.width - 1, canvas.height - 1];
        for (let x = 0; x <= last[0]; ++x) assert.notEqual(canvas.at(x, last[1]), kBlack, `column ${x}`);
        for (let y = 0; y <= last[1]; ++y) assert.notEqual(canvas.at(last[0], y), kBlack, `row ${y}`);
        // The scene above the button panel, whose elements cover the rest, as
        // far as the viewport shows it.
        const rows = Math.floor(l.panelTop * scale);
        const columns = Math.min(canvas.width, screen.width);
        const differing = [];
        for (let y = 0; y < rows; ++y) {
          for (let x = 0; x < columns; ++x) {
            if (screen.at(x, y) !== canvas.at(x, y)) differing.push(`(${x}, ${y})`);
          }
        }
        assert.deepEqual(differing.slice(0, 10), [], `${differing.length} device pixels differ`);
      } finally {
        await scaled.close();
      }
    });
  }
});
