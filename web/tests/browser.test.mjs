// The page in headless chromium against the desktop program: the same screens,
// pixel for pixel, and a workout stored across a reload.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawn, execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, writeFileSync, rmSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { servePage, launchChromium, comparePictures } from "./page-host.mjs";

const root = process.env.VELORA_ROOT;
const site = join(root, "build-web/site");
const velora = join(root, "build/bin/velora");
const work = mkdtempSync(join(tmpdir(), "velora-web-"));
let server;
let base;
let browser;

before(async () => {
  // The site, and the desktop's pictures under /desktop/.
  ({ server, base } = await servePage(site, { "/desktop/": work }));
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  server?.close();
  rmSync(work, { recursive: true, force: true });
});

// A fresh profile each time (its own IndexedDB); `context` keeps one across reloads.
async function openPage(query, context) {
  const own = context || (await browser.newContext());
  const page = await own.newPage();
  // The desktop runs the park loop when it has no track: so does the page here.
  await page.goto(`${base}/?${query}&gps=park`);
  await page.waitForFunction(() => window.velora && window.velora.ready(), null, { timeout: 60000 });
  return { page, context: own };
}

let desktopRuns = 0;
// Each run in a fresh data folder of its own, as each page opens a fresh profile.
function desktopShots(frame, lang, script) {
  const name = `${frame}-${lang}-${++desktopRuns}`;
  const file = join(work, `${name}.txt`);
  writeFileSync(file, script);
  execFileSync(velora, ["script", file, "--shots", join(work, name), "--frame", frame, "--headless", "--lang", lang,
                        "--data", join(work, `data-${name}`)], { stdio: "inherit" });
  return `/desktop/${name}`;
}

// The page's picture of a shot (its canvas when webShot is null) against the desktop's.
async function compare(page, webShot, desktopUrl) {
  const png = webShot === null ? null
    : await page.evaluate((name) => Array.from(window.velora.shot(name)), webShot);
  return comparePictures(page, png, desktopUrl);
}

// Each walk runs in the page and in `velora script`; every shot is compared, and
// the page's canvas at the end too (what the browser actually shows).
const walks = [
  { frame: "320x480", script: "shot menu\n", shots: ["menu"] },
  { frame: "720x1280", script: "shot menu\n", shots: ["menu"] },
  // The CJK face comes in a package of its own.
  { frame: "480x800", lang: "ja", script: "shot menu\n", shots: ["menu"] },
  {
    frame: "480x800",
    // The welcome skipped, day 1 started, its countdown, the run screen and the results.
    script: "shot menu\ntap 375 110\nwait 0.5\nshot menu-skipped\ntap 240 280\nwait 0.5\nexpect RUN SETTINGS\n"
      + "shot run-settings\ntap 240 60\nwait 1\nshot countdown\nwait 600\nshot running\nwait 1300\nshot results\n",
    shots: ["menu", "menu-skipped", "run-settings", "countdown", "running", "results"],
  },
  {
    frame: "480x800",
    // The run screen's other states, which the tour draws in a `velora run` child:
    // locked by its button, unlocked by its slider, the finish question.
    script: "tap 375 110\nwait 0.5\ntap 240 280\nwait 0.5\nexpect RUN SETTINGS\ntap 240 60\nwait 601\n"
      + "tap 100 145\nwait 1.5\nshot locked\ndrag 92 108 470 108 0.5\nwait 1\ntap 380 145\nwait 0.5\n"
      + "shot finish-question\n",
    shots: ["locked", "finish-question"],
  },
  {
    frame: "480x800",
    // The side menu, the tips (their pictures come after the first screen) and the settings.
    script: "tap 375 110\nwait 0.3\ntap 48 730\nwait 0.5\nexpect Facebook Login\nshot side-menu\ntap 190 499\n"
      + "wait 0.5\nexpect TIPS\nshot tips\ntap 48 730\nwait 0.5\ntap 48 730\nwait 0.5\ntap 190 421\nwait 0.5\n"
      + "expect Voice volume\nshot settings\n",
    shots: ["side-menu", "tips", "settings"],
  },
];

