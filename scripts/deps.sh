#!/usr/bin/env bash
# Installs the Debian packages the build and its checks need, when any is
# missing (clang for the precompiled headers that clang-tidy reads).
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev
          libbenchmark-dev clang-format clang-tidy clang fonts-liberation)
# The Debian package: CPack finds the shared objects with file and their
# dependencies with dpkg-shlibdeps (dpkg-dev); the packaging test lints it.
packages+=(dpkg-dev file lintian)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Run as root:"
  echo "  apt-get update && apt-get install -y ${missing[*]}"
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends "${missing[@]}"
