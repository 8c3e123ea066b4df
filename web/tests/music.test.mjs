// The runner's own music in headless chromium: a folder of tagged songs picked
// under the music selector, listed with its tags and covers, chosen and played
// through the <audio> element during a workout, lowered under a cue and moving on
// at a song's end; still there after a reload; songs that do not fit in the
// browser's storage refused whole. No request leaves the page's origin.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { servePage, launchChromium } from "./page-host.mjs";
import { writeSong, solidPng } from "./music-files.mjs";

const site = join(process.env.VELORA_ROOT, "build-web/site");
const work = mkdtempSync(join(tmpdir(), "velora-music-"));
const Magenta = [255, 0, 255];
const Green = [0, 255, 0];
// At 480x800 (taps from the bottom left): the welcome skipped, the due day's run
// settings, their music row.
const OpenSelector = "tap 375 110\nwait 0.5\ntap 240 280\nwait 0.5\nexpect RUN SETTINGS\ntap 240 477\nwait 0.6\n"
  + "expect SHUFFLE ALL\n";
// Artist, the artist's first row, its album; closed back to the run settings.
const ChooseAlbum = "tap 240 590\nwait 0.6\nexpect Ann Tone\ntap 240 620\nwait 0.6\nexpect First Steps\n"
  + "tap 240 507\nwait 0.8\ntap 47 750\nwait 0.6\nexpect RUN SETTINGS\n";
const Begin = "tap 240 60\n";
const PlayerPanel = "tap 47 750\nwait 0.6\n";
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
  assert.deepEqual(foreign, [], "requests outside the page's origin");
});

async function newContext() {
  const context = await browser.newContext();
  context.on("request", (request) => {
    const url = request.url();
    if (!url.startsWith(base + "/") && !url.startsWith("data:") && !url.startsWith("blob:"))
      foreign.push(url);
  });
  return context;
}

async function openPage(context, page = null) {
  if (!page) {
    page = await context.newPage();
    page.on("pageerror", (error) => console.log("page error:", error.message));
    await page.goto(`${base}/?frame=480x800&lang=en&speed=1&gps=park`);
  } else {
    await page.reload();
  }
  await page.waitForFunction(() => window.velora && window.velora.ready(), null, { timeout: 60000 });
  assert.equal(await page.evaluate(() => window.velora.waitForMainMenu(30)), true, "main menu reached");
  return page;
}

const script = (page, text) => page.evaluate((s) => window.velora.script(s), text);
const music = (page) => page.evaluate(() => window.velora.music());
const musicLog = (page) => page.evaluate(() => window.velora.musicLog());
const stored = (page, path) => page.evaluate((p) => Module.FS.analyzePath(p).exists, path);

// Picks files (or a folder) in one of the bar's inputs; resolves to the message shown.
async function pick(page, input, files) {
  const status = page.locator("#music-add [role=status]");
  await page.evaluate(() => { document.querySelector("#music-add [role=status]").textContent = ""; });
  await page.setInputFiles(`#music-add input${input}`, files);
  await page.waitForFunction(() => {
    const text = document.querySelector("#music-add [role=status]").textContent;
    return text && text !== "Adding…";
  }, null, { timeout: 30000 });
  return status.textContent();
}

// Hides or shows the page as the phone's screen going off and on does.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

function pixel(page, x, y) {
  return page.evaluate(([px, py]) => Array.from(document.getElementById("screen").getContext("2d")
    .getImageData(px, py, 1, 1).data.slice(0, 3)), [x, y]);
}

