// Every screen of velora tour drawn in the page and by the desktop program, pixel
// for pixel. The page walks the same screens over the same sample data (?tour);
// only the run screen's workout states, which the desktop draws in a `velora run`
// child, are not in the page's walk (browser.test.mjs draws them through the
// script: the countdown, a stage, locked, the finish question). A screen that differs fails by its name, and
// leaves the page's picture, the desktop's and a diff under the test's folder.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, mkdirSync, readdirSync, writeFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { servePage, launchChromium, comparePictures, alike } from "./page-host.mjs";

const root = process.env.VELORA_ROOT;
const velora = join(root, "build/bin/velora");
const work = mkdtempSync(join(tmpdir(), "velora-tour-"));
let server;
let base;
let browser;
let failed = false;

before(async () => {
  ({ server, base } = await servePage(join(root, "build-web/site"), { "/desktop/": work }));
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  server?.close();
  // The pictures of a failure stay for a look.
  if (failed)
    console.log(`tour pictures kept in ${work}`);
  else
    rmSync(work, { recursive: true, force: true });
});

// Every screen class in English, and each other language in one class, in turn:
// every language and every class, without the whole product of the two.
const tours = [
  { frame: "320x480", lang: "en" },
  { frame: "480x800", lang: "en" },
  { frame: "720x1280", lang: "en" },
  { frame: "480x800", lang: "de" },
  { frame: "320x480", lang: "fr" },
  { frame: "720x1280", lang: "it" },
  { frame: "480x800", lang: "es" },
  { frame: "320x480", lang: "pt" },
  { frame: "720x1280", lang: "ru" },
  { frame: "480x800", lang: "ja" },
  { frame: "320x480", lang: "ko" },
  { frame: "720x1280", lang: "zh" },
];

for (const { frame, lang } of tours) {
  test(`every tour screen in ${frame} (${lang}) is drawn in the page as the desktop draws it`, async () => {
    const name = `${frame}-${lang}`;
    execFileSync(velora, ["tour", "--shots", join(work, name), "--frame", frame, "--lang", lang,
                          "--data", join(work, `data-${name}`)], { stdio: ["ignore", "ignore", "inherit"] });
    const suffix = `-${frame}.png`;
    const desktop = readdirSync(join(work, name)).filter((f) => f.endsWith(suffix)).map((f) => f.slice(0, -suffix.length));

    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(`${base}/?frame=${frame}&lang=${lang}&tour`);
    await page.waitForFunction(() => window.velora && window.velora.ready(), null, { timeout: 120000 });
    const tour = await page.evaluate(() => window.velora.tour());
    assert.equal(tour.error, "", `the page's tour stopped: ${tour.error}`);
    // The page draws every screen the desktop draws, but for the workout's.
    assert.deepEqual([...tour.shots, ...tour.workout].sort(), [...desktop].sort(), "the same screens");

    const different = [];
    let worst = { share: 0, largest: 0 };
    for (const id of tour.shots) {
      const desktopUrl = `/desktop/${name}/${id}${suffix}`;
      const first = await comparePictures(page, `${id}-${frame}`, desktopUrl);
      if (alike(first)) {
        worst = { share: Math.max(worst.share, first.share), largest: Math.max(worst.largest, first.largest) };
        continue;
      }
      const result = await comparePictures(page, `${id}-${frame}`, desktopUrl, true);
      const png = await page.evaluate((shot) => Array.from(window.velora.shot(shot)), `${id}-${frame}`);
      const where = join(work, "different", name);
      mkdirSync(where, { recursive: true });
      writeFileSync(join(where, `${id}-page.png`), Buffer.from(png));
      execFileSync("cp", [join(work, name, `${id}${suffix}`), join(where, `${id}-desktop.png`)]);
      if (result.diffPng)
        writeFileSync(join(where, `${id}-diff.png`), result.diffPng);
      different.push(result.sizes ? `${id} (sizes ${result.sizes})`
        : `${id} (${(result.share * 100).toFixed(2)} % of pixels, by up to ${result.largest})`);
    }
    await context.close();
    console.log(`${name}: ${tour.shots.length - different.length} of ${tour.shots.length} screens alike (at most `
      + `${(worst.share * 100).toFixed(3)} % of pixels, by ${worst.largest}); not in the page: ${tour.workout}`);
    if (different.length)
      failed = true;
    assert.deepEqual(different, [], `${name}: screens unlike the desktop's, pictures in ${join(work, "different", name)}`);
  });
}
