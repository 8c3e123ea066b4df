// The page's side of the host: the canvas, fingers, the stored data kept in
// IndexedDB, and window.velora, the API for tests and power users.
// Address options: ?speed=60 (simulated time 60x), ?frame=480x800, ?lang=de,
// ?tour (velora tour's walk at start: velora.tour() tells what it drew).
"use strict";

const veloraPage = (() => {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById("screen");
  let context = null;
  let syncing = false;
  let syncAgain = false;
  let ready = false;
  let tourResult = null;

  function frameSize() {
    const asked = /^(\d+)x(\d+)$/.exec(params.get("frame") || "");
    if (asked)
      return [Number(asked[1]), Number(asked[2])];
    const ratio = window.devicePixelRatio || 1;
    return [Math.round(window.innerWidth * ratio), Math.round(window.innerHeight * ratio)];
  }

  // Shown at the largest size that fits the window, in CSS pixels.
  function fitCanvas() {
    const scale = Math.min(window.innerWidth / canvas.width, window.innerHeight / canvas.height);
    canvas.style.width = Math.floor(canvas.width * scale) + "px";
    canvas.style.height = Math.floor(canvas.height * scale) + "px";
    placeWebView();
  }

  // The host's web view: an element over the canvas at the area the core asked
  // for (frame pixels from the top, the bottom and each side), with the tips'
  // texts or the page's address as the desktop shows them. Nothing is fetched:
  // a link opens as the browser opens the host's links.
  let webView = null;
  function placeWebView() {
    const element = document.getElementById("webview");
    if (!element || !webView)
      return;
    const box = canvas.getBoundingClientRect();
    const scale = box.width / canvas.width;
    const width = (canvas.width - 2 * webView.side) * scale;
    element.style.left = box.left + webView.side * scale + "px";
    element.style.top = box.top + webView.top * scale + "px";
    element.style.width = width + "px";
    element.style.height = (canvas.height - webView.top - webView.bottom) * scale + "px";
    // Sizes follow the area's width, so the screen classes read alike.
    element.style.fontSize = (19 * width) / 480 + "px";
  }

  function showWebView(state) {
    let element = document.getElementById("webview");
    webView = state ? JSON.parse(state) : null;
    if (!webView) {
      element?.remove();
      return;
    }
    if (!element) {
      element = document.createElement("div");
      element.id = "webview";
      document.body.appendChild(element);
    }
    const add = (tag, text, className) => {
      if (!text)
        return;
      const part = document.createElement(tag);
      part.textContent = text;
      if (className)
        part.className = className;
      element.appendChild(part);
      return part;
    };
    element.replaceChildren();
    element.classList.toggle("program-details", webView.programDetails);
    const link = add("a", webView.address, "address");
    // Only a web or mail address is a link, as only those leave the app.
    if (link && /^(https?:|mailto:)/.test(webView.address)) {
      const address = webView.address;
      link.href = address;
      link.addEventListener("click", (event) => {
        event.preventDefault();
        window.open(address, "_blank", "noopener");
      });
    }
    for (const [header, text] of webView.tips) {
      add("h2", header);
      add("p", text);
    }
    add("p", webView.quote, "quote");
    placeWebView();
  }

  // Writes what changed under /data to IndexedDB; a request during a write runs after it.
  function sync() {
    if (!ready)
      return;
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    Module.FS.syncfs(false, (error) => {
      syncing = false;
      if (error)
        console.error("velora: storing data failed", error);
      if (syncAgain) {
        syncAgain = false;
        sync();
      }
    });
  }

  // Names, sizes and times of every file below a folder: cheap for the few the app
  // keeps. The runner's songs are left out: they are stored as they are added.
  function signature(folder) {
    let text = "";
    const walk = (path) => {
      for (const name of Module.FS.readdir(path)) {
        if (name === "." || name === "..")
          continue;
        const child = path + "/" + name;
        if (child === "/data/music")
          continue;
        const stat = Module.FS.stat(child);
        text += child + ":" + stat.size + ":" + stat.mtime.getTime() + "\n";
        if (Module.FS.isDir(stat.mode))
          walk(child);
      }
    };
    walk(folder);
    return text;
  }

  function fingers() {
    const toFrame = (event) => {
      const box = canvas.getBoundingClientRect();
      return [(event.clientX - box.left) * canvas.width / box.width,
              (event.clientY - box.top) * canvas.height / box.height];
    };
    const down = new Set();
    const send = (phase) => (event) => {
      if (phase !== 0 && !down.has(event.pointerId))
        return;
      event.preventDefault();
      if (phase === 0) {
        down.add(event.pointerId);
        canvas.setPointerCapture(event.pointerId);
      } else if (phase >= 2) {
        down.delete(event.pointerId);
      }
      const [x, y] = toFrame(event);
      Module._velora_touch(phase, event.isPrimary ? 0 : event.pointerId, x, y);
    };
    canvas.addEventListener("pointerdown", send(0));
    canvas.addEventListener("pointermove", send(1));
    canvas.addEventListener("pointerup", send(2));
    canvas.addEventListener("pointercancel", send(3));
  }

  function start() {
    const [width, height] = frameSize();
    canvas.width = width;
    canvas.height = height;
    context = canvas.getContext("2d");
    fitCanvas();
    window.addEventListener("resize", fitCanvas);
    fingers();
    ready = true;
    document.getElementById("status").remove();
    // The databases and the journal: a change under /data (a save, a journal
    // checkpoint, a deletion) is written through to IndexedDB after the frame
    // that made it, and everything again when the page is hidden or closed.
    let seen = "";
    const watch = () => {
      const now = signature("/data");
      if (now !== seen) {
        seen = now;
        sync();
      }
      requestAnimationFrame(watch);
    };
    document.addEventListener("visibilitychange", () => { if (document.hidden) sync(); });
    window.addEventListener("pagehide", sync);
    const speed = Number(params.get("speed") || "1");
    const language = params.get("lang") || navigator.language.slice(0, 2);
    if (params.has("tour")) {
      // Every screen of velora tour walked at once, its pictures under /shots.
      tourResult = JSON.parse(Module.ccall("velora_tour", "string", ["number", "number", "string"],
                                           [width, height, language]));
    } else {
      Module.ccall("velora_start", "number", ["number", "number", "string", "number"],
                   [width, height, language, speed]);
    }
    requestAnimationFrame(watch);
    // What the first screen does not need comes after it (veloraPage.later).
    for (const file of veloraPage.later) {
      const script = document.createElement("script");
      script.src = file;
      document.body.appendChild(script);
    }
  }

  return {
    params,
    // Packages loaded after the first screen; the tips' pictures always.
    later: ["velora-tips.js"],
    // A file of each of them, there once they are all mounted.
    laterFiles: ["/app/Velora/1.jpg"],
    show(pointer, width, height) {
      // A view onto the program's memory, read once by putImageData: no copy of our own.
      const pixels = new Uint8ClampedArray(Module.HEAPU8.buffer, pointer, width * height * 4);
      context.putImageData(new ImageData(pixels, width, height), 0, 0);
    },
    // The keyboard of a text field: a text box over the canvas; Done types its
    // text into the field, Cancel leaves the field as it was.
    keyboard(shown) {
      let box = document.getElementById("keyboard");
      if (!shown) {
        box?.remove();
        return;
      }
      if (box)
        return;
      box = document.createElement("form");
      box.id = "keyboard";
      box.innerHTML = '<textarea rows="3" maxlength="500"></textarea><button type="submit"></button>'
        + '<button type="button"></button>';
      box.querySelector("button[type=submit]").textContent = veloraTexts.text("DONE_BUTTON_LABEL");
      box.querySelector("button[type=button]").textContent = veloraTexts.text("Cancel");
      box.style.cssText = "position:fixed;left:0;right:0;bottom:0;padding:8px;background:#223;display:flex;"
        + "flex-wrap:wrap;gap:8px";
      const text = box.querySelector("textarea");
      text.style.cssText = "flex:1 1 12em;min-width:0;font:16px sans-serif";
      box.addEventListener("submit", (event) => {
        event.preventDefault();
        const value = text.value;
        box.remove();
        Module.ccall("velora_type", "number", ["string"], [value]);
      });
      box.querySelector("button[type=button]").addEventListener("click", () => {
        box.remove();
        Module.ccall("velora_type", "number", ["string"], [""]);
      });
      document.body.appendChild(box);
      text.focus();
    },
    // A question of the host (deleting every workout, a login) as a dialog over
    // the canvas with the core's title and button texts; the app runs on, and the
    // button pressed (or Escape, which counts as no) answers question `id`.
    ask(id, title, confirm, cancel) {
      const dialog = document.createElement("dialog");
      dialog.className = "question";
      const form = document.createElement("form");
      form.method = "dialog";
      const text = document.createElement("p");
      text.textContent = title;
      const buttons = document.createElement("div");
      for (const [label, value] of [[cancel, "no"], [confirm, "yes"]]) {
        const button = document.createElement("button");
        button.value = value;
        button.textContent = label;
        buttons.appendChild(button);
      }
      form.append(text, buttons);
      dialog.appendChild(form);
      dialog.addEventListener("close", () => {
        const value = dialog.returnValue;
        dialog.remove();
        Module._velora_answer(id, value === "yes" ? 1 : value === "no" ? 0 : -1);
      });
      document.body.appendChild(dialog);
      dialog.showModal();
      // The safe answer has the keyboard first.
      buttons.firstChild.focus();
    },
    webView: showWebView,
    sync,
    start,
    // The CJK face for Chinese, Japanese and Korean, when it is not loaded yet;
    // resolves once its file is there.
    loadLanguageFiles(language) {
      if (!["zh", "ja", "ko"].includes(language) || Module.FS.analyzePath("/app/fonts/CJK.ttc").exists)
        return Promise.resolve();
      if (!document.querySelector('script[src="velora-cjk.js"]')) {
        const script = document.createElement("script");
        script.src = "velora-cjk.js";
        document.body.appendChild(script);
      }
      return new Promise((resolve) => {
        const wait = () => (Module.FS.analyzePath("/app/fonts/CJK.ttc").exists ? resolve() : setTimeout(wait, 50));
        wait();
      });
    },
    tour: () => tourResult,
    // Resolves once everything stored has reached IndexedDB.
    flush() {
      return new Promise((resolve, reject) => {
        const wait = () => (syncing ? setTimeout(wait, 20)
          : Module.FS.syncfs(false, (error) => (error ? reject(error) : resolve())));
        wait();
      });
    },
  };
})();

