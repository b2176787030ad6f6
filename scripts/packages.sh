#!/usr/bin/env bash
# The Debian packages that building, running and testing need, and the
# function that installs those missing. Sourced by ./run, ./test and the
# scripts, each of which installs only what it needs.

# A release build of the program, and what it needs at run time; gettext
# compiles the message catalogues.
quorvant_packages=(
  cmake g++ make pkg-config gettext
  qt6-base-dev libgl-dev libwebp-dev libxcb1-dev
  fonts-liberation fonts-dejavu-core
  qt6-wayland
)
# The benchmarks (scripts/bench, scripts/measure-cpu).
quorvant_bench_packages=(libbenchmark-dev)
# The browser edition: Emscripten builds it, gettext and Python turn the
# message catalogues into the page's scripts, Node.js serves it.
quorvant_web_packages=(
  cmake make emscripten gettext python3 nodejs
)
# The Debian package: debhelper builds it, lintian checks it; dpkg-buildpackage
# asks for build-essential as every package's implied build dependency.
quorvant_package_packages=(build-essential debhelper dpkg-dev lintian)
# A fresh Debian root to build and test in (scripts/check-fresh-install, and
# ./test's stage on the current Debian release).
quorvant_fresh_root_packages=(mmdebstrap git util-linux iproute2 ca-certificates)
# The desktop build's ctest suites: GoogleTest, the X server and tools that
# drive the real program, Qt's VNC platform (a window system with no display),
# weston, the desktop files' validators, and the accessibility bus with its
# Python client.
quorvant_ctest_packages=(
  libgtest-dev libgmock-dev "${quorvant_bench_packages[@]}"
  xvfb xauth xdotool wmctrl openbox imagemagick x11-utils qt6-qpa-plugins
  desktop-file-utils appstream man-db weston
  at-spi2-core python3-pyatspi dbus locales
)
# Everything ./test builds and runs, on top of a release build: the ctest
# suites, the sanitizers and the fuzzer (clang), the
# browser edition in Chromium, the Debian package and a fresh Debian root.
quorvant_test_packages=(
  "${quorvant_ctest_packages[@]}"
  clang libclang-rt-dev qt6-base-private-dev ccache
  "${quorvant_web_packages[@]}" chromium
  "${quorvant_package_packages[@]}" "${quorvant_fresh_root_packages[@]}"
)

quorvant_install_missing() {
  local missing=()
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  # sudo resets the environment, so the front end is set through env.
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
}

# Everything ./test needs, and npm where Node.js came without it (Debian's
# nodejs; other builds of Node.js bring their own).
quorvant_install_test_packages() {
  quorvant_install_missing "${quorvant_packages[@]}" "${quorvant_test_packages[@]}"
  command -v npm >/dev/null || quorvant_install_missing npm
}
