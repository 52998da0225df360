#!/usr/bin/env bash
# Installs every Debian package the game, its tests and benchmarks need.
# Does nothing when all of them are present already.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libepoxy-dev libgl1-mesa-dri libegl-mesa0 xvfb xauth
  libstb-dev libharfbuzz-dev libfreetype-dev libfribidi-dev
  fonts-noto-cjk fonts-dejavu-core
  libcurl4-openssl-dev nlohmann-json3-dev
  libsqlite3-dev sqlite3 libpq-dev postgresql
  libpugixml-dev libturbojpeg0-dev libenet-dev libboost-dev
  libgtest-dev libgmock-dev libbenchmark-dev wrk curl
  libavcodec-dev libavformat-dev libavutil-dev libswscale-dev libnotify-dev libnotify-bin
  libglib2.0-dev dbus-daemon
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