function assertAlike(result, what) {
  assert.equal(result.sizes, undefined, `${what}: frame sizes ${result.sizes}`);
  console.log(`${what}: ${(result.share * 100).toFixed(3)} % of pixels differ, by ${result.largest} at most`);
  assert.ok(result.share <= 0.01, `${what}: ${(result.share * 100).toFixed(2)} % of pixels differ`);
  assert.ok(result.largest <= 8, `${what}: a channel differs by ${result.largest}`);
}

for (const walk of walks) {
  const lang = walk.lang || "en";
  test(`from the main menu in ${walk.frame} (${lang}) the page draws what the desktop draws`, async () => {
    const desktop = desktopShots(walk.frame, lang, walk.script);
    const { page, context } = await openPage(`frame=${walk.frame}&lang=${lang}`);
    assert.equal(await page.evaluate(() => window.velora.waitForMainMenu(30)), true, "main menu reached");
    await page.waitForFunction(() => window.velora.laterLoaded(), null, { timeout: 30000 });
    assert.equal(await page.evaluate((s) => window.velora.script(s), walk.script), "");
    for (const shot of walk.shots)
      assertAlike(await compare(page, shot, `${desktop}/${shot}.png`), `${walk.frame} ${lang} ${shot}`);
    const last = walk.shots[walk.shots.length - 1];
    assertAlike(await compare(page, null, `${desktop}/${last}.png`), `${walk.frame} ${lang} canvas`);
    await context.close();
  });
}

test("the side menu's invitation, rating and support open as the browser opens links", async () => {
  const context = await browser.newContext();
  await context.addInitScript(() => {
    window.opened = [];
    window.open = (address) => { window.opened.push(address); return null; };
  });
  const { page } = await openPage("frame=480x800&lang=en", context);
  await page.evaluate(() => window.velora.waitForMainMenu(30));
  const script = "tap 375 110\nwait 0.3\ntap 48 730\nwait 0.5\ntap 190 265\nwait 0.2\ntap 190 187\nwait 0.2\n"
    + "tap 190 109\nwait 0.2\n";
  assert.equal(await page.evaluate((s) => window.velora.script(s), script), "");
  const opened = await page.evaluate(() => window.opened);
  assert.equal(opened.length, 3, `opened: ${opened}`);
  assert.ok(opened[0].startsWith("mailto:"), opened[0]);
  assert.ok(opened.slice(1).every((a) => a.startsWith("https://")), `${opened}`);
  await context.close();
});

// A finger on the canvas at a point of the frame (origin top left), as a person taps.
async function tapCanvas(page, frame, x, y) {
  const [width, height] = frame.split("x").map(Number);
  const box = await page.locator("#screen").boundingBox();
  await page.mouse.click(box.x + box.width * x / width, box.y + box.height * y / height);
}

test("the share message is typed in the page's text box", async () => {
  const { page, context } = await openPage("frame=480x800&lang=en");
  await page.evaluate(() => window.velora.waitForMainMenu(30));
  // The welcome's Facebook login asks the host's question: Log in.
  assert.equal(await page.evaluate(() => window.velora.script("tap 240 330\nwait 0.2")), "");
  await page.locator("dialog.question button", { hasText: "Log in" }).click();
  const toShare = "wait 1\ntap 240 280\nwait 1\ntap 240 60\nwait 1\nwait 1900\nexpect WEEK 1 DAY 1\n"
    + "tap 240 45\nwait 1\ntap 240 130\nwait 0.2\n";
  assert.equal(await page.evaluate((s) => window.velora.script(s), toShare), "");
  const box = page.locator("#keyboard textarea");
  await box.fill("Easy pace, \"happy\" legs!");
  await page.locator("#keyboard button[type=submit]").click();
  assert.equal(await page.locator("#keyboard").count(), 0, "the text box closes");
  assert.equal(await page.evaluate(() => window.velora.script('wait 0.2\nexpect Easy pace, "happy" legs!')), "");
  await context.close();
});