var Module = {
  canvas: document.getElementById("screen"),
  preRun: [() => {
    // The stored data comes back from IndexedDB before the app starts.
    FS.mkdir("/data");
    FS.mount(IDBFS, {}, "/data");
    addRunDependency("stored-data");
    FS.syncfs(true, (error) => {
      if (error)
        console.error("velora: reading stored data failed", error);
      removeRunDependency("stored-data");
    });
  }],
  onRuntimeInitialized: () => veloraPage.start(),
  // A package loaded after the start is mounted: the app looks its files up again.
  monitorRunDependencies: (left) => {
    if (left === 0 && Module._velora_resources_added && document.getElementById("status") === null)
      Module._velora_resources_added();
  },
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
};

// The API for tests and power users: the steps of velora script.
//   velora.script("tap 375 110\nwait 0.3\nshot menu")  -> "" or the first failure
//   velora.shot("menu")                                -> PNG bytes of a shot step
//   await velora.flush()                               -> stored data in IndexedDB
window.velora = {
  script(text) {
    return Module.ccall("velora_script", "string", ["string"], [String(text)]);
  },
  shot(name) {
    return Module.FS.readFile("/shots/" + name + ".png");
  },
  setSpeed(speed) {
    Module._velora_set_speed(Number(speed));
  },
  framesShown() {
    return Module._velora_frames_shown();
  },
  flush: () => veloraPage.flush(),
  ready: () => typeof Module._velora_frames_shown === "function" && !document.getElementById("status"),
};
window.velora.tour = () => veloraPage.tour();
window.velora.waitForMainMenu = (seconds = 30) => Module._velora_wait_main_menu(seconds) === 1;
window.velora.storedWorkouts = () => Module._velora_stored_workouts();
// The tips' pictures, which come after the first screen, are there.
window.velora.tipsLoaded = () => Module.FS.analyzePath("/app/Velora/1.jpg").exists;
// Everything that comes after the first screen is there.
window.velora.laterLoaded = () => veloraPage.laterFiles.every((path) => Module.FS.analyzePath(path).exists);

