// The static server of ./run --web: it serves the files of one folder on the
// loopback and nothing outside it, whatever the request says.

import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { mkdir, mkdtemp, readdir, readlink, rm, symlink, writeFile } from "node:fs/promises";
import { request } from "node:http";
import { tmpdir } from "node:os";
import path from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import { after, before, test } from "node:test";

import { serveSite } from "../../scripts/serve-web.mjs";

let root;
let site;
// A process that keeps rewriting a file of the site, while one runs.
let rebuild = null;

before(async () => {
  root = await mkdtemp(path.join(tmpdir(), "quorvant-serve-"));
  const dir = path.join(root, "site");
  await mkdir(path.join(dir, "sub"), { recursive: true });
  await writeFile(path.join(dir, "index.html"), "<title>page</title>");
  await writeFile(path.join(dir, "quorvant.wasm"), Buffer.from([0, 0x61, 0x73, 0x6d]));
  await writeFile(path.join(dir, "large.bin"), Buffer.alloc(64 << 20, 7));
  await writeFile(path.join(root, "secret.txt"), "outside the site");
  await symlink(path.join(root, "secret.txt"), path.join(dir, "escape.txt"));
  site = await serveSite(dir);
});

after(async () => {
  rebuild?.kill();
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

// The files this process holds open, by their paths.
async function openFiles() {
  const paths = [];
  for (const fd of await readdir("/proc/self/fd")) {
    try {
      paths.push(await readlink(`/proc/self/fd/${fd}`));
    } catch {
      // Closed while being listed.
    }
  }
  return paths;
}

test("a client that goes away mid-transfer leaves no file open", async () => {
  const large = path.join(root, "site", "large.bin");
  const { port } = site.server.address();
  await new Promise((resolve, reject) => {
    const req = request({ host: "127.0.0.1", port, path: "/large.bin" }, (response) => {
      response.once("data", () => {
        req.destroy();
        resolve();
      });
    });
    req.on("error", (error) => (error.code === "ECONNRESET" ? resolve() : reject(error)));
    req.end();
  });
  let open = true;
  for (let tries = 0; tries < 100 && open; ++tries) {
    await sleep(20);
    open = (await openFiles()).includes(large);
  }
  assert.equal(open, false, "the file stayed open");
});

// The site rebuilt while it is served: a file that is there when it is looked
// up may be gone when it is opened. Each request gets an answer, the whole
// file or 404, and the server goes on.
test(
  "a file removed and written again while it is served never stops the server",
  { timeout: 120_000 },
  async () => {
    const file = path.join(root, "site", "rebuilt.js");
    await writeFile(file, "rebuilt\n");
    rebuild = spawn("sh", ["-c", `while :; do rm -f '${file}'; echo rebuilt > '${file}'; done`]);
    try {
      const statuses = new Set();
      for (let i = 0; i < 300; ++i) {
        const answer = await fetchRaw("GET", "/rebuilt.js");
        statuses.add(answer.status);
        if (answer.status === 200) assert.match(answer.body, /^(rebuilt\n)?$/);
        else assert.equal(answer.status, 404);
      }
      assert.ok(statuses.has(200), "never served");
    } finally {
      rebuild.kill();
      rebuild = null;
    }
    const page = await fetchRaw("GET", "/");
    assert.equal(page.status, 200);
  }
);
