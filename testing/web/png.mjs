// Reads the 8-bit, non-interlaced RGB and RGBA PNG files that Chromium's
// screenshots are, into RGBA pixels that tests can look at.

import { inflateSync } from "node:zlib";

const kSignature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

function paeth(left, up, upLeft) {
  const p = left + up - upLeft;
  const pa = Math.abs(p - left);
  const pb = Math.abs(p - up);
  const pc = Math.abs(p - upLeft);
  if (pa <= pb && pa <= pc) return left;
  return pb <= pc ? up : upLeft;
}

// Undoes the per-row filters in place; `bpp` is bytes per pixel.
function unfilter(data, width, height, bpp) {
  const stride = width * bpp;
  const out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = data[y * (stride + 1)];
    const row = y * (stride + 1) + 1;
    for (let x = 0; x < stride; ++x) {
      const raw = data[row + x];
      const left = x >= bpp ? out[y * stride + x - bpp] : 0;
      const up = y > 0 ? out[(y - 1) * stride + x] : 0;
      const upLeft = x >= bpp && y > 0 ? out[(y - 1) * stride + x - bpp] : 0;
      const predictor = [0, left, up, (left + up) >> 1, paeth(left, up, upLeft)][filter];
      if (predictor === undefined) throw new Error(`PNG row ${y} has filter ${filter}`);
      out[y * stride + x] = (raw + predictor) & 0xff;
    }
  }
  return out;
}

export class Picture {
  constructor(width, height, rgba) {
    this.width = width;
    this.height = height;
    this.rgba = rgba;
  }

  static fromPng(png) {
    if (!png.subarray(0, 8).equals(kSignature)) throw new Error("not a PNG file");
    let offset = 8;
    let header;
    const compressed = [];
    while (offset < png.length) {
      const length = png.readUInt32BE(offset);
      const type = png.toString("latin1", offset + 4, offset + 8);
      const body = png.subarray(offset + 8, offset + 8 + length);
      if (type === "IHDR") header = body;
      if (type === "IDAT") compressed.push(body);
      offset += 12 + length;
    }
    const width = header.readUInt32BE(0);
    const height = header.readUInt32BE(4);
    const [depth, colourType, , , interlace] = header.subarray(8, 13);
    if (depth !== 8 || interlace !== 0 || (colourType !== 2 && colourType !== 6)) {
      throw new Error(`unsupported PNG: depth ${depth}, colour type ${colourType}`);
    }
    const bpp = colourType === 6 ? 4 : 3;
    const pixels = unfilter(inflateSync(Buffer.concat(compressed)), width, height, bpp);
    let rgba = pixels;
    if (bpp === 3) {
      rgba = Buffer.alloc(width * height * 4, 0xff);
      for (let i = 0; i < width * height; ++i) pixels.copy(rgba, i * 4, i * 3, i * 3 + 3);
    }
    const picture = new Picture(width, height, rgba);
    picture.png = png;
    return picture;
  }

  // The colour at (x, y) as "#rrggbb".
  at(x, y) {
    if (x < 0 || y < 0 || x >= this.width || y >= this.height) {
      throw new RangeError(`(${x}, ${y}) is outside the ${this.width} x ${this.height} picture`);
    }
    const i = (y * this.width + x) * 4;
    const hex = (value) => value.toString(16).padStart(2, "0");
    return `#${hex(this.rgba[i])}${hex(this.rgba[i + 1])}${hex(this.rgba[i + 2])}`;
  }
}