// The resource packages this page needs, then the program: the common one, the
// pictures of the frame's screen class (the core's rule: narrower than 400
// pixels class 1, than 600 class 2, else 3) and the CJK face for those languages,
// cut to the app's texts. The class's history and sharing pictures and the whole
// CJK face come after the first screen.
(() => {
  const [width] = (() => {
    const asked = /^(\d+)x(\d+)$/.exec(veloraPage.params.get("frame") || "");
    return asked ? [Number(asked[1])] : [Math.round(window.innerWidth * (window.devicePixelRatio || 1))];
  })();
  const screenClass = width < 400 ? 1 : width < 600 ? 2 : 3;
  const language = veloraPage.params.get("lang") || navigator.language.slice(0, 2);
  const files = ["velora-common.js", `velora-class${screenClass}.js`];
  veloraPage.later.push(`velora-class${screenClass}-later.js`);
  veloraPage.laterFiles.push(`/app/Velora/${["mdpi", "hdpi", "xhdpi"][screenClass - 1]}/share`);
  if (["zh", "ja", "ko"].includes(language)) {
    files.push("velora-cjk.js");
    veloraPage.later.push("velora-cjk-full.js");
    veloraPage.laterFiles.push("/app/fonts/CJK-full.ttc");
  }
  // The tour shows the history's, sharing's and tips' pictures, so everything
  // that would come later comes before it starts.
  if (veloraPage.params.has("tour"))
    files.push(...veloraPage.later.splice(0));
  files.push("velora.js");
  for (const file of files) {
    const script = document.createElement("script");
    script.src = file;
    script.async = false;
    document.body.appendChild(script);
  }
})();
window.velora.frameCost = (iterations = 200) => Module._velora_frame_cost(iterations);
