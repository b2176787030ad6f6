// Where axe-core's script is, for a test that runs its accessibility checks
// inside the page. It is installed beside these drivers (npm ci here).
import { createRequire } from "node:module";

export const kAxeScript = createRequire(import.meta.url).resolve("axe-core/axe.min.js");
