// The page as a runner's phone uses it, in headless chromium: the position fed
// through the DevTools protocol against the desktop's replay of the same track, the
// page hidden and reloaded mid-workout, opened offline, the cues on their seconds,
// an exported GPX against the GPX 1.1 schema, and no request leaving the origin.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, writeFileSync, rmSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { servePage, launchChromium } from "./page-host.mjs";

const root = process.env.VELORA_ROOT;
const site = join(root, "build-web/site");
const velora = join(root, "build/bin/velora");
const track = join(root, "tests/fixtures/polar-run-1hz.gpx");
const schema = join(root, "tests/fixtures/schemas/gpx11.xsd");
const work = mkdtempSync(join(tmpdir(), "velora-phone-"));
// Day 1 at 480x800: the welcome skipped, the due day chosen, started.
const StartDay1 = "tap 375 110\nwait 0.5\ntap 240 280\nwait 0.5\nexpect RUN SETTINGS\ntap 240 60\n";
let server;
let base;
let browser;
const foreign = [];

before(async () => {
  ({ server, base } = await servePage(site));
  browser = await launchChromium(["--autoplay-policy=no-user-gesture-required"]);
});

after(async () => {
  await browser?.close();
  server?.close();
  rmSync(work, { recursive: true, force: true });
  // Every request of every page, the service worker's included, went to the page's own origin.
  assert.deepEqual(foreign, [], "requests outside the page's origin");
});

async function newContext(options = {}) {
  const context = await browser.newContext({ acceptDownloads: true, ...options });
  context.on("request", (request) => {
    if (!request.url().startsWith(base + "/") && !request.url().startsWith("data:") && !request.url().startsWith("blob:"))
      foreign.push(request.url());
  });
  return context;
}

async function openPage(context, query) {
  const page = await context.newPage();
  page.on("dialog", (dialog) => dialog.accept());
  page.on("pageerror", (error) => console.log("page error:", error.message));
  // How often the page asked for the position, and when.
  await page.addInitScript(() => {
    window.geolocationAsked = 0;
    if (navigator.geolocation) {
      const watch = navigator.geolocation.watchPosition.bind(navigator.geolocation);
      navigator.geolocation.watchPosition = (...args) => { window.geolocationAsked++; return watch(...args); };
    }
  });
  await page.goto(`${base}/?${query}`);
  await page.waitForFunction(() => window.velora && window.velora.ready(), null, { timeout: 60000 });
  assert.equal(await page.evaluate(() => window.velora.waitForMainMenu(30)), true, "main menu reached");
  return page;
}

const script = (page, text) => page.evaluate((s) => window.velora.script(s), text);
const workoutSeconds = (page) => page.evaluate(() => window.velora.workoutSeconds());

async function waitForWorkoutSeconds(page, seconds, timeout = 120000) {
  await page.waitForFunction((s) => window.velora.workoutSeconds() >= s, seconds, { timeout, polling: 50 });
}

async function waitForStored(page, count, timeout = 240000) {
  await page.waitForFunction((n) => window.velora.runs().length >= n && window.velora.workoutSeconds() < 0,
                             count, { timeout, polling: 250 });
  return page.evaluate(() => window.velora.runs());
}

// Hides or shows the page as the phone's screen going off and on does.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

function desktopRun(name, args) {
  const data = join(work, name);
  execFileSync(velora, ["run", "--day", "1", "--speed", "max", "--headless", "--lang", "en", "--data", data, ...args],
               { stdio: "ignore" });
  return JSON.parse(execFileSync(velora, ["history", "--json", "--data", data]).toString()).workouts[0];
}

function trackFixes() {
  const text = readFileSync(track, "utf8");
  const fixes = [];
  for (const m of text.matchAll(/<trkpt lat="([-\d.]+)" lon="([-\d.]+)">(?:<ele>([-\d.]+)<\/ele>)?<time>([^<]+)<\/time>/g))
    fixes.push({ latitude: Number(m[1]), longitude: Number(m[2]), altitude: Number(m[3] || 0), time: Date.parse(m[4]) });
  return fixes;
}

