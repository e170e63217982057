#!/usr/bin/env bash
# Installs every Debian package the suite builds, runs and tests with; with "package", also what
# builds and checks the Debian package (./run package).
# Safe to run again: it asks apt only for what is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev qt6-multimedia-dev
  libzip-dev libsodium-dev openssl
  googletest libgtest-dev libgmock-dev
  fonts-liberation
  xvfb xauth poppler-utils
  locales
  clang libclang-rt-dev
  desktop-file-utils shared-mime-info xdg-utils libfile-mimeinfo-perl
)
if [ "${1:-}" = package ]; then
  packages+=(dpkg-dev file lintian)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
