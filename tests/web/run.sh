#!/usr/bin/env bash
# Builds the web page and tests it: the folder store, the key list and the server under
# Node.js, then the whole page in headless Chromium (Debian's), driven by playwright-core. Exits
# non-zero on any failure.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
top="$(cd "$here/../.." && pwd)"

"$top/tools/ensure-packages.sh" chromium
command -v npm >/dev/null 2>&1 || "$top/tools/ensure-packages.sh" npm

"$top/web.sh" --build-only

cd "$here"
if [ ! -d node_modules/playwright-core ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund --loglevel=error
fi
node --test folder.test.js key_table.test.js serve.test.js bridge.test.js input.test.js file_bar.test.js bundle.test.js folder_lock.test.js
node e2e.js "$top/build-web"
node sheets.js "$top/build-web"
node set_page.js "$top/build-web"
# Needs root: its full-storage case puts the browser's profile on a small file system of its own.
node real_work.js "$top/build-web"
