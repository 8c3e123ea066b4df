// The page's side of a run out of doors: the browser's position, the cues through
// Web Audio, the page hidden and shown, the screen kept on, the service worker,
// and the runs and outbox panel (#runs). The app makes no network request: the
// page's own files come from its origin (or the worker's cache), nothing else.
// Address options: ?gps=park runs the desktop's park loop instead of the position.
"use strict";

const veloraPhone = (() => {
  const params = new URLSearchParams(location.search);
  const log = { audio: [], position: [], wake: [] };

  // The position: watched only while the core asks for it, so the browser asks
  // for permission when a workout with GPS starts, never at page load.
  const position = (() => {
    let watch = null;
    let lastFix = 0;
    // Refused: no GPS at once. A receiver's passing error (no fix this moment, a
    // timeout) only once no fix has come for a while, or the run screen would
    // warn of a weak signal at every hiccup.
    const StaleFix = 10000;
    const lost = (error) => {
      log.position.push({ error: error ? error.code : 0 });
      if (!error || error.code === 1 || Date.now() - lastFix > StaleFix)
        Module._velora_position_lost();
    };
    return {
      start() {
        if (watch !== null)
          return;
        if (!navigator.geolocation) {
          lost(null);
          return;
        }
        log.position.push({ watching: true, at: Date.now() });
        watch = navigator.geolocation.watchPosition((fix) => {
          const c = fix.coords;
          lastFix = Date.now();
          const altitude = typeof c.altitude === "number" && isFinite(c.altitude);
          const speed = typeof c.speed === "number" && isFinite(c.speed) ? c.speed : -1;
          const delivered = Module._velora_position(c.latitude, c.longitude, altitude ? c.altitude : 0,
                                                    altitude ? 1 : 0, c.accuracy, speed, fix.timestamp, Date.now());
          log.position.push({ latitude: c.latitude, longitude: c.longitude, delivered: delivered === 1 });
        }, lost, { enableHighAccuracy: true, maximumAge: 0, timeout: 30000 });
      },
      stop() {
        if (watch !== null)
          navigator.geolocation.clearWatch(watch);
        watch = null;
      },
    };
  })();

  // Cues: each recording fetched and decoded once, then played at once, a second
  // one queued after the first. Browsers keep sound off until the first touch.
  const audio = (() => {
    let context = null;
    let queueEnd = 0;
    let order = Promise.resolve();
    const decoded = new Map();
    const ensure = () => {
      if (!context) {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context)
          return null;
        context = new Context();
      }
      return context;
    };
    const url = (file) => file.replace(/^.*\/Velora\/sounds\//, "sounds/");
    const buffer = (file) => {
      const key = url(file);
      if (!decoded.has(key)) {
        decoded.set(key, fetch(key).then((r) => {
          if (!r.ok)
            throw new Error(key + ": " + r.status);
          return r.arrayBuffer();
        }).then((bytes) => ensure().decodeAudioData(bytes)).catch((error) => {
          decoded.delete(key);
          throw error;
        }));
      }
      return decoded.get(key);
    };
    // The first cue of a language fetches the rest of its recordings, so that they
    // are decoded before they are due and kept offline by the service worker.
    const languages = new Set();
    const prefetch = (file) => {
      const folder = /^sounds\/([a-z]{2})\//.exec(url(file));
      if (!folder || languages.has(folder[1]))
        return;
      languages.add(folder[1]);
      fetch("sounds/index.json").then((r) => r.json()).then((all) => {
        for (const name of all)
          if (name.startsWith("sounds/" + folder[1] + "/") || /^sounds\/beep\d\.wav$/.test(name))
            buffer(name).catch(() => {});
      }).catch(() => {});
    };
    // The music player lowers the music for the cue and what is queued before it,
    // as the desktop's audio asks it to.
    const duck = (seconds) => Module._velora_music_duck(seconds);
    const unlock = () => {
      const c = ensure();
      if (c && c.state === "suspended")
        c.resume();
    };
    for (const name of ["pointerdown", "touchend", "keydown"])
      window.addEventListener(name, unlock, { capture: true, passive: true });
    return {
      play(file, volume, simulationTime) {
        const entry = { sound: url(file), volume, at: simulationTime, workout: Module._velora_workout_seconds(),
                        started: null };
        log.audio.push(entry);
        const c = ensure();
        if (!c)
          return;
        prefetch(file);
        // In the order played: a second recording never starts before the first.
        const decoding = buffer(file);
        order = order.then(() => decoding).then((data) => {
          const gain = c.createGain();
          gain.gain.value = Math.max(0, Math.min(1, volume / 100));
          const source = c.createBufferSource();
          source.buffer = data;
          source.connect(gain).connect(c.destination);
          const when = Math.max(c.currentTime, queueEnd);
          queueEnd = when + data.duration;
          source.start(when);
          entry.started = when;
          entry.duration = data.duration;
          duck(queueEnd - c.currentTime);
        }).catch((error) => console.warn("velora: cue " + file, error));
        order = order.catch(() => {});
      },
      unlock,
    };
  })();

  // The screen stays on during a workout while the page shows; the browser lets
  // go of the lock when the page hides (the runner locked the phone), and it is
  // asked for again on the way back.
  const screen = (() => {
    let lock = null;
    let asking = false;
    const update = async () => {
      const wanted = !document.hidden && Module._velora_keep_screen_on && Module._velora_keep_screen_on() === 1;
      if (wanted && !lock && !asking && navigator.wakeLock) {
        asking = true;
        try {
          lock = await navigator.wakeLock.request("screen");
          lock.addEventListener("release", () => { lock = null; log.wake.push("released"); });
          log.wake.push("held");
        } catch (error) {
          lock = null;
          log.wake.push("refused: " + error.name);
        }
        asking = false;
      } else if (!wanted && lock) {
        const held = lock;
        lock = null;
        held.release().catch(() => {});
      }
    };
    return { update, held: () => lock !== null };
  })();

  let hiddenAt = null;
  function visibility() {
    if (document.hidden) {
      if (hiddenAt !== null)
        return;
      hiddenAt = performance.now();
      // The journal is written by the app on its way to the background, then
      // stored at once.
      Module._velora_visibility(1, 0);
      veloraPage.sync();
    } else if (hiddenAt !== null) {
      const seconds = (performance.now() - hiddenAt) / 1000;
      hiddenAt = null;
      Module._velora_visibility(0, seconds);
      screen.update();
    }
  }

  function started() {
    if (params.get("gps") === "park")
      Module._velora_use_park_route();
    document.addEventListener("visibilitychange", visibility);
    window.addEventListener("pagehide", () => { Module._velora_visibility(1, 0); veloraPage.sync(); });
    setInterval(screen.update, 1000);
    if (location.hash === "#runs")
      veloraRuns.open();
    window.addEventListener("hashchange", () => (location.hash === "#runs" ? veloraRuns.open() : veloraRuns.close()));
  }

  if ("serviceWorker" in navigator && location.protocol !== "file:" && params.get("worker") !== "off")
    navigator.serviceWorker.register("service-worker.js").then(() => navigator.serviceWorker.ready).then((registration) => {
      // What this page loaded before the worker ran, so that it opens offline as it is.
      const keep = performance.getEntriesByType("resource").map((e) => e.name)
        .filter((u) => u.startsWith(location.origin + "/"));
      registration.active.postMessage({ keep });
    }).catch((error) => console.warn("velora: no offline copy", error));

  return { params, log, position, audio, screen, started };
})();

// Started once the page's own start has run.
(() => {
  const pageStarted = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = () => {
    pageStarted();
    veloraPhone.started();
  };
})();

window.velora.audioLog = () => veloraPhone.log.audio.map((e) => ({ ...e }));
window.velora.positionLog = () => veloraPhone.log.position.slice();
window.velora.workoutSeconds = () => Module._velora_workout_seconds();
window.velora.screenKeptOn = () => veloraPhone.screen.held();
window.velora.runs = () => JSON.parse(Module.ccall("velora_runs", "string", [], []));
window.velora.exportRun = (id, format) =>
  JSON.parse(Module.ccall("velora_export", "string", ["number", "string"], [id, format]));
