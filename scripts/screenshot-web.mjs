#!/usr/bin/env node
// Takes docs/web-screenshot.png from the real page in headless Chromium: a
// 1280 x 800 viewport, the machine sped up with Faster and started, caught
// once a block rides the belt and blocks stand in every bucket. Run by
// scripts/screenshot-web, which builds the site first:
//   node scripts/screenshot-web.mjs SITE_DIR OUTPUT.png

import { writeFile } from "node:fs/promises";

import { Browser } from "../testing/web/browser.mjs";
import { QuorvantTab, kWhite } from "../testing/web/quorvant_tab.mjs";
import { serveSite } from "./serve-web.mjs";

const [siteDir, output] = process.argv.slice(2);
const site = await serveSite(siteDir);
const browser = await Browser.launch();
try {
  const q = new QuorvantTab(await browser.newTab({ width: 1280, height: 800 }));
  await q.open(site.url);
  for (let i = 0; i < 5; ++i) await q.click(1);
  await q.click(0);
  // Blocks stacked in every bucket, two in the one filled first, and one
  // still on the belt.
  const filled = (s, bucket, slot) =>
    s.at(q.layout.slotLeft(bucket) + 2, q.layout.slotTop(slot) + 2) === kWhite;
  const shot = await q.waitFor((s) => {
    const stacked = [0, 1, 2].every((bucket) => filled(s, bucket, 0)) && filled(s, 1, 1);
    return stacked && q.blocksOnBelt(s).length >= 1;
  }, 60000);
  if (!shot) throw new Error("the machine never reached the moment to show");
  await writeFile(output, shot.picture.png);
  console.log(`wrote ${output}`);
} finally {
  await browser.close();
  site.server.close();
  site.server.closeAllConnections();
}
