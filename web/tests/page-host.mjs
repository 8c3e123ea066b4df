// What the browser tests share: the built site served on 127.0.0.1, and Debian's
// chromium started headless for this closed network.
import { execFileSync } from "node:child_process";
import { existsSync, readFileSync } from "node:fs";
import { createServer } from "node:http";
import { join, extname } from "node:path";
import { chromium } from "playwright-core";

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".json": "application/json", ".webmanifest": "application/manifest+json", ".png": "image/png",
                ".wav": "audio/wav", ".data": "application/octet-stream" };

// Serves `site`, and each extra folder under its own prefix (e.g. "/desktop/");
// nothing outside them. Resolves to the server and its base address.
export async function servePage(site, extra = {}) {
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://x").pathname);
    let file = join(site, path === "/" ? "index.html" : path);
    let root = site;
    for (const [prefix, folder] of Object.entries(extra))
      if (path.startsWith(prefix)) {
        file = join(folder, path.slice(prefix.length));
        root = folder;
      }
    if (!file.startsWith(root) || !existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream" });
    response.end(readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { server, base: `http://127.0.0.1:${server.address().port}` };
}

function chromiumPath() {
  if (process.env.VELORA_CHROMIUM)
    return process.env.VELORA_CHROMIUM;
  return execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"]).toString().trim();
}

// Without the network flags chromium keeps trying hosts this machine cannot reach.
export function launchChromium(extraArgs = []) {
  return chromium.launch({
    executablePath: chromiumPath(),
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync", ...extraArgs],
  });
}

// Share of pixels that differ, and the largest difference in a channel, between
// a picture of the page's and the one at desktopUrl. The page's is a shot's name
// (a string), PNG bytes, or null for its canvas. With `diff`, also a PNG (bytes)
// of the differing pixels in red over a faded copy of the desktop's.
export async function comparePictures(page, webPng, desktopUrl, diff = false) {
  const result = await page.evaluate(async ([webPicture, url, withDiff]) => {
    const webBytes = typeof webPicture === "string" ? window.velora.shot(webPicture) : webPicture;
    const pixels = async (blob) => {
      const bitmap = await createImageBitmap(blob);
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext("2d");
      context.drawImage(bitmap, 0, 0);
      return context.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const screen = document.getElementById("screen");
    const web = webBytes ? await pixels(new Blob([new Uint8Array(webBytes)], { type: "image/png" }))
      : screen.getContext("2d").getImageData(0, 0, screen.width, screen.height);
    const desk = await pixels(await (await fetch(url)).blob());
    if (web.width !== desk.width || web.height !== desk.height)
      return { sizes: [web.width, web.height, desk.width, desk.height] };
    const marked = withDiff ? new ImageData(desk.width, desk.height) : null;
    let differing = 0;
    let largest = 0;
    for (let i = 0; i < web.data.length; i += 4) {
      let any = false;
      for (let c = 0; c < 4; ++c) {
        const d = Math.abs(web.data[i + c] - desk.data[i + c]);
        largest = Math.max(largest, d);
        any ||= d > 0;
      }
      differing += any ? 1 : 0;
      if (marked) {
        const grey = (desk.data[i] + desk.data[i + 1] + desk.data[i + 2]) / 3;
        marked.data.set(any ? [255, 0, 0, 255] : [grey, grey, grey, 80], i);
      }
    }
    let diffPng = null;
    if (marked) {
      const canvas = new OffscreenCanvas(desk.width, desk.height);
      canvas.getContext("2d").putImageData(marked, 0, 0);
      diffPng = Array.from(new Uint8Array(await (await canvas.convertToBlob({ type: "image/png" })).arrayBuffer()));
    }
    return { share: differing / (web.width * web.height), largest, diffPng };
  }, [webPng, desktopUrl, diff]);
  if (result.diffPng)
    result.diffPng = Buffer.from(result.diffPng);
  return result;
}

// Within the browser tests' bounds: at most 1 % of pixels differ, by at most 8
// levels in any channel.
export function alike(result) {
  return result.sizes === undefined && result.share <= 0.01 && result.largest <= 8;
}
