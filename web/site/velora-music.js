// The runner's own music: songs or a folder picked on the phone are copied into
// the stored data (/data/music, kept in IndexedDB with the rest, so they are there
// on the next visit), read by the app's player (tags and covers by TagLib in the
// program) and played through one <audio> element. While the music selector
// shows, the page offers to add songs under it.
"use strict";

const veloraMusic = (() => {
  const Folder = "/data/music";
  const Songs = /\.(mp3|ogg|oga|flac|wav)$/i;
  const Playlists = /\.m3u8?$/i;
  const Covers = /^(cover|folder)\.jpe?g$/i;
  const Types = { mp3: "audio/mpeg", ogg: "audio/ogg", oga: "audio/ogg", flac: "audio/flac", wav: "audio/wav" };
  // Songs the element fails on one after another are passed over, up to this many;
  // then the player is left on the last one rather than spinning through them.
  const MaxFailures = 20;
  const log = [];
  const now = () => performance.now();

  const output = (() => {
    let element = null;
    let url = null;
    let volume = 1;
    let wanted = false;
    let failures = 0;
    const ensure = () => {
      if (element)
        return element;
      element = document.createElement("audio");
      element.id = "music";
      element.preload = "auto";
      element.addEventListener("ended", () => {
        log.push({ event: "ended", at: now() });
        Module._velora_music_ended();
      });
      element.addEventListener("playing", () => {
        failures = 0;
        log.push({ event: "playing", at: now() });
      });
      element.addEventListener("error", () => {
        if (!url || element.getAttribute("src") !== url)
          return;
        log.push({ event: "error", at: now() });
        console.warn("velora: the browser cannot play this song", element.error);
        if (++failures <= MaxFailures)
          Module._velora_music_ended();
      });
      document.body.appendChild(element);
      return element;
    };
    const release = () => {
      if (url)
        URL.revokeObjectURL(url);
      url = null;
    };
    const start = () => {
      wanted = true;
      element.play().catch((error) => log.push({ event: "refused", reason: error.name, at: now() }));
    };
    // A browser that refused to play before the first touch plays on it.
    for (const name of ["pointerdown", "touchend", "keydown"])
      window.addEventListener(name, () => {
        if (wanted && element && element.paused && url)
          start();
      }, { capture: true, passive: true });
    return {
      // 0 when it plays, 1 when the file is not stored, 2 when the browser plays no such file.
      play(file) {
        let bytes;
        try {
          bytes = Module.FS.readFile(file);
        } catch (error) {
          return 1;
        }
        const type = Types[file.split(".").pop().toLowerCase()] || "";
        const audio = ensure();
        if (type && audio.canPlayType(type) === "")
          return 2;
        release();
        url = URL.createObjectURL(new Blob([bytes], { type }));
        audio.src = url;
        audio.volume = volume;
        log.push({ event: "play", file, volume, at: now() });
        start();
        return 0;
      },
      pause() {
        wanted = false;
        element?.pause();
        log.push({ event: "pause", at: now() });
      },
      resume() {
        if (!element || !url)
          return;
        log.push({ event: "resume", at: now() });
        start();
      },
      stop() {
        wanted = false;
        if (element) {
          element.pause();
          element.removeAttribute("src");
          element.load();
        }
        release();
        log.push({ event: "stop", at: now() });
      },
      setVolume(level) {
        volume = level;
        if (element)
          element.volume = level;
        log.push({ event: "volume", volume: level, at: now() });
      },
    };
  })();

  const fs = () => Module.FS;
  const exists = (path) => fs().analyzePath(path).exists;
  const megabytes = (bytes) => new Intl.NumberFormat(veloraTexts.locale(), {
    style: "unit", unit: "megabyte", minimumFractionDigits: 1, maximumFractionDigits: 1 }).format(bytes / 1048576);
  const t = (key, ...args) => veloraTexts.text(key, ...args);

  // Where a picked file is kept: its place in the picked folder, or its name; no
  // part of it can lead out of the music folder.
  function storedPath(file) {
    const parts = (file.webkitRelativePath || file.name).split("/")
      .filter((part) => part && part !== "." && part !== "..")
      .map((part) => part.replace(/[\u0000-\u001f\\]/g, "_"));
    return parts.length ? Folder + "/" + parts.join("/") : null;
  }

  // A different file under a name already taken gets a free one beside it.
  function freePath(path) {
    if (!exists(path))
      return path;
    const dot = path.lastIndexOf(".");
    const [stem, extension] = dot > path.lastIndexOf("/") ? [path.slice(0, dot), path.slice(dot)] : [path, ""];
    for (let i = 2; ; ++i)
      if (!exists(`${stem} (${i})${extension}`))
        return `${stem} (${i})${extension}`;
  }

  // The folders of a path that do not exist yet, made, outermost first.
  function makeFolders(path, made) {
    let folder = "";
    for (const part of path.split("/").slice(1, -1)) {
      folder += "/" + part;
      if (!exists(folder)) {
        fs().mkdir(folder);
        made.push(folder);
      }
    }
  }

  const songCount = () => JSON.parse(Module.ccall("velora_music_library", "string", ["number"], [0])).length;

  // Copies the picked files into the stored data, whole: when any of them cannot
  // be kept (the browser's storage is full), none of them is, and what was stored
  // before stays as it was. Resolves to the message shown to the runner.
  async function add(files) {
    const picked = Array.from(files).filter((f) => Songs.test(f.name) || Playlists.test(f.name) || Covers.test(f.name));
    if (!picked.some((f) => Songs.test(f.name)))
      return { ok: false, message: t("PAGE_NOT_SONGS") };
    const needed = picked.reduce((sum, f) => sum + f.size, 0);
    const full = (free) => (free === undefined ? t("PAGE_STORAGE_FULL", megabytes(needed))
      : t("PAGE_STORAGE_FULL_FREE", megabytes(needed), megabytes(Math.max(0, free))));
    if (navigator.storage && navigator.storage.estimate) {
      const { usage = 0, quota } = await navigator.storage.estimate();
      if (typeof quota === "number" && quota - usage < needed)
        return { ok: false, message: full(quota - usage) };
    }
    const before = songCount();
    const written = [];
    const folders = [];
    let songsWritten = 0;
    try {
      for (const file of picked) {
        const path = storedPath(file);
        if (!path || (exists(path) && fs().stat(path).size === file.size))
          continue;
        const target = freePath(path);
        makeFolders(target, folders);
        const bytes = new Uint8Array(await file.arrayBuffer());
        fs().writeFile(target, bytes);
        written.push(target);
        if (Songs.test(target))
          songsWritten++;
      }
      await veloraPage.flush();
    } catch (error) {
      for (const path of written)
        try { fs().unlink(path); } catch (e) { /* already gone */ }
      for (const folder of folders.reverse())
        try { fs().rmdir(folder); } catch (e) { /* not empty */ }
      await veloraPage.flush().catch(() => {});
      const quota = error && (error.name === "QuotaExceededError" || /quota/i.test(String(error.message)));
      return { ok: false, message: quota ? full() : t("PAGE_SONGS_NOT_STORED", String(error.message || error)) };
    }
    const after = Module._velora_music_added();
    const unread = songsWritten - (after - before);
    let message = veloraTexts.counted("PAGE_SONGS_ADDED", after - before, after);
    if (songsWritten === 0)
      message = t("PAGE_SONGS_HERE_ALREADY", after);
    else if (unread > 0)
      message += " " + veloraTexts.counted("PAGE_SONGS_UNREADABLE", unread);
    return { ok: true, message };
  }

  // The bar under the music selector: songs, or a whole folder where the browser
  // lets a page pick one. Its buttons wrap onto lines of their own when their
  // words are long (German, Russian) and the phone narrow.
  function bar() {
    const box = document.createElement("div");
    box.id = "music-add";
    box.style.cssText = "position:fixed;left:0;right:0;bottom:0;padding:10px;display:none;flex-wrap:wrap;gap:8px;"
      + "box-sizing:border-box;max-width:100vw;"
      + "justify-content:center;background:rgba(0,0,0,0.6);font:16px sans-serif;color:#eee";
    const status = document.createElement("p");
    status.setAttribute("role", "status");
    status.style.cssText = "flex-basis:100%;margin:4px 0 0;text-align:center;overflow-wrap:anywhere";
    const picker = (label, folder) => {
      const input = document.createElement("input");
      input.type = "file";
      input.multiple = true;
      input.hidden = true;
      if (folder)
        input.webkitdirectory = true;
      else
        input.accept = "audio/*,.mp3,.ogg,.oga,.flac,.wav,.m3u,.m3u8";
      const button = document.createElement("button");
      button.type = "button";
      button.dataset.text = label;
      button.style.cssText = "font:16px sans-serif;padding:8px 12px;max-width:100%;white-space:normal;"
        + "overflow-wrap:anywhere";
      button.addEventListener("click", () => input.click());
      input.addEventListener("change", async () => {
        if (!input.files.length)
          return;
        status.textContent = t("PAGE_ADDING_SONGS");
        const result = await add(input.files).catch((error) => ({ ok: false, message: String(error) }));
        status.textContent = result.message;
        status.dataset.ok = result.ok ? "yes" : "no";
        input.value = "";
      });
      box.append(button, input);
    };
    picker("PAGE_ADD_SONGS", false);
    if ("webkitdirectory" in HTMLInputElement.prototype)
      picker("PAGE_ADD_FOLDER", true);
    box.append(status);
    veloraTexts.onChange(() => {
      for (const button of box.querySelectorAll("button[data-text]"))
        button.textContent = t(button.dataset.text);
    });
    document.body.appendChild(box);
    let shown = false;
    setInterval(() => {
      const now = Module._velora_music_selector_shown() === 1;
      if (now === shown)
        return;
      shown = now;
      box.style.display = shown ? "flex" : "none";
      if (!shown)
        status.textContent = "";
    }, 250);
  }

  // No frame runs while the page is hidden; the player still gives the volume
  // back after a cue that played just before.
  setInterval(() => {
    if (document.hidden && Module._velora_music_hidden_tick)
      Module._velora_music_hidden_tick();
  }, 250);

  return { output, add, bar, log, folder: Folder };
})();

(() => {
  const pageStarted = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = () => {
    pageStarted();
    veloraMusic.bar();
  };
})();

window.velora.music = () => JSON.parse(Module.ccall("velora_music_library", "string", ["number"], [1]));
window.velora.musicNow = () => JSON.parse(Module.ccall("velora_music_now", "string", [], []));
window.velora.musicLog = () => veloraMusic.log.map((e) => ({ ...e }));
