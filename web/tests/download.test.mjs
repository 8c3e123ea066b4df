// What the page downloads for its first screen (gzip -9, as a server would send
// it) stays under 6 MB in every screen class, in a CJK language too; the rest
// (later screens' pictures, the whole CJK face) follows the first screen.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { servePage, launchChromium } from "./page-host.mjs";

const site = join(process.env.VELORA_ROOT, "build-web/site");
const budget = 6e6;
let server;
let base;
let browser;

before(async () => {
  ({ server, base } = await servePage(site));
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  server?.close();
});

const compressed = (name) => gzipSync(readFileSync(join(site, name)), { level: 9 }).length;

for (const [frame, lang] of [["320x480", "en"], ["480x800", "ko"], ["720x1280", "ja"], ["720x1280", "de"]]) {
  test(`${frame} ${lang}: the first screen's download is under 6 MB and the rest follows it`, async () => {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(`${base}/?frame=${frame}&lang=${lang}&worker=off`);
    await page.waitForFunction(() => window.velora && window.velora.ready() && window.velora.framesShown() > 0,
                               null, { timeout: 60000 });
    await page.waitForFunction(() => window.velora.laterLoaded(), null, { timeout: 30000 });
    const { fetched, later } = await page.evaluate(() => ({
      fetched: performance.getEntriesByType("resource").map((e) => new URL(e.name).pathname.slice(1)),
      later: veloraPage.later,
    }));
    // A package is its loader and its data.
    const deferred = new Set(later.flatMap((js) => [js, js.replace(/\.js$/, ".data")]));
    for (const name of deferred)
      assert.ok(fetched.includes(name), `${name} was fetched after the first screen`);
    const first = ["index.html", ...new Set(fetched.filter((name) => name.includes(".") && !deferred.has(name)))];
    const total = first.reduce((sum, name) => sum + compressed(name), 0);
    console.log(`${frame} ${lang}: ${(total / 1e6).toFixed(2)} MB for the first screen: ${first.join(" ")}`);
    assert.ok(first.some((name) => /^velora-class\d\.data$/.test(name)), "a screen class's pictures came first");
    assert.equal(first.includes("velora-cjk.data"), ["ja", "ko", "zh"].includes(lang));
    assert.ok(!first.includes("velora-cjk-full.data"));
    assert.ok(total < budget, `${frame} ${lang}: ${total} bytes compressed for the first screen`);
    await context.close();
  });
}
