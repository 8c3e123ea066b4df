// The page's own words in headless chromium: the music bar and the runs page in
// the phone's language, following it when the runner changes it on the phone,
// every word read from the app's text file of that language, and nothing wider
// than a narrow phone's screen in the longest languages.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { servePage, launchChromium } from "./page-host.mjs";
import { writeSong } from "./music-files.mjs";

const root = process.env.VELORA_ROOT;
const site = join(root, "build-web/site");
const work = mkdtempSync(join(tmpdir(), "velora-texts-"));
// Pictures of the runs page in each language, for a person to look at.
const screenshots = process.env.VELORA_TEXT_SHOTS;
// At 480x800 (the canvas's own frame, whatever the window): the welcome skipped,
// the due day's run settings, their music row; then closed and the day begun.
const OpenSelector = "tap 375 110\nwait 0.5\ntap 240 280\nwait 0.5\nexpect RUN SETTINGS\ntap 240 477\nwait 0.6\n"
  + "expect SHUFFLE ALL\n";
const CloseSelectorAndBegin = "tap 47 750\nwait 0.6\ntap 240 60\n";
// The app's file of each language the tests use, and the locale a phone gives.
const Languages = { en: ["En", "en-US"], de: ["De", "de-DE"], ru: ["Ru", "ru-RU"], ja: ["Jp", "ja-JP"],
                    nl: ["En", "nl-NL"] };
let server;
let base;
let browser;

before(async () => {
  ({ server, base } = await servePage(site));
  browser = await launchChromium(["--autoplay-policy=no-user-gesture-required"]);
});

after(async () => {
  await browser?.close();
  server?.close();
  rmSync(work, { recursive: true, force: true });
});

// A text file as the app reads it: "KEY" = "text"; a line, \n a line break.
function textFile(code) {
  const table = {};
  for (const line of readFileSync(join(root, "resources/text", `Localized${Languages[code][0]}.txt`), "utf8").split("\n")) {
    const m = /^"([^"]+)"\s*=\s*"(.*)";\s*$/.exec(line);
    if (m && !(m[1] in table))
      table[m[1]] = m[2].replaceAll("\\n", "\n");
  }
  return table;
}

const fill = (text, ...args) => text.replace(/%[ds]/g, () => String(args.shift()));

async function openPage(context, query) {
  const page = await context.newPage();
  page.on("pageerror", (error) => console.log("page error:", error.message));
  page.on("dialog", (dialog) => dialog.accept());
  await page.goto(`${base}/?${query}`);
  await page.waitForFunction(() => window.velora && window.velora.ready(), null, { timeout: 60000 });
  assert.equal(await page.evaluate(() => window.velora.waitForMainMenu(30)), true, "main menu reached");
  return page;
}

// The runner sets the phone to another language: the browser says so.
async function setPhoneLanguage(page, code) {
  await page.evaluate((tag) => {
    Object.defineProperty(navigator, "language", { configurable: true, get: () => tag });
    Object.defineProperty(navigator, "languages", { configurable: true, get: () => [tag] });
    window.dispatchEvent(new Event("languagechange"));
  }, Languages[code][1]);
  const speaks = Languages[code][0] === "En" ? "en" : code;
  await page.waitForFunction((c) => window.velora.language() === c && document.documentElement.lang === c, speaks,
                             { timeout: 30000 });
}

// Every shown element of `selector` inside the window, and the page not wider.
async function assertFits(page, selector, what) {
  const outside = await page.evaluate((s) => {
    const width = window.innerWidth;
    const wide = [];
    if (document.documentElement.scrollWidth > width)
      wide.push(`the page is ${document.documentElement.scrollWidth} px wide`);
    for (const element of document.querySelectorAll(`${s}, ${s} *`)) {
      const box = element.getBoundingClientRect();
      if (box.width > 0 && (box.left < -0.5 || box.right > width + 0.5 || element.scrollWidth > element.clientWidth + 1
                            && getComputedStyle(element).overflowX === "visible" && element.clientWidth > 0))
        wide.push(`${element.tagName} "${element.textContent.slice(0, 40)}" ${box.left}..${box.right} of ${width}`);
    }
    return wide;
  }, selector);
  assert.deepEqual(outside, [], what);
}

