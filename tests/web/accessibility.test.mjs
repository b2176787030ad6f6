// The page as assistive technology meets it, in headless Chromium: the
// accessibility tree that Chromium gives screen readers (read over the
// DevTools protocol) at rest, running, after speed changes and once all
// blocks are sorted; the polite live region's sentences; the keyboard and the
// focus; and an automated WCAG 2.2 AA check with axe-core.
//
// Run by ./test after scripts/build-web; QUORVANT_WEB_SITE names the site.

import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { describe, test } from "node:test";

import { kAxeScript } from "../../testing/web/axe.mjs";
import { servedSite } from "../../testing/web/served_site.mjs";
import { QuorvantTab } from "../../testing/web/quorvant_tab.mjs";

// What the form waits before it speaks, with some margin.
const kQuiet = 700;

const session = servedSite();

// A tab of the page whose timers and frames run only when the test moves its
// clock on: an installed clock follows real time until it is paused, and on a
// busy machine a few clicks can take longer than the form's quiet before it
// speaks. With `clockFlows` the clock also follows real time, for axe-core,
// which waits on timers of its own.
async function withPage(body, { beforeLoad = null, clockFlows = false } = {}) {
  const tab = await session.browser.newTab({ width: 1000, height: 700 });
  try {
    await tab.page.clock.install();
    if (beforeLoad) await beforeLoad(tab.page);
    const q = new QuorvantTab(tab);
    await q.open(session.site.url, { clock: tab.page.clock });
    if (!clockFlows) await pauseClock(tab.page);
    await body(q, tab);
  } finally {
    await tab.context.close();
  }
}

// Stops the tab's clock where it stands. The clock flows while the request
// travels, so on a busy machine the time read a moment before can already be
// past when the pause arrives; then it is read again.
async function pauseClock(page) {
  for (let tries = 1; ; ++tries) {
    try {
      await page.clock.pauseAt(await page.evaluate(() => Date.now() + 50));
      return;
    } catch (error) {
      if (tries === 20 || !/fast-forward to the past/.test(error.message)) throw error;
    }
  }
}

// The nodes of the accessibility tree that Chromium does not leave out.
async function tree(tab) {
  const { nodes } = await tab.cdp.send("Accessibility.getFullAXTree");
  return nodes
    .filter((node) => !node.ignored)
    .map((node) => ({
      role: node.role?.value,
      name: node.name?.value ?? "",
      description: node.description?.value ?? "",
      live: node.properties?.find((property) => property.name === "live")?.value.value,
    }));
}

async function image(tab) {
  const images = (await tree(tab)).filter((node) => node.role === "image");
  assert.equal(images.length, 1, "one image in the tree");
  return images[0];
}

async function button(tab, name) {
  const found = (await tree(tab)).filter((node) => node.role === "button" && node.name === name);
  assert.equal(found.length, 1, `one button named ${name}`);
  return found[0];
}

function liveText(q) {
  return q.page.evaluate(() => document.getElementById("announcement").textContent.trim());
}

