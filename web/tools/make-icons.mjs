// Draws the page's icons (web/site/icon-192.png, icon-512.png) from the app's own
// pictures, the run screen's dial and runner, in headless chromium.
//   node web/tools/make-icons.mjs build/Velora/hdpi
import { chromium } from "../tests/node_modules/playwright-core/index.mjs";
import { readFileSync, writeFileSync } from "node:fs";
import { execFileSync } from "node:child_process";
import { join } from "node:path";

const pictures = process.argv[2] || "build/Velora/hdpi";
const dataUrl = (file) => "data:image/png;base64," + readFileSync(join(pictures, file)).toString("base64");
const browser = await chromium.launch({
  executablePath: execFileSync("sh", ["-c", "command -v chromium"]).toString().trim(),
});
const page = await browser.newPage();
for (const size of [192, 512]) {
  const png = await page.evaluate(async ([dial, runner, size]) => {
    const load = (src) => new Promise((resolve) => { const i = new Image(); i.onload = () => resolve(i); i.src = src; });
    const canvas = document.createElement("canvas");
    canvas.width = canvas.height = size;
    const g = canvas.getContext("2d");
    g.fillStyle = "#0b2230";
    g.fillRect(0, 0, size, size);
    // Inside the safe circle of a maskable icon.
    g.drawImage(await load(dial), size * 0.1, size * 0.1, size * 0.8, size * 0.8);
    g.drawImage(await load(runner), size * 0.3, size * 0.3, size * 0.4, size * 0.4);
    return canvas.toDataURL("image/png");
  }, [dataUrl("main-run/center-circle.png"), dataUrl("main-run/runner-icon.png"), size]);
  writeFileSync(`web/site/icon-${size}.png`, Buffer.from(png.split(",")[1], "base64"));
}
await browser.close();
