#!/usr/bin/env bash
# The browser tests: the built page (build-web/site) served on 127.0.0.1 and
# driven in Debian's headless chromium by playwright-core (pinned here; it
# downloads no browser). The desktop's pictures come from build/bin/velora.
set -euo pipefail
cd "$(dirname "$0")"
if [ ! -d node_modules/playwright-core ]; then
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --silent
fi
export VELORA_ROOT="$(cd ../.. && pwd)"
exec node --test --test-concurrency=1 cairo.test.mjs download.test.mjs browser.test.mjs tour.test.mjs phone.test.mjs music.test.mjs texts.test.mjs
