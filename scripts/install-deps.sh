#!/usr/bin/env bash
# Installs the Debian packages the build needs, and only when one is missing,
# so a machine that has them all never touches the network.
set -euo pipefail

packages=(
  build-essential
  cmake
  ninja-build
  # The linker every build uses (CMakeLists.txt says why not GNU ld).
  mold
  zlib1g-dev
  # Update archives: signatures (libcrypto) and the downloader (libcurl).
  libssl-dev
  libcurl4-openssl-dev
  libgtest-dev
  # make bench: Google Benchmark.
  libbenchmark-dev
  # The sanitizer build and the fuzz targets: clang 14 and its runtimes
  # (AddressSanitizer, UndefinedBehaviorSanitizer, libFuzzer).
  clang-14
  libclang-rt-14-dev
  # The windows: Qt 6 Widgets (uic and moc come with the dev tools).
  qt6-base-dev
  qt6-base-dev-tools
  # Printing: the fonts that stand in for the Windows ones, PDF checks, and a
  # private CUPS scheduler for the print tests.
  fonts-liberation
  poppler-utils
  cups-daemon
  cups-client
  libcups2-dev
  # Looking at the real windows: a virtual X server, key presses, screenshots.
  xvfb
  xauth
  xdotool
  imagemagick
  # Mail: the draft goes to the desktop's mail program through xdg-email.
  xdg-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
