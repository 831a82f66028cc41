#!/bin/sh
# Installs what building and testing Mivora needs on Debian, where it is missing,
# and the Japanese locale under which Wine uses code page 932.
set -eu

packages="cmake make g++ g++-mingw-w64-x86-64-posix wine wine64 xvfb xauth x11-apps
  imagemagick locales fonts-ipafont-gothic fonts-ipafont-mincho fonts-dejavu-core
  fonts-noto-core fonts-noto-cjk python3 python3-fonttools fonts-wine googletest clang-format"

as_root=""
if [ "$(id -u)" -ne 0 ]; then as_root=sudo; fi

missing=""
for package in $packages; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing="$missing $package"
  fi
done
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  $as_root apt-get update
  # shellcheck disable=SC2086  # one word per package
  $as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
fi

if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
  if grep -q '^# *ja_JP.UTF-8 UTF-8' /etc/locale.gen; then
    $as_root sed -i 's/^# *ja_JP.UTF-8 UTF-8/ja_JP.UTF-8 UTF-8/' /etc/locale.gen
  elif ! grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen; then
    echo 'ja_JP.UTF-8 UTF-8' | $as_root tee -a /etc/locale.gen >/dev/null
  fi
  $as_root locale-gen
fi
