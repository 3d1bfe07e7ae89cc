#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12, once: a
# second run finds everything present and installs nothing.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  fonts-dejavu-core
  xvfb xdotool x11-utils
  openbox            # a real window manager for the one test of minimising and restoring (tests/realwindow/minimise.sh)
  clang libclang-rt-14-dev
  ccache             # keeps compiled objects between runs of the build commands
  mold               # a linker made for speed: the test build links over a hundred programs
  # The install test (tests/install) checks the installed files with the
  # desktop's own tools and builds the Debian package:
  desktop-file-utils # desktop-file-validate; update-desktop-database registers the file types
  appstream          # appstreamcli validate for the AppStream metainfo
  shared-mime-info   # update-mime-database registers .dlg and .vwd
  libxml2-utils      # xmllint reads the metainfo, the file types and the SVG icon
  mandoc             # mandoc -T lint checks the manual page
  groff-base         # groff renders the manual page, as man does
  dpkg-dev           # dpkg-shlibdeps, which cpack -G DEB asks for the package's dependencies
  file               # cpack -G DEB finds the programs for dpkg-shlibdeps with it; the test reads icon sizes
  lintian            # Debian's own check of the package: no copyright file, no changelog and the like
  # The accessibility test reads the program's tree as a screen reader does,
  # over the AT-SPI bus in a D-Bus session of its own:
  at-spi2-core       # the AT-SPI bus launcher and registry
  dbus-x11           # dbus-launch, and a session bus for the X display
  python3-pyatspi    # the screen readers' Python client of that bus
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