test("a track fed as the browser's position is stored as the desktop stores its replay", async () => {
  const desktop = desktopRun("gps", ["--gpx", track]);
  // Fixes that arrive late bunch up, and the engine refuses a jump faster than a
  // runner: a speed the page's clock and this feed keep to within a frame.
  const speed = 20;
  const context = await newContext({ permissions: ["geolocation"] });
  const page = await openPage(context, `frame=480x800&lang=en&speed=${speed}`);
  // Not asked at page load: only when the workout starts.
  assert.equal(await page.evaluate(() => window.geolocationAsked), 0);
  const cdp = await context.newCDPSession(page);
  assert.equal(await script(page, StartDay1), "");
  await page.waitForFunction(() => window.geolocationAsked > 0, null, { timeout: 30000 });
  // Each fix at its offset from the first, on the page's clock of `speed` times real time,
  // from the moment the page asked, as the desktop replays from the start of delivery.
  const fixes = trackFixes();
  const started = await page.evaluate(() => window.velora.positionLog().find((e) => e.watching).at);
  const offset = (await page.evaluate(() => Date.now())) - Date.now();
  for (const [i, fix] of fixes.entries()) {
    const due = started + (fix.time - fixes[0].time) / speed;
    const wait = due - (Date.now() + offset);
    if (wait > 0)
      await new Promise((resolve) => setTimeout(resolve, wait));
    await cdp.send("Emulation.setGeolocationOverride", { latitude: fix.latitude, longitude: fix.longitude,
                                                         altitude: fix.altitude, accuracy: 5 });
    if (i % 60 === 59 && (await workoutSeconds(page)) < 0)
      break;
  }
  const [run] = await waitForStored(page, 1);
  console.log(`stored ${run.metres} m in the browser, ${desktop.distance_m} m on the desktop`);
  assert.ok(desktop.distance_m > 3000);
  assert.ok(Math.abs(run.metres - desktop.distance_m) <= desktop.distance_m * 0.005,
            `${run.metres} m against ${desktop.distance_m} m`);
  assert.equal(run.route, true);

  // The route leaves the page as a GPX download that the GPX 1.1 schema accepts.
  await page.evaluate(() => window.velora.openRuns());
  const [download] = await Promise.all([page.waitForEvent("download"),
                                        page.getByRole("button", { name: "GPX" }).first().click()]);
  assert.match(download.suggestedFilename(), /^\d{4}-\d\d-\d\d_\d{4}_week1-day1_\d+\.gpx$/);
  const file = join(work, download.suggestedFilename());
  await download.saveAs(file);
  execFileSync("xmllint", ["--noout", "--schema", schema, file], { stdio: "pipe" });
  for (const format of ["tcx", "csv"]) {
    const answer = await page.evaluate(([id, f]) => window.velora.exportRun(id, f), [run.id, format]);
    assert.equal(answer.error, undefined);
    assert.ok(answer.name.endsWith("." + format) && answer.text.length > 1000, format);
  }
  const bad = [[run.id, "kml"], [run.id + 100, "gpx"]];
  for (const [id, format] of bad)
    assert.match((await page.evaluate(([i, f]) => window.velora.exportRun(i, f), [id, format])).error, /give|cannot/);
  await context.close();
});

test("with the position refused the workout runs on without GPS", async () => {
  const context = await newContext();
  const page = await openPage(context, "frame=480x800&lang=en&speed=60");
  const cdp = await context.newCDPSession(page);
  await cdp.send("Browser.setPermission", { permission: { name: "geolocation" }, setting: "denied",
                                            origin: base }).catch(() => {});
  assert.equal(await script(page, StartDay1), "");
  await page.waitForFunction(() => window.velora.positionLog().some((e) => e.error === 1), null, { timeout: 30000 });
  await waitForWorkoutSeconds(page, 120);
  const [run] = await waitForStored(page, 1);
  assert.equal(run.metres, 0);
  assert.equal(run.route, false);
  assert.ok(run.seconds >= 1790, `${run.seconds} s stored`);
  await context.close();
});

test("the page hidden for ten minutes mid-workout catches up on its return", async () => {
  const context = await newContext();
  const page = await openPage(context, "frame=480x800&lang=en&speed=60&gps=park");
  assert.equal(await script(page, StartDay1), "");
  await waitForWorkoutSeconds(page, 300);
  await setHidden(page, true);
  const hiddenAt = await workoutSeconds(page);
  // Ten minutes of the page's clock.
  await page.waitForTimeout(10000);
  const stillHidden = await workoutSeconds(page);
  await setHidden(page, false);
  const shown = await workoutSeconds(page);
  assert.ok(stillHidden - hiddenAt < 60, `the hidden page ran on: ${hiddenAt} -> ${stillHidden}`);
  assert.ok(shown - hiddenAt >= 595 && shown - hiddenAt <= 640, `caught up ${shown - hiddenAt} s`);
  const [run] = await waitForStored(page, 1);
  assert.ok(run.seconds >= 1790 && run.seconds <= 1800, `${run.seconds} s stored`);
  // The park loop ran through the gap too: about 1.6 km of the stored 30 minutes' distance.
  assert.ok(run.metres > 2000, `${run.metres} m`);
  await context.close();
});

