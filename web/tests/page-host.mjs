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
