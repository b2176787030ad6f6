#!/usr/bin/env node
// Serves a static site on the loopback interface only: GET and HEAD of the
// regular files inside one folder, nothing else. Run as
//   scripts/serve-web.mjs DIR [PORT]
// it prints the address and serves until Ctrl-C; tests import serveSite().

import { constants } from "node:fs";
import { createServer } from "node:http";
import { open, realpath } from "node:fs/promises";
import path from "node:path";
import { pipeline } from "node:stream";
import { fileURLToPath } from "node:url";

const kTypes = new Map([
  [".html", "text/html; charset=utf-8"],
  [".js", "text/javascript; charset=utf-8"],
  [".mjs", "text/javascript; charset=utf-8"],
  [".wasm", "application/wasm"],
  [".svg", "image/svg+xml"],
  [".png", "image/png"],
  [".ico", "image/x-icon"],
  [".css", "text/css; charset=utf-8"],
  [".json", "application/json"],
]);

// The file a request names, opened, or null when it names nothing servable:
// paths are decoded once, must stay inside the root after symbolic links are
// resolved, and must be regular files. The file is opened before it is looked
// at, so that what is served is what was looked at, even when the site is
// rebuilt meanwhile; opening does not wait for a writer (a named pipe).
async function openFile(root, requestUrl) {
  let pathname;
  try {
    pathname = decodeURIComponent(new URL(requestUrl, "http://localhost").pathname);
  } catch {
    return null;
  }
  if (pathname.includes("\0")) return null;
  if (pathname.endsWith("/")) pathname += "index.html";
  const candidate = path.join(root, path.normalize(pathname));
  let handle;
  try {
    const real = await realpath(candidate);
    if (real !== root && !real.startsWith(root + path.sep)) return null;
    handle = await open(real, constants.O_RDONLY | constants.O_NONBLOCK);
    const info = await handle.stat();
    if (info.isFile()) return { handle, file: real, size: info.size };
  } catch {
    // Not there, or gone between the lookup and the opening.
  }
  await handle?.close().catch(() => {});
  return null;
}

function refuse(response, status, text) {
  response.writeHead(status, { "Content-Type": "text/plain; charset=utf-8" });
  response.end(text + "\n");
}

// Starts serving `dir` on 127.0.0.1:`port` (0 picks a free port). Resolves to
// { server, url } once listening. An isolated site gets the headers that make
// a page cross-origin isolated, which gives it a fine-grained clock for
// measurements.
export async function serveSite(dir, port = 0, { isolated = false } = {}) {
  const root = await realpath(dir);
  const server = createServer(async (request, response) => {
    if (request.method !== "GET" && request.method !== "HEAD") {
      response.setHeader("Allow", "GET, HEAD");
      return refuse(response, 405, "Method not allowed");
    }
    const found = await openFile(root, request.url);
    if (!found) return refuse(response, 404, "Not found");
    response.writeHead(200, {
      "Content-Type": kTypes.get(path.extname(found.file)) ?? "application/octet-stream",
      "Content-Length": found.size,
      "Cache-Control": "no-cache",
      "X-Content-Type-Options": "nosniff",
      ...(isolated && {
        "Cross-Origin-Opener-Policy": "same-origin",
        "Cross-Origin-Embedder-Policy": "require-corp",
      }),
    });
    if (request.method === "HEAD" || found.size === 0) {
      await found.handle.close().catch(() => {});
      return response.end();
    }
    // Exactly the bytes the header announced: a file written to while it is
    // served must not spill past its response into the connection, and one
    // that came up short ends the connection rather than leave the client
    // waiting. The file is closed however the transfer ends: done, failed,
    // or the client gone midway (which ends the response, and so the stream).
    const stream = found.handle.createReadStream({ start: 0, end: found.size - 1 });
    let sent = 0;
    stream.on("data", (chunk) => (sent += chunk.length));
    pipeline(stream, response, () => {
      if (sent < found.size) response.destroy();
    });
  });
  await new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", resolve);
  });
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

async function main(argv) {
  if (argv.length < 1 || argv.length > 2) {
    console.error("usage: serve-web.mjs DIR [PORT]");
    return 2;
  }
  const port = argv.length === 2 ? Number(argv[1]) : 8080;
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    console.error(`serve-web.mjs: not a port number: ${argv[1]}`);
    return 2;
  }
  let site;
  try {
    site = await serveSite(argv[0], port);
  } catch (error) {
    if (error.code !== "EADDRINUSE" || argv.length === 2) throw error;
    // The usual port is taken: any free one will do.
    site = await serveSite(argv[0], 0);
  }
  console.log(`Quorvant I is served at ${site.url} (Ctrl-C stops it)`);
  process.on("SIGINT", () => process.exit(0));
  return null;
}

if (process.argv[1] && fileURLToPath(import.meta.url) === (await realpath(process.argv[1]))) {
  const status = await main(process.argv.slice(2));
  if (status !== null) process.exit(status);
}