test("a picked folder is kept, listed with its tags and covers and played through a workout", async () => {
  const folder = join(work, "Running");
  writeSong(join(folder, "Ann/01.wav"), { seconds: 8, frequency: 440, title: "Morning Run", artist: "Ann Tone",
                                          album: "First Steps", track: 1, cover: solidPng(8, 8, Magenta) });
  writeSong(join(folder, "Ann/02.wav"), { seconds: 3, frequency: 523, title: "Second Wind", artist: "Ann Tone",
                                          album: "First Steps", track: 2, cover: solidPng(8, 8, Green) });
  writeFileSync(join(folder, "notes.txt"), "not music\n");
  writeFileSync(join(folder, "broken.wav"), "RIFF but not a song\n");

  const context = await newContext();
  let page = await openPage(context);
  const bar = page.locator("#music-add");
  assert.equal(await bar.isVisible(), false, "no music bar over the main menu");
  assert.equal(await script(page, OpenSelector), "");
  await bar.waitFor({ state: "visible", timeout: 5000 });
  assert.equal(await pick(page, "[webkitdirectory]", folder),
               "2 songs added, 2 in all. 1 file is not a song the player can read.");
  const songs = (await music(page)).sort((a, b) => a.title.localeCompare(b.title));
  assert.deepEqual(songs.map(({ title, artist, album, cover }) => ({ title, artist, album, cover })), [
    { title: "Morning Run", artist: "Ann Tone", album: "First Steps", cover: true },
    { title: "Second Wind", artist: "Ann Tone", album: "First Steps", cover: true },
  ]);
  assert.equal(songs[0].file, "/data/music/Running/Ann/01.wav");
  assert.equal(await stored(page, "/data/music/Running/notes.txt"), false, "only songs, playlists and covers are kept");
  // The same folder again adds nothing twice.
  assert.equal(await pick(page, "[webkitdirectory]", folder), "These songs are here already (2 in all).");

  // The list panels show the tags; the album is chosen and the selector closed.
  assert.equal(await script(page, ChooseAlbum), "");
  await bar.waitFor({ state: "hidden", timeout: 5000 });
  assert.equal(await script(page, Begin), "");
  await page.waitForFunction(() => window.velora.musicLog().some((e) => e.event === "playing"), null,
                             { timeout: 30000 });
  const first = (await musicLog(page)).find((e) => e.event === "play");
  assert.equal(first.file, "/data/music/Running/Ann/01.wav");
  assert.deepEqual(await page.evaluate(() => {
    const element = document.getElementById("music");
    return { blob: element.src.startsWith("blob:"), paused: element.paused };
  }), { blob: true, paused: false });

  // The run screen's player: the song's artist, title and cover.
  assert.equal(await script(page, PlayerPanel + "expect Ann Tone\nexpect Morning Run\n"), "");
  assert.deepEqual(await pixel(page, 240, 320), Magenta);

  // A cue lowers the element to a quarter while it plays and gives the volume back after.
  await page.waitForFunction(() => document.getElementById("music").volume === 0.25, null,
                             { timeout: 30000, polling: 20 });
  // As long as the cue: the lowering and the restoring as the output logged them.
  await page.waitForFunction(() => document.getElementById("music").volume === 1, null,
                             { timeout: 30000, polling: 20 });
  const volumes = (await musicLog(page)).filter((e) => e.event === "volume");
  const down = volumes.findIndex((e) => e.volume === 0.25);
  assert.equal(volumes[down + 1]?.volume, 1, JSON.stringify(volumes));
  const cue = (await page.evaluate(() => window.velora.audioLog())).find((e) => e.started !== null);
  const lowered = volumes[down + 1].at - volumes[down].at;
  assert.ok(lowered >= cue.duration * 1000 - 20 && lowered < cue.duration * 1000 + 1000,
            `lowered ${lowered.toFixed(0)} ms for a cue of ${(cue.duration * 1000).toFixed(0)} ms`);

  // At the song's end the player moves on to the album's next one, also with the
  // page hidden (the phone locked in a pocket), when no frame runs.
  await setHidden(page, true);
  // A cue just before the phone was locked: the music comes back while no frame runs.
  await page.evaluate(() => Module._velora_music_duck(0.3));
  assert.equal(await page.evaluate(() => document.getElementById("music").volume), 0.25);
  await page.waitForFunction(() => document.getElementById("music").volume === 1, null, { timeout: 5000 });
  await page.waitForFunction(() => window.velora.musicLog().filter((e) => e.event === "play").length >= 2, null,
                             { timeout: 30000 });
  assert.equal(await page.evaluate(() => document.getElementById("music").paused), false);
  await setHidden(page, false);
  const log = await musicLog(page);
  const plays = log.filter((e) => e.event === "play");
  assert.equal(plays[1].file, "/data/music/Running/Ann/02.wav");
  assert.ok(log.slice(0, log.findIndex((e) => e.event === "play" && e.file.endsWith("02.wav")))
    .some((e) => e.event === "ended"), "the next song came after the first one's end");
  assert.equal(await script(page, "wait 0.2\nexpect Second Wind\n"), "");
  assert.deepEqual(await pixel(page, 240, 320), Green);

  // A reload: the songs are still stored and read again.
  await page.evaluate(() => window.velora.flush());
  page = await openPage(context, page);
  assert.deepEqual((await music(page)).map((s) => s.title).sort(), ["Morning Run", "Second Wind"]);
  assert.ok((await music(page)).every((s) => s.cover));
  await context.close();
});

test("songs that do not fit in the browser's storage are refused whole, losing nothing stored", async () => {
  const folder = join(work, "quota");
  writeSong(join(folder, "small.wav"), { seconds: 0.5, frequency: 330, title: "Small", artist: "Cy", album: "A",
                                         track: 1 });
  for (const name of ["big1.wav", "big2.wav"])
    writeSong(join(folder, name), { seconds: 20, frequency: 660, title: name, artist: "Cy", album: "B", track: 2 });
  writeFileSync(join(folder, "readme.txt"), "no songs here\n");

  const context = await newContext();
  let page = await openPage(context);
  assert.equal(await pick(page, ":not([webkitdirectory])", [join(folder, "readme.txt")]),
               "None of these files is a song (MP3, Ogg, FLAC or WAV): nothing was added.");
  assert.equal(await pick(page, ":not([webkitdirectory])", [join(folder, "small.wav")]), "1 song added, 1 in all.");
  await page.evaluate(() => window.velora.flush());

  // Less room than the two songs need: refused before anything is copied.
  await page.evaluate(() => { navigator.storage.estimate = async () => ({ usage: 1000, quota: 100000 }); });
  const big = [join(folder, "big1.wav"), join(folder, "big2.wav")];
  assert.equal(await pick(page, ":not([webkitdirectory])", big),
               "Not enough storage on this phone for these songs (0.6 MB needed, 0.1 MB free): nothing was added.");
  assert.deepEqual((await music(page)).map((s) => s.title), ["Small"]);

  // A browser that reports room it then does not give (IndexedDB refuses the
  // second song): the copies are taken back, in memory and in IndexedDB.
  await page.evaluate(() => {
    navigator.storage.estimate = async () => ({ usage: 0, quota: 1e12 });
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (value, key) {
      if (String(key).endsWith("/big2.wav"))
        throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
      return put.call(this, value, key);
    };
  });
  assert.equal(await pick(page, ":not([webkitdirectory])", big),
               "Not enough storage on this phone for these songs (0.6 MB needed): nothing was added.");
  assert.equal(await stored(page, "/data/music/big1.wav"), false);
  assert.equal(await stored(page, "/data/music/big2.wav"), false);
  assert.deepEqual((await music(page)).map((s) => s.title), ["Small"]);

  // What was stored before is still there on the next visit, and the store still takes changes.
  page = await openPage(context, page);
  assert.deepEqual((await music(page)).map((s) => s.title), ["Small"]);
  await context.close();
});
