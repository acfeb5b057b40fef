#!/usr/bin/env bash
# Installs the Debian packages named as arguments that are not installed yet, as root or through
# sudo; does nothing when all are there. Run (not sourced) by run.sh, test.sh, web.sh and the test
# scripts, each naming what it needs:
#   tools/ensure-packages.sh cmake libsdl2-dev ...
set -euo pipefail

missing=()
for package in "$@"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "These packages are missing and I am not root (and there is no sudo): ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
