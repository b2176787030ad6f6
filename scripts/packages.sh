#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, where
# they are missing. Sourced by ./run and ./test.

quorvant_packages=(
  cmake g++ make pkg-config
  qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fonts-dejavu-core
  qt6-wayland
)
# The browser edition: Emscripten builds it, Node.js serves it.
quorvant_web_packages=(
  cmake make emscripten nodejs
)
quorvant_test_packages=(
  xvfb xauth xdotool wmctrl openbox imagemagick x11-utils
  desktop-file-utils appstream man-db weston
  clang libclang-rt-dev qt6-base-private-dev
  at-spi2-core python3-pyatspi dbus
  "${quorvant_web_packages[@]}" chromium
)

quorvant_install_missing() {
  local missing=()
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
}
