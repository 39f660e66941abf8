#!/usr/bin/env bash
# Installs with apt-get whatever the build and the tests need and is missing.
# Runs as root, or through sudo otherwise. Installs nothing when all is there.
set -euo pipefail

packages=(
    g++ make cmake
    qt6-base-dev qt6-svg-dev
    libsqlite3-dev libicu-dev libfontconfig-dev sqlite3
    clang libclang-rt-14-dev
    fonts-dejavu-core fonts-liberation2
)

missing=()
for package in "${packages[@]}"; do
    status="$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)"
    if [[ "$status" != "install ok installed" ]]; then
        missing+=("$package")
    fi
done

if [[ ${#missing[@]} -eq 0 ]]; then
    exit 0
fi

as_root=()
if [[ "$(id -u)" -ne 0 ]]; then
    if ! command -v sudo >/dev/null 2>&1; then
        echo "setup: missing ${missing[*]}; run as root or install sudo" >&2
        exit 1
    fi
    as_root=(sudo)
fi

echo "setup: installing ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y --no-install-recommends "${missing[@]}"
