// The static server of ./run --web: it serves the files of one folder on the
// loopback and nothing outside it, whatever the request says.

import assert from "node:assert/strict";
import { mkdir, mkdtemp, rm, symlink, writeFile } from "node:fs/promises";
import { request } from "node:http";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";

import { serveSite } from "../../scripts/serve-web.mjs";

let root;
let site;

before(async () => {
  root = await mkdtemp(path.join(tmpdir(), "quorvant-serve-"));
  const dir = path.join(root, "site");
  await mkdir(path.join(dir, "sub"), { recursive: true });
  await writeFile(path.join(dir, "index.html"), "<title>page</title>");
  await writeFile(path.join(dir, "quorvant.wasm"), Buffer.from([0, 0x61, 0x73, 0x6d]));
  await writeFile(path.join(root, "secret.txt"), "outside the site");
  await symlink(path.join(root, "secret.txt"), path.join(dir, "escape.txt"));
  site = await serveSite(dir);
});

after(async () => {
  site.server.close();
  await rm(root, { recursive: true, force: true });
});

// A raw request, the path sent exactly as written.
function fetchRaw(method, rawPath) {
  return new Promise((resolve, reject) => {
    const { port } = site.server.address();
    const req = request({ host: "127.0.0.1", port, method, path: rawPath }, (response) => {
      let body = "";
      response.on("data", (chunk) => (body += chunk));
      response.on("end", () =>
        resolve({ status: response.statusCode, type: response.headers["content-type"], body })
      );
    });
    req.on("error", reject);
    req.end();
  });
}

test("listens on the loopback only", () => {
  assert.equal(site.server.address().address, "127.0.0.1");
});

test("serves the site's files with their types", async () => {
  const page = await fetchRaw("GET", "/");
  assert.deepEqual([page.status, page.type, page.body], [200, "text/html; charset=utf-8", "<title>page</title>"]);
  const wasm = await fetchRaw("GET", "/quorvant.wasm");
  assert.deepEqual([wasm.status, wasm.type], [200, "application/wasm"]);
  const head = await fetchRaw("HEAD", "/index.html");
  assert.deepEqual([head.status, head.body], [200, ""]);
});

test("serves nothing outside the folder and answers nothing but GET and HEAD", async () => {
  for (const rawPath of [
    "/../secret.txt",
    "/%2e%2e/secret.txt",
    "/..%2fsecret.txt",
    "/sub/..%2f..%2fsecret.txt",
    "/escape.txt",
    "/sub",
    "/missing.js",
    "/%00index.html",
    "/%E0%A4%A",
  ]) {
    const answer = await fetchRaw("GET", rawPath);
    assert.equal(answer.status, 404, rawPath);
    assert.doesNotMatch(answer.body, /outside the site/, rawPath);
  }
  for (const method of ["POST", "PUT", "DELETE"]) {
    assert.equal((await fetchRaw(method, "/index.html")).status, 405, method);
  }
});