test("a reload mid-workout keeps all but the last five seconds", async () => {
  const context = await newContext();
  let page = await openPage(context, "frame=480x800&lang=en&speed=1&gps=park");
  assert.equal(await script(page, StartDay1), "");
  await waitForWorkoutSeconds(page, 20, 60000);
  const before = await workoutSeconds(page);
  await page.reload();
  await page.waitForFunction(() => window.velora && window.velora.ready(), null, { timeout: 60000 });
  await page.evaluate(() => window.velora.waitForMainMenu(30));
  const runs = await page.evaluate(() => window.velora.runs());
  assert.equal(runs.length, 1, "the interrupted workout is stored");
  assert.ok(runs[0].seconds >= before - 5, `${runs[0].seconds} s kept of ${before.toFixed(1)} s`);
  await context.close();
});

test("after a first visit the page opens offline from the service worker's cache", async () => {
  const context = await newContext();
  let page = await openPage(context, "frame=480x800&lang=en");
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload();
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
  await context.setOffline(true);
  await page.reload();
  await page.waitForFunction(() => window.velora && window.velora.ready(), null, { timeout: 60000 });
  assert.equal(await page.evaluate(() => window.velora.waitForMainMenu(30)), true);
  // A workout runs offline too.
  assert.equal(await script(page, StartDay1 + "wait 10\n"), "");
  assert.ok(await workoutSeconds(page) > 5);
  await context.close();
});

test("the cues are played on the seconds the desktop plays them", async () => {
  // The desktop's host log: each playSound and its time from the workout's start.
  const log = join(work, "host.jsonl");
  desktopRun("cues", ["--host-log", log]);
  const lines = readFileSync(log, "utf8").trim().split("\n").map((l) => JSON.parse(l));
  const start = lines.find((l) => l.method === "startTraining").t;
  const expected = [];
  for (const l of lines.filter((l) => l.method === "playSound" && l.t >= start && l.t - start <= 700))
    for (const name of l.args.slice(0, 2).filter((n) => n))
      expected.push({ sound: `sounds/${name.slice(0, 2)}/${name.slice(2)}.wav`, second: l.t - start });
  assert.ok(expected.length >= 4);

  const context = await newContext();
  const page = await openPage(context, "frame=480x800&lang=en&speed=20&gps=park");
  assert.equal(await script(page, StartDay1), "");
  await waitForWorkoutSeconds(page, 705);
  const played = (await page.evaluate(() => window.velora.audioLog())).filter((e) => e.workout >= 0 && e.workout <= 700);
  // A cue picks one of its spoken variants at random: the seconds and the count
  // must match, the recording is one of the language's.
  assert.equal(played.length, expected.length, JSON.stringify(played.map((e) => e.sound)));
  for (const e of played)
    assert.match(e.sound, /^sounds\/(en\/\d+|beep\d)\.wav$/);
  played.forEach((e, i) => assert.ok(Math.abs(e.workout - expected[i].second) < 0.1,
                                     `${e.sound} at ${e.workout.toFixed(2)} s, on the desktop ${expected[i].second.toFixed(2)} s`));
  // Each recording was handed to Web Audio, in order, none before the one before it ended.
  await page.waitForFunction(() => window.velora.audioLog().every((e) => e.started !== null), null, { timeout: 30000 });
  const scheduled = await page.evaluate(() => window.velora.audioLog());
  for (let i = 1; i < scheduled.length; ++i)
    assert.ok(scheduled[i].started >= scheduled[i - 1].started + scheduled[i - 1].duration - 1e-6, scheduled[i].sound);
  await context.close();
});

test("the outbox's posts are listed on the runs page and downloaded as they were kept", async () => {
  const context = await newContext();
  const page = await openPage(context, "frame=480x800&lang=en");
  const kept = [["runkeeper/2027-01-02_0730_log1.json", '{"distance": 3871}'],
                ["twitter/post-1.json", '{"text": "Week 1 Day 1 done \u2713"}']];
  await page.evaluate((files) => {
    for (const [name, text] of files) {
      const path = "/data/outbox/" + name;
      Module.FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
      Module.FS.writeFile(path, text);
    }
  }, kept);
  assert.deepEqual((await page.evaluate(() => window.velora.outbox())).sort(), kept.map(([n]) => n).sort());
  await page.evaluate(() => window.velora.openRuns());
  for (const [name, text] of kept) {
    const row = page.locator("#runs li", { hasText: name });
    const [download] = await Promise.all([page.waitForEvent("download"),
                                          row.getByRole("button", { name: "Download" }).click()]);
    assert.equal(download.suggestedFilename(), name.split("/").pop());
    const file = join(work, "outbox-" + download.suggestedFilename());
    await download.saveAs(file);
    assert.equal(readFileSync(file, "utf8"), text);
  }
  // With nothing stored the runs list says so rather than showing nothing.
  await page.locator("#runs", { hasText: "No runs stored yet" }).waitFor();
  await context.close();
});