const barButtons = (page) => page.$$eval("#music-add button", (all) => all.map((b) => b.textContent));

async function pick(page, folder) {
  await page.evaluate(() => { document.querySelector("#music-add [role=status]").textContent = ""; });
  const adding = await page.evaluate(() => veloraTexts.text("PAGE_ADDING_SONGS"));
  await page.setInputFiles("#music-add input[webkitdirectory]", folder);
  await page.waitForFunction((a) => {
    const text = document.querySelector("#music-add [role=status]").textContent;
    return text && text !== a;
  }, adding, { timeout: 30000 });
  return page.locator("#music-add [role=status]").textContent();
}

// A folder of `songs` new songs and `broken` files that only look like songs.
function songFolder(name, songs, broken) {
  const folder = join(work, name);
  for (let i = 0; i < songs; ++i)
    writeSong(join(folder, `${i}.wav`), { seconds: 1, frequency: 300 + 40 * i, title: `${name} ${i}`, artist: name,
                                         album: name, track: i + 1 });
  for (let i = 0; i < broken; ++i)
    writeFileSync(join(folder, `broken${i}.wav`), `RIFF but not a song ${name} ${i}\n`);
  return folder;
}

async function assertRunsPage(page, code, run) {
  const texts = textFile(code);
  await page.evaluate(() => window.velora.openRuns());
  const panel = page.locator("#runs");
  await panel.locator("h1").first().waitFor();
  assert.deepEqual(await panel.locator("h1").allTextContents(), [texts.PAGE_RUNS, texts.PAGE_OUTBOX], code);
  assert.equal(await panel.locator("button.close").textContent(), texts.CLOSE, code);
  const item = panel.locator("ul").first().locator("li").first();
  const label = await item.locator("span").evaluate((s) => s.firstChild.textContent);
  assert.equal(label, fill(texts.PAGE_RUN_NAME, 1, 1), code);
  const detail = await item.locator("small").textContent();
  const metric = await page.evaluate(() => Module._velora_metric() === 1);
  const distance = new Intl.NumberFormat(Languages[code][1], { minimumFractionDigits: 2, maximumFractionDigits: 2 })
    .format(run.metres / (metric ? 1000 : 1609.344));
  const shown = fill(metric ? texts.PAGE_RUN_KM : texts.PAGE_RUN_MI, distance);
  assert.ok(detail.includes(shown), `${code}: "${detail}" shows ${shown}`);
  assert.ok(detail.includes(fill(texts.PAGE_RUN_MINUTES, Math.round(run.seconds / 60))), `${code}: "${detail}"`);
  assert.deepEqual(await item.locator("button").allTextContents(), ["GPX", "TCX", "CSV", texts.PAGE_SHARE], code);
  // The outbox keeps the app's own actions (a reward earned) even with no service.
  const outbox = panel.locator("ul").nth(1);
  assert.ok(await outbox.locator("li").count() >= 1);
  for (const label of await outbox.locator("button").allTextContents())
    assert.equal(label, texts.PAGE_DOWNLOAD, code);
  if (screenshots)
    await page.screenshot({ path: join(screenshots, `runs-${code}-${await page.evaluate(() => innerWidth * devicePixelRatio)}.png`) });
}

