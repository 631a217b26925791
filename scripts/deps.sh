#!/usr/bin/env bash
# Installs the Debian packages the build and its checks need, when any is
# missing (clang for the precompiled headers that clang-tidy reads).
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev
          libbenchmark-dev clang-format clang-tidy clang fonts-liberation)
# The Debian package: CPack finds the shared objects with file and their
# dependencies with dpkg-shlibdeps (dpkg-dev); the packaging test lints it.
packages+=(dpkg-dev file lintian)
# The reference host's real DMX: libola to build against, olad for the tests.
packages+=(ola libola-dev)
# A real X server for the tests that run the host on a display; ip for the
# test that joins two network namespaces of its own (sACN between olads).
packages+=(xvfb iproute2)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  # Not the plain apt-get line: this script keeps the system's olad from
  # starting when it installs ola (below).
  echo "Missing packages: ${missing[*]}"
  echo "Run this script as root to install them: sudo $0"
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update
# The ola package would start the system's olad at once and at every boot,
# with every network plugin on: it would send on the machine's networks. The
# tests start daemons of their own, so the system's stays off, and starting
# it is left to whoever wants it (update-rc.d olad enable).
installing_ola=false
for p in "${missing[@]}"; do [ "$p" = ola ] && installing_ola=true; done
policy=/usr/sbin/policy-rc.d
if $installing_ola && [ ! -e "$policy" ]; then
  # The guard goes again however this script ends: done, failed, or apt
  # stopped by a signal (the trap on INT and TERM ends the script, which
  # runs the one on EXIT).
  trap 'rm -f "$policy"' EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  printf '#!/bin/sh\nexit 101\n' > "$policy"
  chmod 755 "$policy"
fi
apt-get install -y --no-install-recommends "${missing[@]}"
if $installing_ola; then update-rc.d olad disable >/dev/null 2>&1 || true; fi
