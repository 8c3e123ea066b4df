// Sizes and speed of the page, measured in headless chromium (not a test: it
// prints numbers). node measure.mjs, with the site built and a release build.
//   the compressed download of the first screen (gzip -9, per screen class, in a
//   Latin and a CJK language) and of what follows it
//   the first screen's time after a first visit filled the browser's cache
//   the cost of a run-screen refresh and drawn frame (compare with the native
//   BM_RunScreenRefreshAndFrameDrawnEveryTime in bench/runscreen)
import { chromium } from "playwright-core";
import { readFileSync, readdirSync } from "node:fs";
import { createServer } from "node:http";
import { join, extname } from "node:path";
import { gzipSync } from "node:zlib";
import { execFileSync } from "node:child_process";

const site = join(process.env.VELORA_ROOT || join(import.meta.dirname, "../.."), "build-web/site");
const gz = (file) => gzipSync(readFileSync(join(site, file)), { level: 9 }).length;
const mb = (bytes) => (bytes / 1e6).toFixed(2) + " MB";
// The page, every script it names, the program and the common package.
const pageScripts = [...readFileSync(join(site, "index.html"), "utf8").matchAll(/<script src="([^"]+)"/g)].map((m) => m[1]);
const base = ["index.html", ...pageScripts, "velora.js", "velora.wasm", "velora-common.js", "velora-common.data"];
const sum = (files) => files.reduce((total, f) => total + gz(f), 0);
for (const screenClass of [1, 2, 3]) {
  const files = [...base, `velora-class${screenClass}.js`, `velora-class${screenClass}.data`];
  const cjk = [...files, "velora-cjk.js", "velora-cjk.data"];
  const later = ["velora-tips.js", "velora-tips.data", `velora-class${screenClass}-later.js`,
                 `velora-class${screenClass}-later.data`];
  console.log(`first screen, class ${screenClass}: ${mb(sum(files))} compressed, ${mb(sum(cjk))} in a CJK language`
              + ` (wasm ${mb(gz("velora.wasm"))}); after it ${mb(sum(later))}`
              + `, ${mb(sum([...later, "velora-cjk-full.js", "velora-cjk-full.data"]))} in a CJK language`);
}

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm" };
const server = createServer((request, response) => {
  const path = new URL(request.url, "http://x").pathname;
  const file = join(site, path === "/" ? "index.html" : path);
  if (!readdirSync(site).includes(path.slice(1)) && path !== "/") {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream",
                            "Cache-Control": "max-age=3600" });
  response.end(readFileSync(file));
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const address = `http://127.0.0.1:${server.address().port}/?frame=480x800&lang=en`;
const executablePath = execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
const browser = await chromium.launch({ executablePath, args: ["--disable-gpu", "--disable-quic", "--no-first-run",
  "--disable-background-networking", "--disable-component-update", "--disable-sync"] });
const context = await browser.newContext();
const page = await context.newPage();
const firstScreen = async () => {
  const start = Date.now();
  await page.goto(address);
  await page.waitForFunction(() => window.velora && window.velora.ready() && window.velora.framesShown() > 0,
                             null, { timeout: 60000, polling: 10 });
  return Date.now() - start;
};
const cold = await firstScreen();
const warm = [];
for (let i = 0; i < 5; ++i)
  warm.push(await firstScreen());
console.log(`first screen drawn: ${cold} ms on the first visit, ${Math.min(...warm)}-${Math.max(...warm)} ms cached`);
await page.evaluate(() => window.velora.waitForMainMenu(30));
const error = await page.evaluate(() => window.velora.script(
  "tap 375 110\nwait 0.5\ntap 240 280\nwait 0.5\ntap 240 60\nwait 5\n"));
if (error)
  throw new Error(error);
// The best of five rounds: the machine may be busy with other work.
const costs = [];
for (let i = 0; i < 5; ++i)
  costs.push(await page.evaluate(() => window.velora.frameCost(300)));
console.log(`run screen refresh and frame in the page: ${Math.min(...costs).toFixed(3)} ms (best of 5 rounds of 300)`);
await browser.close();
server.close();
