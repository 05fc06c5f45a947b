#!/usr/bin/env bash
# Installs every package the project needs on Debian 12, then configures and builds.
# Usage: scripts/setup.sh [build-dir] [extra cmake args...]
#   SAGA_JOBS: parallel compile jobs (default: the number of processors).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
shift || true
packages=(build-essential cmake pkg-config libcjson-dev libcurl4-openssl-dev zlib1g-dev libminizip-dev
  libsdl2-dev xvfb libxtst-dev
  libtinyxml2-dev libgtest-dev libgmock-dev default-jdk-headless libcpp-httplib-dev libcairo2-dev
  fonts-wqy-microhei libjpeg62-turbo-dev libpng-dev zip libbenchmark-dev libsimdjson-dev
  clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
cmake -S "$here" -B "$build" "$@" >/dev/null
cmake --build "$build" -j"${SAGA_JOBS:-$(nproc)}"