for (const screen of [{ width: 360, height: 640, scale: 1 }, { width: 360, height: 780, scale: 3 }]) {
  const size = `${screen.width * screen.scale}x${screen.height * screen.scale}`;
  test(`at ${size} the music bar and the runs page speak the phone's language and fit`, async () => {
    const context = await browser.newContext({ viewport: { width: screen.width, height: screen.height },
                                               deviceScaleFactor: screen.scale, locale: "en-US" });
    const page = await openPage(context, "frame=480x800&speed=60&gps=park");
    assert.equal(await page.evaluate(() => window.velora.language()), "en");
    assert.equal(await page.evaluate((s) => window.velora.script(s), OpenSelector), "");
    await page.locator("#music-add").waitFor({ state: "visible", timeout: 5000 });

    // A folder picked in each language gives its message in that language, the
    // plural forms of the language's own (Russian's "few" for 2).
    const picks = [["en", 1, 1, 1], ["de", 2, 2, 3], ["ru", 2, 2, 5]];
    for (const [code, songs, broken, inAll] of picks) {
      if (code !== "en")
        await setPhoneLanguage(page, code);
      const texts = textFile(code);
      const form = new Intl.PluralRules(Languages[code][1]).select(songs).toUpperCase();
      const unreadForm = new Intl.PluralRules(Languages[code][1]).select(broken).toUpperCase();
      assert.deepEqual(await barButtons(page), [texts.PAGE_ADD_SONGS, texts.PAGE_ADD_FOLDER], code);
      assert.equal(await pick(page, songFolder(`${code}-${size}`, songs, broken)),
                   fill(texts[`PAGE_SONGS_ADDED_${form}`], songs, inAll) + " "
                     + fill(texts[`PAGE_SONGS_UNREADABLE_${unreadForm}`], broken), code);
      await assertFits(page, "#music-add", `${code} music bar at ${size}`);
      if (screenshots)
        await page.screenshot({ path: join(screenshots, `music-${code}-${size}.png`) });
    }
    assert.equal((await page.evaluate(() => window.velora.music())).length, 5);

    // A run in Russian, then its list in each language as the phone changes.
    await page.evaluate((s) => window.velora.script(s), CloseSelectorAndBegin);
    await page.waitForFunction(() => window.velora.runs().length >= 1 && window.velora.workoutSeconds() < 0, null,
                               { timeout: 240000, polling: 250 });
    const [run] = await page.evaluate(() => window.velora.runs());
    await assertRunsPage(page, "ru", run);
    await assertFits(page, "#runs", `ru runs page at ${size}`);
    for (const code of ["en", "de"]) {
      await setPhoneLanguage(page, code);
      // The page open as the language changes draws its words again.
      await assertRunsPage(page, code, run);
      await assertFits(page, "#runs", `${code} runs page at ${size}`);
    }
    // A language the app has no texts for reads English, dates and numbers too.
    await setPhoneLanguage(page, "nl");
    assert.equal(await page.locator("#runs h1").first().textContent(), textFile("en").PAGE_RUNS);
    // A CJK language brings its face along for the screens built from now on.
    await setPhoneLanguage(page, "ja");
    assert.equal(await page.locator("#runs h1").first().textContent(), textFile("ja").PAGE_RUNS);
    assert.equal(await page.evaluate(() => Module.FS.analyzePath("/app/fonts/CJK.ttc").exists), true);
    await context.close();
  });
}

test("a language given in the address stays whatever the phone is set to", async () => {
  const context = await browser.newContext({ viewport: { width: 360, height: 640 }, locale: "en-US" });
  const page = await openPage(context, "frame=480x800&lang=de");
  const texts = textFile("de");
  assert.equal(await page.evaluate(() => document.documentElement.lang), "de");
  // The keyboard box of the share message, in the same words.
  await page.evaluate(() => veloraPage.keyboard(true));
  assert.deepEqual(await page.$$eval("#keyboard button", (all) => all.map((b) => b.textContent)),
                   [texts.DONE_BUTTON_LABEL, texts.Cancel]);
  await assertFits(page, "#keyboard", "keyboard box");
  await page.evaluate(() => veloraPage.keyboard(false));
  await page.evaluate(() => {
    Object.defineProperty(navigator, "language", { configurable: true, get: () => "ru-RU" });
    window.dispatchEvent(new Event("languagechange"));
  });
  await page.waitForTimeout(1000);
  assert.equal(await page.evaluate(() => window.velora.language()), "de");
  await page.evaluate(() => window.velora.openRuns());
  assert.equal(await page.locator("#runs li").first().textContent(), texts.PAGE_NO_RUNS);
  await context.close();
});
