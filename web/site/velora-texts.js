// The page's own words (the runs panel, the music bar, the keyboard box) in the
// app's language: each text comes from the app's text files by its key, through
// the program, and is kept until the app's texts change (another language); then
// every part of the page that shows words draws them again. Numbers and dates
// follow the same language, with the phone's region where it speaks it.
"use strict";

const veloraTexts = (() => {
  const cache = new Map();
  const listeners = [];
  let revision = -1;
  let language = "en";

  const started = () => typeof Module._velora_text_revision === "function" && !document.getElementById("status");

  // "de-AT" when the phone is set to Austrian German and the app speaks German.
  function locale() {
    const phone = (navigator.languages || [navigator.language]).find((l) => l && l.split("-")[0] === language);
    return phone || language;
  }

  // Reads the words again when the app's texts changed; true when they did.
  function check() {
    if (!started())
      return false;
    const now = Module._velora_text_revision();
    if (now === revision)
      return false;
    revision = now;
    cache.clear();
    language = Module.ccall("velora_text_language", "string", [], []);
    document.documentElement.lang = language;
    for (const listener of listeners)
      listener();
    return true;
  }

  function raw(key) {
    if (!cache.has(key)) {
      if (!started())
        return key;
      check();
      cache.set(key, Module.ccall("velora_text", "string", ["string"], [key]));
    }
    return cache.get(key);
  }

  function number(value, digits = 0) {
    return new Intl.NumberFormat(locale(), { minimumFractionDigits: digits, maximumFractionDigits: digits }).format(value);
  }

  // %d and %s in order, as the texts of the screens are written; numbers in the
  // language's own digits and separators.
  function format(text, args) {
    let i = 0;
    return text.replace(/%[ds]/g, () => {
      const value = args[i++];
      return typeof value === "number" ? number(value) : String(value ?? "");
    });
  }

  // A counted text: its key for the language's plural form of `count` ("_ONE",
  // "_FEW", "_MANY", "_OTHER"), `count` being its first argument.
  function counted(key, count, ...args) {
    const form = new Intl.PluralRules(locale()).select(count).toUpperCase();
    const name = ["ONE", "FEW", "MANY"].includes(form) ? key + "_" + form : key + "_OTHER";
    return format(raw(name), [count, ...args]);
  }

  return {
    text: (key, ...args) => format(raw(key), args),
    counted,
    number,
    locale,
    check,
    // Called at once and again whenever the words change.
    onChange(listener) {
      listeners.push(listener);
      if (started())
        listener();
    },
    // The phone's language changed: the app takes it unless the address fixes one.
    // The CJK face comes first, or the screens' new words would have no letters.
    async phoneLanguageChanged() {
      if (veloraPage.params.get("lang") || !started())
        return;
      const wanted = navigator.language || "en";
      await veloraPage.loadLanguageFiles(wanted.slice(0, 2));
      if (Module.ccall("velora_set_language", "number", ["string"], [wanted]) === 1)
        check();
    },
  };
})();

(() => {
  const pageStarted = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = () => {
    pageStarted();
    veloraTexts.check();
    // The app's language may change after start (its delegate sets it at launch).
    setInterval(veloraTexts.check, 500);
    window.addEventListener("languagechange", () => veloraTexts.phoneLanguageChanged());
  };
})();

window.velora.text = (key, ...args) => veloraTexts.text(key, ...args);
window.velora.language = () => Module.ccall("velora_text_language", "string", [], []);
