// The page of the program in a browser tab, seen as a user sees it: clicked
// with the mouse, typed at, and judged by screenshots of the viewport.

import assert from "node:assert/strict";
import { setTimeout as sleep } from "node:timers/promises";

import { Layout, kBucketWidth, kStatusBarHeight } from "./layout.mjs";

export const kBlack = "#000000";
export const kWhite = "#ffffff";
export const kPaleBlue = "#99ccff";
export const kNavy = "#000080";
export const kSilver = "#c0c0c0";
export const kLime = "#00ff00";
export const kSkyBlue = "#a6caf0";
export const kBucketColours = ["#ff0000", "#008000", "#0000ff"];

// The buttons on the panel, left to right, with their offsets on it.
export const kButtons = [
  { caption: "Start", left: 16 },
  { caption: "Faster", left: 104 },
  { caption: "Slower", left: 192 },
  { caption: "Reset", left: 278 },
];

export class QuorvantTab {
  constructor(tab) {
    this.tab = tab;
    this.page = tab.page;
  }

  // Loads the page and waits until the scene has first reached the screen.
  async open(url, { clock = null } = {}) {
    await this.page.goto(url);
    await this.waitForFirstFrame(clock);
    await this.follow();
  }

  // The canvas takes the client area's device size at its first screen
  // update, which puts the whole scene on it.
  async waitForFirstFrame(clock) {
    const drawn = () =>
      this.page.evaluate(() => {
        const client = document.getElementById("client");
        const canvas = document.getElementById("canvas");
        return canvas.width === Math.round(client.offsetWidth * window.devicePixelRatio);
      });
    for (let tries = 0; tries < 200 && !(await drawn()); ++tries) {
      if (clock) await clock.runFor(20);
      else await sleep(25);
    }
    assert.ok(await drawn(), "the scene never reached the screen");
  }

  // The layout for the client area the page shows now.
  async follow() {
    const size = await this.page.evaluate(() => {
      const client = document.getElementById("client");
      return [client.offsetWidth, client.offsetHeight];
    });
    this.layout = new Layout(size[0], size[1]);
    return this.layout;
  }

  // A screenshot of the viewport, read in client coordinates.
  async shot() {
    const scroll = await this.page.evaluate(() => ({ x: window.scrollX, y: window.scrollY }));
    return new ClientView(await this.tab.screenshot(), scroll, this.tab.viewport.scale);
  }

  async buttons() {
    return this.page.evaluate(() =>
      [...document.querySelectorAll("#client button")].map((button) => {
        const box = button.getBoundingClientRect();
        return {
          caption: button.textContent,
          left: box.left + window.scrollX,
          top: box.top + window.scrollY,
          width: box.width,
          height: box.height,
        };
      })
    );
  }

  async caption(index) {
    return (await this.buttons())[index].caption;
  }

  // A mouse click in the middle of a button, where the layout puts it.
  async click(index) {
    const l = this.layout;
    const scroll = await this.page.evaluate(() => ({ x: window.scrollX, y: window.scrollY }));
    await this.page.mouse.click(
      l.panelLeft + kButtons[index].left + 37 - scroll.x,
      l.panelTop + 8 + 12 - scroll.y
    );
  }

  lampLit(shot) {
    return shot.at(this.layout.lampX, this.layout.lampY) === kLime;
  }

  // The left edges of the blocks that ride on the belt clear of the hopper,
  // found on a row near their bottom, below their text.
  blocksOnBelt(shot) {
    const l = this.layout;
    const row = l.beltTop - 3;
    const lefts = [];
    let before = shot.at(l.beltLeft + l.beltThickness, row);
    for (let x = l.beltLeft + l.beltThickness; x + 1 < l.housingLeft; ++x) {
      const next = shot.at(x + 1, row);
      if (before === kBlack && next === kWhite) lefts.push(x);
      before = next;
    }
    return lefts;
  }

  // Whether the seven blocks of every bucket lie on its stack, read at a
  // corner inside each block.
  bucketsFull(shot) {
    for (let bucket = 0; bucket < 3; ++bucket) {
      for (let slot = 0; slot < 7; ++slot) {
        const x = this.layout.slotLeft(bucket) + 2;
        const y = this.layout.slotTop(slot) + 2;
        if (shot.at(x, y) !== kWhite) return false;
      }
    }
    return true;
  }

  // Screenshots until `done` holds for one, for at most `timeout` ms.
  async waitFor(done, timeout = 10000) {
    const deadline = Date.now() + timeout;
    do {
      const shot = await this.shot();
      if (done(shot)) return shot;
      await sleep(50);
    } while (Date.now() < deadline);
    return null;
  }
}