test("a click on the canvas is a finger: Skip closes the welcome", async () => {
  const desktop = desktopShots("480x800", "en", "tap 375 110\nwait 1\nshot skipped\n");
  const { page, context } = await openPage("frame=480x800&lang=en");
  await page.evaluate(() => window.velora.waitForMainMenu(30));
  // Skip sits at (375, 670) of the 480 x 800 frame; the canvas is shown scaled.
  const box = await page.locator("#screen").boundingBox();
  await page.mouse.click(box.x + box.width * 375 / 480, box.y + box.height * 670 / 800);
  assert.equal(await page.evaluate(() => window.velora.script("wait 1")), "");
  assertAlike(await compare(page, null, `${desktop}/skipped.png`), "480x800 clicked Skip");
  await context.close();
});

test("deleting every workout asks in a dialog with the app's texts, answered by its buttons", async () => {
  // A phone's screen: the dialog's buttons are tapped with a finger.
  const { page, context } = await openPage("frame=480x800&lang=en&speed=60", await browser.newContext({ hasTouch: true }));
  assert.equal(await page.evaluate(() => window.velora.waitForMainMenu(30)), true);
  // Day 1 stored.
  const run = "tap 375 110\nwait 0.5\ntap 240 280\nwait 0.5\nexpect RUN SETTINGS\ntap 240 60\nwait 2400\n";
  assert.equal(await page.evaluate((s) => window.velora.script(s), run), "");
  assert.equal(await page.evaluate(() => window.velora.storedWorkouts()), 1);
  // The results closed, then the settings from the side menu.
  const settings = "wait 1\ntap 48 750\nwait 1\ntap 48 730\nwait 0.5\ntap 190 421\nwait 0.5\nexpect Voice volume\n";
  assert.equal(await page.evaluate((s) => window.velora.script(s), settings), "");
  const dialog = page.locator("dialog.question");
  const cases = [
    { how: "Cancel tapped", answer: () => dialog.locator("button", { hasText: "Cancel" }).tap(), stored: 1 },
    // Cancel has the keyboard first; Escape closes the dialog, which counts as no.
    { how: "Escape pressed", answer: () => page.keyboard.press("Escape"), stored: 1 },
    { how: "Delete tapped", answer: () => dialog.locator("button", { hasText: "Delete" }).tap(), stored: 0 },
  ];
  for (const { how, answer, stored } of cases) {
    // The settings' Delete all logs, at (240, 720) of the frame.
    await tapCanvas(page, "480x800", 240, 720);
    await dialog.waitFor({ state: "visible" });
    assert.equal(await dialog.locator("p").textContent(), "Delete all logs");
    assert.deepEqual(await dialog.locator("button").allTextContents(), ["Cancel", "Delete"]);
    assert.equal(await page.evaluate(() => document.activeElement.textContent), "Cancel");
    // The app runs on under the open question, and nothing is deleted yet.
    assert.equal(await page.evaluate(() => window.velora.script("wait 1")), "");
    assert.equal(await page.evaluate(() => window.velora.storedWorkouts()), 1, `before ${how}`);
    await answer();
    await dialog.waitFor({ state: "detached" });
    assert.equal(await page.evaluate(() => window.velora.storedWorkouts()), stored, `after ${how}`);
  }
  await context.close();
});

