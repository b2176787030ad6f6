// `./run --web` as the README gives it: it builds the site, serves it and
// prints the address; Chromium loads that page and it draws the machine.
// QUORVANT_SKIP_INSTALL=1 is passed on: ./test has installed the packages.

import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import path from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

import { Browser } from "../../testing/web/browser.mjs";
import { QuorvantTab, kPaleBlue } from "../../testing/web/quorvant_tab.mjs";

const kCheckout = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");

// Starts ./run --web and resolves to the address it prints.
function startRunWeb() {
  const child = spawn(path.join(kCheckout, "run"), ["--web"], {
    env: { ...process.env, QUORVANT_SKIP_INSTALL: "1" },
    stdio: ["ignore", "pipe", "inherit"],
  });
  const address = new Promise((resolve, reject) => {
    let printed = "";
    child.stdout.on("data", (chunk) => {
      printed += chunk;
      const found = printed.match(/served at (http:\/\/127\.0\.0\.1:\d+\/)/);
      if (found) resolve(found[1]);
    });
    child.once("exit", (status) => reject(new Error(`./run --web ended with ${status}:\n${printed}`)));
  });
  return { child, address };
}

test("./run --web serves a page that Chromium loads and draws", { timeout: 900_000 }, async () => {
  const { child, address } = startRunWeb();
  const browser = await Browser.launch();
  try {
    const url = await address;
    const tab = new QuorvantTab(await browser.newTab({ width: 1024, height: 700 }));
    await tab.open(url);
    const shot = await tab.tab.screenshot();
    let housing = 0;
    for (let y = 0; y < shot.height; ++y) {
      for (let x = 0; x < shot.width; ++x) if (shot.at(x, y) === kPaleBlue) ++housing;
    }
    assert.ok(housing > 1000, `the page shows ${housing} pixels of the housing's pale blue`);
    assert.equal(await tab.page.title(), "Quorvant I");
  } finally {
    await browser.close();
    if (child.exitCode === null) {
      const ended = new Promise((resolve) => child.once("exit", (status) => resolve(status)));
      child.kill("SIGINT");
      assert.equal(await ended, 0, "./run --web ends with status 0 on Ctrl-C");
    }
  }
});