// The scene as a reset leaves it, where the layout puts it: housing with the
// unlit lamp, belt with hopper and rollers, three empty buckets, the button
// panel and the status bar with its notice. Returns what differs.
export function sceneAtRestFaults(layout, shot) {
  const l = layout;
  const faults = [];
  const expect = (x, y, colour, what) => {
    const seen = shot.at(x, y);
    if (seen !== colour) faults.push(`${what} at (${x}, ${y}) is ${seen}, not ${colour}`);
  };
  const half = (value) => Math.trunc(value / 2);

  // The housing, pale blue with a navy outline, and its unlit lamp.
  const hx = l.housingLeft;
  const hy = l.housingTop;
  expect(hx + half(l.housingWidth), hy + Math.trunc((l.housingHeight * 3) / 4), kPaleBlue,
         "housing");
  expect(hx, hy + half(l.housingHeight), kNavy, "housing's left edge");
  expect(hx + l.housingWidth - 1, hy + half(l.housingHeight), kNavy, "housing's right edge");
  expect(hx + half(l.housingWidth), hy, kNavy, "housing's top edge");
  expect(l.lampX, l.lampY, kSilver, "unlit lamp");

  // The belt: the hopper at its left end, the body, and the two rollers.
  const t = l.beltThickness;
  const quarter = Math.trunc(t / 4);
  expect(l.beltLeft + half(t), l.beltTop - half(t), kPaleBlue, "hopper");
  expect(l.beltLeft, l.beltTop - half(t), kBlack, "hopper's left edge");
  expect(l.beltLeft + t - 1, l.beltTop - half(t), kBlack, "hopper's right edge");
  expect(l.beltLeft + half(l.beltLength), l.beltTop + half(t), kSilver, "belt body");
  expect(l.beltLeft + half(l.beltLength), l.beltTop, kBlack, "belt body's upper edge");
  expect(l.beltLeft + half(t), l.beltTop + half(t) - quarter, kPaleBlue, "left roller");
  expect(l.beltLeft + l.beltLength - half(t), l.beltTop + half(t) + quarter, kPaleBlue,
         "right roller");

  // Three empty buckets, red, green and blue, with black walls.
  for (let bucket = 0; bucket < 3; ++bucket) {
    const left = l.bucketLeft[bucket];
    const middle = l.bucketTop + half(l.bucketHeight);
    const what = `bucket ${bucket}`;
    expect(left, middle, kBlack, `${what}'s left wall`);
    expect(left + kBucketWidth - 1, middle, kBlack, `${what}'s right wall`);
    expect(left + half(kBucketWidth), l.bucketTop + l.bucketHeight - 1, kBlack, `${what}'s bottom`);
    let other = 0;
    for (let y = l.bucketTop + 1; y < l.bucketTop + l.bucketHeight - 1; ++y) {
      other += shot.at(left + half(kBucketWidth), y) !== kBucketColours[bucket];
    }
    if (other > 0) faults.push(`${other} pixels down the middle of empty ${what} are not its colour`);
  }

  // The button panel and the status bar with its notice.
  expect(l.panelLeft + 96, l.panelTop + 20, kSkyBlue, "panel between Start and Faster");
  let dark = 0;
  for (let y = l.clientHeight - kStatusBarHeight; y < l.clientHeight; ++y) {
    for (let x = 0; x < 500; ++x) dark += shot.isDark(x, y);
  }
  if (dark <= 50) faults.push(`no text in the status bar (${dark} dark pixels)`);
  return faults;
}

// A screenshot of the viewport read in the client area's coordinates: the
// top-left device pixel of each client pixel, with the page scrolled as it was
// when the screenshot was taken.
export class ClientView {
  constructor(picture, scroll, scale) {
    this.picture = picture;
    this.scroll = scroll;
    this.scale = scale;
  }

  at(x, y) {
    return this.picture.at(this.deviceX(x), this.deviceY(y));
  }

  deviceX(x) {
    return Math.floor((x - this.scroll.x) * this.scale);
  }

  deviceY(y) {
    return Math.floor((y - this.scroll.y) * this.scale);
  }

  isDark(x, y) {
    const c = this.at(x, y);
    return [1, 3, 5].every((i) => parseInt(c.slice(i, i + 2), 16) < 0x40);
  }

  // Whether two views show the same pixels.
  equals(other) {
    return this.picture.rgba.equals(other.picture.rgba);
  }
}
