#!/usr/bin/env bash
# Installs the Debian 12 packages the game needs to build, test and run, when any is missing.
# Idempotent: prints what it checks and installs only what is not there. Works as root or through sudo.
set -euo pipefail

PACKAGES=(
  build-essential clang cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-mixer-dev
  libepoxy-dev libegl-dev libgl-dev libgl1-mesa-dri libegl-mesa0
  libglm-dev libstb-dev fonts-dejavu-core fonts-symbola
  librecast-dev libbullet-dev
  libsqlite3-dev nlohmann-json3-dev libhowardhinnant-date-dev libtweeny-dev
  libspdlog-dev libfmt-dev libcli11-dev
  googletest libgtest-dev libbenchmark-dev
  libre2-dev libclang-rt-14-dev
  xvfb xauth clang-format
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "deps: all ${#PACKAGES[@]} packages are installed"
  exit 0
fi

echo "deps: installing ${#missing[@]} missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "deps: need root or sudo to install packages" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if ! "${SUDO[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; then
  echo "deps: refreshing the package lists and trying again"
  "${SUDO[@]}" apt-get update
  "${SUDO[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
echo "deps: done"
