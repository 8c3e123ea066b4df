// The runs and outbox panel (the page's #runs): every stored workout as GPX, TCX or
// CSV, downloaded or handed to the phone's share sheet where the browser shares
// files, and the posts the services got, kept in the outbox of the stored data.
"use strict";

const veloraRuns = (() => {
  const OutboxFolder = "/data/outbox";
  const types = { gpx: "application/gpx+xml", tcx: "application/vnd.garmin.tcx+xml", csv: "text/csv",
                  json: "application/json" };
  let panel = null;

  const typeOf = (name) => types[name.split(".").pop()] || "application/octet-stream";

  function download(name, data) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([data], { type: typeOf(name) }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  async function share(name, data) {
    const file = new File([data], name, { type: typeOf(name) });
    if (navigator.canShare && navigator.canShare({ files: [file] })) {
      try {
        await navigator.share({ files: [file], title: name });
        return;
      } catch (error) {
        if (error.name === "AbortError")
          return;
      }
    }
    download(name, data);
  }

  // Every file under the outbox, by its path below it, newest first.
  function outboxFiles() {
    const files = [];
    const walk = (dir) => {
      let names = [];
      try {
        names = Module.FS.readdir(dir);
      } catch (error) {
        return;
      }
      for (const name of names) {
        if (name === "." || name === "..")
          continue;
        const path = dir + "/" + name;
        const stat = Module.FS.stat(path);
        if (Module.FS.isDir(stat.mode))
          walk(path);
        else
          files.push({ path, name: path.slice(OutboxFolder.length + 1), time: stat.mtime });
      }
    };
    walk(OutboxFolder);
    return files.sort((a, b) => b.time - a.time);
  }

  function button(text, action) {
    const b = document.createElement("button");
    b.textContent = text;
    b.addEventListener("click", action);
    return b;
  }

  function row(list, title, detail, buttons) {
    const item = document.createElement("li");
    const label = document.createElement("span");
    label.textContent = title;
    const small = document.createElement("small");
    small.textContent = detail;
    label.append(document.createElement("br"), small);
    // The buttons keep together, beside the label or, when words are long, under it.
    const actions = document.createElement("div");
    actions.className = "actions";
    actions.append(...buttons);
    item.append(label, actions);
    list.append(item);
  }

  function exportRun(id, format, how) {
    const file = window.velora.exportRun(id, format);
    if (file.error) {
      console.warn("velora: export", id, format, file.error);
      window.alert(veloraTexts.text("PAGE_EXPORT_FAILED"));
      return;
    }
    (how === "share" ? share : download)(file.name, file.text);
  }

  // When and how long, in the app's language: the start in the phone's own time.
  function when(time) {
    const date = new Date(time);
    return isNaN(date) ? "" : new Intl.DateTimeFormat(veloraTexts.locale(), { dateStyle: "medium", timeStyle: "short" })
      .format(date);
  }

  function runDetail(run) {
    const metric = Module._velora_metric() === 1;
    const distance = veloraTexts.number(run.metres / (metric ? 1000 : 1609.344), 2);
    return [when(run.time), veloraTexts.text("PAGE_RUN_MINUTES", Math.round(run.seconds / 60)),
            veloraTexts.text(metric ? "PAGE_RUN_KM" : "PAGE_RUN_MI", distance)].filter(Boolean).join(" · ");
  }

  function render() {
    const t = veloraTexts.text;
    panel.replaceChildren();
    const close = button(t("CLOSE"), () => { history.replaceState(null, "", location.pathname + location.search); veloraRuns.close(); });
    close.className = "close";
    const heading = document.createElement("h1");
    heading.textContent = t("PAGE_RUNS");
    panel.append(close, heading);
    const runs = window.velora.runs().reverse();
    const list = document.createElement("ul");
    for (const run of runs) {
      const formats = run.route ? ["gpx", "tcx", "csv"] : ["tcx", "csv"];
      row(list, run.week ? t("PAGE_RUN_NAME", run.week, run.day) : run.name, runDetail(run), [
        ...formats.map((f) => button(f.toUpperCase(), () => exportRun(run.id, f, "download"))),
        button(t("PAGE_SHARE"), () => exportRun(run.id, run.route ? "gpx" : "tcx", "share")),
      ]);
    }
    if (!runs.length)
      row(list, t("PAGE_NO_RUNS"), "", []);
    panel.append(list);
    const outboxHeading = document.createElement("h1");
    outboxHeading.textContent = t("PAGE_OUTBOX");
    panel.append(outboxHeading);
    const outbox = document.createElement("ul");
    for (const file of outboxFiles())
      row(outbox, file.name, when(file.time),
          [button(t("PAGE_DOWNLOAD"), () => download(file.name.split("/").pop(), Module.FS.readFile(file.path)))]);
    if (!outbox.children.length)
      row(outbox, t("PAGE_NOTHING_POSTED"), "", []);
    panel.append(outbox);
  }

  // The words change with the app's language, while the panel shows too.
  veloraTexts.onChange(() => {
    if (panel && !panel.hidden)
      render();
  });

  return {
    open() {
      if (!panel) {
        panel = document.createElement("section");
        panel.id = "runs";
        document.body.append(panel);
      }
      render();
      panel.hidden = false;
    },
    close() {
      if (panel)
        panel.hidden = true;
    },
    outboxFiles,
    download,
  };
})();

window.velora.outbox = () => veloraRuns.outboxFiles().map((f) => f.name);
window.velora.openRuns = () => { location.hash = "#runs"; veloraRuns.open(); };