describe("what a screen reader meets", () => {
  test("the image's label follows the machine and the live region tells its moments", () =>
    withPage(async (q, tab) => {
      const nodes = await tree(tab);
      assert.deepEqual(
        nodes.filter((node) => node.role === "button").map((node) => node.name),
        ["Start", "Faster", "Slower", "Reset"]
      );
      assert.equal(
        (await image(tab)).name,
        "Sorting machine. Paused at speed 10 of 20. 21 blocks in the hopper, 0 on the belt; " +
          "red 0 of 7, green 0 of 7, blue 0 of 7."
      );
      assert.equal((await button(tab, "Faster")).description, "Speed 10 of 20");
      const regions = nodes.filter((node) => node.live === "polite");
      assert.equal(regions.length, 1, "one polite live region");
      assert.equal(await liveText(q), "", "nothing is said at the start");

      await q.click(0);
      await q.page.clock.runFor(kQuiet);
      assert.equal(await liveText(q), "Running at speed 10 of 20.");
      assert.match((await image(tab)).name, /^Sorting machine\. Running at speed 10 of 20\. /);
      assert.ok(await button(tab, "Pause"));

      // Four quick clicks give one sentence, with the final speed.
      const said = [];
      await q.page.exposeFunction("quorvantHeard", (text) => said.push(text));
      await q.page.evaluate(() => {
        const region = document.getElementById("announcement");
        new MutationObserver(() => window.quorvantHeard(region.textContent.trim())).observe(region, {
          childList: true,
          characterData: true,
          subtree: true,
        });
      });
      for (let i = 0; i < 4; ++i) await q.click(1);
      await q.page.clock.runFor(kQuiet);
      assert.deepEqual(said, ["Running at speed 14 of 20."]);
      assert.match((await image(tab)).name, /^Sorting machine\. Running at speed 14 of 20\. /);
      assert.equal((await button(tab, "Faster")).description, "Speed 14 of 20");
      assert.equal((await button(tab, "Slower")).description, "Speed 14 of 20");
      assert.equal(
        await q.page.evaluate(() => document.querySelectorAll("#client button")[1].title),
        "Speed 14 of 20"
      );

      // The rest of the run at top speed: each bucket's filling and the end
      // are said, and nothing else.
      for (let i = 0; i < 6; ++i) await q.click(1);
      said.length = 0;
      for (let second = 0; second < 120 && !said.some((text) => /sorted/.test(text)); ++second) {
        await q.page.clock.runFor(1000);
      }
      assert.equal(said[0], "Running at speed 20 of 20.");
      const moments = said.slice(1).filter((text) => text !== "");
      assert.equal(moments.length, 3, JSON.stringify(said));
      for (const moment of moments.slice(0, 2)) {
        assert.match(moment, /^The (red|green|blue) bucket is full with 7 blocks\.$/);
      }
      assert.equal(moments[2], "All 21 blocks sorted.");
      assert.equal(
        (await image(tab)).name,
        "Sorting machine. Running at speed 20 of 20. All 21 blocks sorted; " +
          "red 7 of 7, green 7 of 7, blue 7 of 7."
      );
      assert.equal((await button(tab, "Faster")).description, "Speed 20 of 20, the fastest");
    }));

  test("axe-core finds no WCAG 2.2 A or AA violation at rest, running, or with the error box", () =>
    withPage(
      async (q) => {
        await q.page.addScriptTag({ content: await readFile(kAxeScript, "utf8") });
        const violations = () =>
          q.page.evaluate(async () => {
            const tags = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa", "best-practice"];
            const results = await window.axe.run(document, { runOnly: { type: "tag", values: tags } });
            if (results.passes.length === 0) return ["axe-core checked nothing"];
            return results.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(" ")}`);
          });
        assert.deepEqual(await violations(), []);
        await q.click(1);
        await q.click(0);
        await q.page.clock.runFor(kQuiet);
        assert.deepEqual(await violations(), []);
        // The error box: the browser refuses the timer of a new start.
        await q.click(0);
        await q.page.evaluate(() => (window.quorvantRefuseTimers = true));
        await q.click(0);
        assert.equal(await q.page.evaluate(() => document.getElementById("message").open), true);
        assert.deepEqual(await violations(), []);
      },
      { beforeLoad: refuseTimersOnRequest, clockFlows: true }
    ));
});

// The browser refuses new timers while window.quorvantRefuseTimers is true.
function refuseTimersOnRequest(page) {
  return page.addInitScript(() => {
    const setInterval = window.setInterval.bind(window);
    window.setInterval = (...args) => {
      if (window.quorvantRefuseTimers) throw new Error("no timer");
      return setInterval(...args);
    };
  });
}

describe("the keyboard", () => {
  test("Tab and Shift+Tab reach every button with a visible focus ring and leave the page", () =>
    withPage(async (q) => {
      const focus = () =>
        q.page.evaluate(() => {
          const element = document.activeElement;
          const style = getComputedStyle(element);
          return {
            name: element.textContent,
            tag: element.tagName,
            outline: [style.outlineStyle, parseFloat(style.outlineWidth), style.outlineColor],
            face: style.backgroundColor,
          };
        });
      const seen = [];
      for (let i = 0; i < 4; ++i) {
        if (i > 0) await q.page.keyboard.press("Tab");
        seen.push(await focus());
      }
      assert.deepEqual(
        seen.map((f) => f.name),
        ["Start", "Faster", "Slower", "Reset"]
      );
      for (const f of seen) {
        const [style, width, colour] = f.outline;
        assert.equal(style, "solid", `${f.name}'s focus ring`);
        assert.ok(width >= 2, `${f.name}'s focus ring is ${width}px`);
        assert.ok(contrast(colour, f.face) >= 3, `${f.name}'s ring ${colour} on ${f.face}`);
      }
      // Nothing traps the focus: Tab goes on past the last button, and
      // Shift+Tab comes back.
      await q.page.keyboard.press("Tab");
      assert.notEqual((await focus()).name, "Reset");
      await q.page.keyboard.press("Shift+Tab");
      assert.equal((await focus()).name, "Reset");
      await q.page.keyboard.press("Shift+Tab");
      assert.equal((await focus()).name, "Slower");
      await q.page.keyboard.press("Enter");
      await q.page.keyboard.press("Space");
      await q.page.clock.runFor(kQuiet);
      assert.equal(await liveText(q), "Paused at speed 8 of 20.");
    }));

  test("the error box takes the focus and gives it back to the button", () =>
    withPage(
      async (q) => {
        const focused = () =>
          q.page.evaluate(() => document.activeElement.id || document.activeElement.textContent);
        assert.equal(await focused(), "Start");
        await q.page.evaluate(() => (window.quorvantRefuseTimers = true));
        await q.page.keyboard.press("Space");
        assert.equal(await q.page.evaluate(() => document.getElementById("message").open), true);
        assert.equal(await focused(), "message-ok");
        await q.page.keyboard.press("Enter");
        assert.equal(await q.page.evaluate(() => document.getElementById("message").open), false);
        assert.equal(await focused(), "Start");
      },
      { beforeLoad: refuseTimersOnRequest }
    ));
});

// WCAG's contrast ratio of two CSS rgb() colours.
function contrast(first, second) {
  const luminance = (css) => {
    const [r, g, b] = css.match(/[\d.]+/g).slice(0, 3).map(Number).map((c) => {
      const s = c / 255;
      return s <= 0.04045 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [light, dark] = [luminance(first), luminance(second)].sort((a, b) => b - a);
  return (light + 0.05) / (dark + 0.05);
}
