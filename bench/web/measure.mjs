// Measures the browser edition in headless Chromium: what the site weighs, how
// soon after navigation the scene is first on the screen, and what a tick
// costs at a 1920 x 1080 client area. Run by scripts/bench-web:
//   node bench/web/measure.mjs SITE_DIR [LOADS] [TICKS]

import { readdir, stat } from "node:fs/promises";
import path from "node:path";

import { serveSite } from "../../scripts/serve-web.mjs";
import { Browser } from "../../testing/web/browser.mjs";
import { Layout } from "../../testing/web/layout.mjs";

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

async function siteBytes(dir) {
  let total = 0;
  for (const name of await readdir(dir)) total += (await stat(path.join(dir, name))).size;
  return total;
}

// Milliseconds from navigation to the first picture of the scene, each in a
// new tab with the browser's cache off.
async function firstFrames(browser, url, loads) {
  const times = [];
  for (let i = 0; i < loads; ++i) {
    const tab = await browser.newTab({ width: 1280, height: 800 });
    await tab.cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
    await tab.page.goto(url);
    const mark = () =>
      tab.page.evaluate(() => performance.getEntriesByName("quorvant-first-frame")[0]?.startTime);
    let time;
    for (let tries = 0; tries < 500 && time === undefined; ++tries) time = await mark();
    times.push(time);
    await tab.close();
  }
  return times;
}

// Takes over the page's timers and frames, so that the measurement decides
// when a tick and a screen update happen, and records what each screen update
// puts on the canvas.
function takeOverTimers() {
  const bench = { ticks: [], frames: [], puts: [] };
  window.quorvantBench = bench;
  window.setInterval = (callback) => {
    bench.ticks.push(callback);
    return bench.ticks.length;
  };
  window.clearInterval = () => {};
  window.requestAnimationFrame = (callback) => {
    bench.frames.push(callback);
    return bench.frames.length;
  };
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (data, x, y) {
    bench.puts.push([x, y, data.width, data.height]);
    return put.apply(this, arguments);
  };
  bench.runFrames = () => {
    const frames = bench.frames.splice(0);
    for (const frame of frames) frame(performance.now());
  };
}

// Runs the machine at speed 10 and times each tick with its screen update.
// Returns, per tick, the milliseconds and the rectangles put on the canvas.
async function timeTicks(browser, url, count) {
  const tab = await browser.newTab({ width: 1920, height: 1080 });
  await tab.page.addInitScript(takeOverTimers);
  await tab.page.goto(url);
  await tab.page.waitForFunction(() => window.quorvantBench?.frames.length > 0);
  const ticks = await tab.page.evaluate((count) => {
    const bench = window.quorvantBench;
    bench.runFrames();
    document.querySelector("#client button").click();
    const tick = bench.ticks[0];
    const out = [];
    for (let i = 0; i < count; ++i) {
      bench.puts.length = 0;
      const start = performance.now();
      tick();
      const drawn = performance.now();
      bench.runFrames();
      const end = performance.now();
      out.push({ ms: end - start, drawing: drawn - start, puts: bench.puts.slice() });
    }
    return out;
  }, count);
  const isolated = await tab.page.evaluate(() => window.crossOriginIsolated);
  await tab.close();
  return { ticks, isolated };
}

// A tick mid-run as the desktop benchmark takes it: blocks on the belt and
// one falling in a bucket, so its screen update reaches into the buckets.
function midRun(tick, layout) {
  const bucketsTop = layout.bucketTop;
  const onBelt = tick.puts.some(([, y]) => y < layout.beltTop + layout.beltThickness);
  const inBucket = tick.puts.some(([, y, , h]) => y + h > bucketsTop + 40);
  return onBelt && inBucket;
}

async function main([siteDir, loadsArg = "9", ticksArg = "600"]) {
  const bytes = await siteBytes(siteDir);
  console.log(`site: ${bytes} bytes (${(bytes / 1024).toFixed(1)} KiB) in ${siteDir}`);

  const site = await serveSite(siteDir, 0, { isolated: true });
  const browser = await Browser.launch();
  try {
    const loads = await firstFrames(browser, site.url, Number(loadsArg));
    console.log(`first frame after navigation: ${loads.map((t) => t.toFixed(0)).join(", ")} ms`);
    console.log(`first frame, median of ${loads.length} loads: ${median(loads).toFixed(0)} ms`);

    const { ticks, isolated } = await timeTicks(browser, site.url, Number(ticksArg));
    const layout = new Layout(1920, 1080);
    const midTicks = ticks.filter((t) => midRun(t, layout));
    const mid = midTicks.map((t) => t.ms);
    const drawing = midTicks.map((t) => t.drawing);
    const all = ticks.slice(50).map((t) => t.ms);
    console.log(`timer resolution: ${isolated ? "fine (cross-origin isolated)" : "coarse"}`);
    console.log(`tick at 1920 x 1080, median of ${mid.length} mid-run ticks: ${median(mid).toFixed(3)} ms`);
    console.log(`  of which the timer's event (the scene's drawing): ${median(drawing).toFixed(3)} ms`);
    console.log(`tick at 1920 x 1080, median of ticks 50 to ${ticks.length}: ${median(all).toFixed(3)} ms`);
  } finally {
    await browser.close();
    site.server.close();
    site.server.closeAllConnections();
  }
}

await main(process.argv.slice(2));
