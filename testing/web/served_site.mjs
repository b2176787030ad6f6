// The built site served from the loopback and one headless Chromium, started
// before a test file's tests and stopped after them. QUORVANT_WEB_SITE names
// the site (./test sets it); otherwise it is build/web-site.
import path from "node:path";
import { after, before } from "node:test";
import { fileURLToPath } from "node:url";

import { serveSite } from "../../scripts/serve-web.mjs";
import { Browser } from "./browser.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const kSite = process.env.QUORVANT_WEB_SITE ?? path.join(here, "../../build/web-site");

// Registers the hooks; the returned object holds the site ({ url, server })
// and the browser while the tests run.
export function servedSite() {
  const session = { site: null, browser: null };
  before(async () => {
    session.site = await serveSite(kSite);
    session.browser = await Browser.launch();
  });
  after(async () => {
    await session.browser?.close();
    session.site?.server.close();
    session.site?.server.closeAllConnections();
  });
  return session;
}