test("a tip's web view is an element over the canvas with its texts, and goes when the tip closes", async () => {
  const context = await browser.newContext({ hasTouch: true });
  const requests = [];
  context.on("request", (request) => requests.push(request.url()));
  await context.addInitScript(() => {
    window.opened = [];
    window.open = (address) => { window.opened.push(address); return null; };
  });
  const { page } = await openPage("frame=480x800&lang=en", context);
  await page.evaluate(() => window.velora.waitForMainMenu(30));
  await page.waitForFunction(() => window.velora.tipsLoaded(), null, { timeout: 30000 });
  const tips = "tap 375 110\nwait 0.3\ntap 48 730\nwait 0.5\ntap 190 499\nwait 0.5\nexpect TIPS\n";
  assert.equal(await page.evaluate((s) => window.velora.script(s), tips), "");
  const view = page.locator("#webview");
  const shown = async () => {
    // The tip slides in before the core asks for its web view.
    await page.evaluate(() => window.velora.script("wait 1"));
    await view.waitFor({ state: "visible" });
  };

  // The program details in the list (the days' tips are locked on a first start),
  // by touch: its text below the tip's header bar.
  await tapCanvas(page, "480x800", 240, 280);
  await shown();
  assert.deepEqual(await view.locator("h2").allTextContents(), ["Program details", "Check with your doctor", "Shoes that fit"]);
  assert.match(await view.locator("p").first().textContent(), /^This plan takes you from no running at all/);
  assert.equal(await view.evaluate((e) => e.classList.contains("program-details")), true);
  const canvas = await page.locator("#screen").boundingBox();
  const box = await view.boundingBox();
  const scale = canvas.width / 480;
  assert.ok(Math.abs(box.x - canvas.x) < 1 && Math.abs(box.width - canvas.width) < 1, `across the canvas: ${JSON.stringify(box)}`);
  assert.ok(Math.abs(box.y + box.height - (canvas.y + canvas.height)) < 1, "down to the canvas's bottom");
  const top = (box.y - canvas.y) / scale;
  assert.ok(top > 70 && top < 110, `below the tip's header bar: ${top} frame pixels`);
  // Closed with the tip's Close button, as the core takes the web view away.
  await tapCanvas(page, "480x800", 48, 50);
  await view.waitFor({ state: "detached" });

  // The privacy policy is a page: its address, opened as the browser opens the host's links.
  assert.equal(await page.evaluate(() => window.velora.script("wait 1\nexpect TIPS")), "");
  await tapCanvas(page, "480x800", 240, 150);
  await shown();
  const link = view.locator("a.address");
  const address = await link.textContent();
  assert.match(address, /^https:\/\//);
  // The host opens it as it is loaded, as the desktop's does; the link again.
  assert.deepEqual(await page.evaluate(() => window.opened), [address]);
  await link.tap();
  assert.deepEqual(await page.evaluate(() => window.opened), [address, address]);
  await tapCanvas(page, "480x800", 48, 50);
  await view.waitFor({ state: "detached" });
  const origin = new URL(base).origin;
  assert.deepEqual(requests.filter((url) => !url.startsWith(origin + "/")), [], "nothing fetched from elsewhere");
  await context.close();
});

test("a bad script line is refused before any step runs", async () => {
  const { page, context } = await openPage("frame=480x800&lang=en");
  await page.evaluate(() => window.velora.waitForMainMenu(30));
  for (const [script, expected] of [
    ["tap 10", /script:1: tap/],
    ["wait 1\nfly 3", /script:2: unknown step "fly"/],
    ["wait -1", /script:1: wait/],
  ])
    assert.match(await page.evaluate((s) => window.velora.script(s), script), expected);
  await context.close();
});

test("day 1 run at speed is stored and still there after a reload", async () => {
  const context = await browser.newContext();
  const { page } = await openPage("frame=480x800&lang=en&speed=60", context);
  assert.equal(await page.evaluate(() => window.velora.waitForMainMenu(30)), true);
  assert.equal(await page.evaluate(() => window.velora.storedWorkouts()), 0);
  // Skip the welcome, start the due day 1, begin, then the whole workout.
  const run = "tap 375 110\nwait 0.5\ntap 240 280\nwait 0.5\nexpect RUN SETTINGS\ntap 240 60\nwait 2400\n";
  assert.equal(await page.evaluate((s) => window.velora.script(s), run), "");
  assert.equal(await page.evaluate(() => window.velora.storedWorkouts()), 1);
  // Written through by itself: a second tab, opened while the first stays, finds it.
  await page.waitForTimeout(1000);
  const second = await context.newPage();
  await second.goto(`${base}/?frame=480x800&lang=en`);
  await second.waitForFunction(() => window.velora && window.velora.ready(), null, { timeout: 60000 });
  assert.equal(await second.evaluate(() => window.velora.waitForMainMenu(30)), true);
  assert.equal(await second.evaluate(() => window.velora.storedWorkouts()), 1, "seen from a second tab");
  await second.close();
  await page.evaluate(() => window.velora.flush());
  await page.reload();
  await page.waitForFunction(() => window.velora && window.velora.ready(), null, { timeout: 60000 });
  assert.equal(await page.evaluate(() => window.velora.waitForMainMenu(30)), true);
  assert.equal(await page.evaluate(() => window.velora.storedWorkouts()), 1);
  await context.close();
});
