#!/usr/bin/env bash
# Installs the built program as a user and a packager would, and checks the
# result with the desktop's own validators:
#  1. a staged install (DESTDIR) holds exactly the files a user needs, and
#     each passes its validator;
#  2. an install straight into a prefix registers .dlg and .vwd, so the file
#     manager offers the designer for them;
#  3. the Debian package holds the same files, its dependencies are the
#     Qt 6 libraries the program links, and lintian finds no error in it;
#  4. installed and packaged, the program exports with QtCore alone, never
#     loading QtGui or QtWidgets, and its windows (a library of their own in
#     the private library folder) start under an X server.
# Usage: install-test.sh BUILD_DIR VERSION PRIVATE_LIBDIR
# PRIVATE_LIBDIR is the program's private library folder below the prefix.
set -euo pipefail
build="$1"
version="$2"
privateLib="$3"
here="$(cd "$(dirname "$0")" && pwd)"
app=org.vantrel.WindowDesigner
dialogType=application/x-vantrel-dialog
designType=application/x-vantrel-design
iconSides=(16 22 24 32 48 64 128 256)

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
ok() { echo "ok: $*"; }

# silent WHAT CMD...: CMD must succeed and print nothing, as the validators do
# on a clean file.
silent() {
  local what="$1" out
  shift
  out="$("$@" 2>&1)" || fail "$what: $out"
  [ -z "$out" ] || fail "$what: $out"
  ok "$what"
}

# expect_eq ACTUAL EXPECTED WHAT
expect_eq() {
  [ "$1" == "$2" ] || fail "$3: expected '$2', got '$1'"
  ok "$3"
}

# The files a user needs, relative to the prefix.
needed_files() {
  echo "bin/vantrel-designer"
  echo "$privateLib/vantrel-designer-windows.so"
  echo "share/applications/$app.desktop"
  for side in "${iconSides[@]}"; do
    echo "share/icons/hicolor/${side}x${side}/apps/$app.png"
  done
  echo "share/icons/hicolor/scalable/apps/$app.svg"
  echo "share/doc/vantrel-designer/changelog.gz"
  echo "share/doc/vantrel-designer/copyright"
  echo "share/man/man1/vantrel-designer.1.gz"
  echo "share/metainfo/$app.metainfo.xml"
  echo "share/mime/packages/$app.xml"
}

# files_under DIR: every file below DIR, relative to it, sorted.
files_under() { (cd "$1" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort); }

# desktop_key KEY: the value of KEY in the installed desktop entry.
desktop_key() { sed -n "s/^$1=//p" "$root/share/applications/$app.desktop"; }

# xpath FILE EXPR: the text xmllint finds, one line each; namespaces are
# ignored through local-name().
xpath() { xmllint --xpath "$2" "$1" | sed 's/^ *//'; }

echo "== staged install"
DESTDIR="$work/stage" cmake --install "$build" --prefix /usr/local >/dev/null
root="$work/stage/usr/local"
expect_eq "$(files_under "$work/stage")" "$(needed_files | sed 's|^|usr/local/|' | LC_ALL=C sort)" \
  "exactly the needed files are installed, under the prefix, and no caches are made in a staged install"

program="$root/bin/vantrel-designer"
[ -x "$program" ] || fail "the program is not executable"
if ldd "$program" | grep -q "not found"; then
  fail "the installed program misses libraries: $(ldd "$program" | grep "not found")"
fi
if ldd "$root/$privateLib/vantrel-designer-windows.so" | grep -q "not found"; then
  fail "the installed windows library misses libraries: $(ldd "$root/$privateLib/vantrel-designer-windows.so" | grep "not found")"
fi
ok "the installed program finds all its libraries"

# qt_libraries_loaded PROGRAM ARGS...: the QtGui and QtWidgets libraries the
# dynamic loader opens for one run of PROGRAM without a display, one a line;
# the run must end with status 0.
qt_libraries_loaded() {
  local log="$work/ld-debug" status=0
  (cd "$work" && env -u DISPLAY -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY LD_DEBUG=files LD_DEBUG_OUTPUT="$log" \
    "$@" >/dev/null) || status=$?
  [ "$status" == 0 ] || fail "$* ended with status $status"
  cat "$log".* | sed -n 's/.*file=\([^ ]*libQt6\(Gui\|Widgets\)[^ ]*\).*/\1/p' | sort -u
  rm -f "$log".*
}

# check_command_line_alone ROOT: the program under ROOT names QtCore and no
# other Qt library, and its command line of options loads neither QtGui nor
# QtWidgets.
check_command_line_alone() {
  local program="$1/bin/vantrel-designer"
  expect_eq "$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(libQt6[A-Za-z]*\)\..*/\1/p')" "libQt6Core" \
    "the program links QtCore and no other Qt library"
  printf '%s\r\n' "Begin Form" "  Name = D" "  Text = Alone" "  Left = 1500" "  Top = 1500" "  Width = 4500" \
    "  Height = 3000" "End" "Begin Button" "  Name = B" "  Text = OK" "  Left = 100" "  Top = 100" \
    "  Width = 1200" "  Height = 400" "End" >"$work/alone.dlg"
  rm -f "$work/alone.xml"
  expect_eq "$(qt_libraries_loaded "$program" --export alone.xml --caption Alone --window-id A alone.dlg)" "" \
    "--export loads neither QtGui nor QtWidgets"
  [ -s "$work/alone.xml" ] || fail "--export wrote no document"
  expect_eq "$(qt_libraries_loaded "$program" --version)" "" "--version loads neither QtGui nor QtWidgets"
  expect_eq "$(qt_libraries_loaded "$program" --help)" "" "--help loads neither QtGui nor QtWidgets"
}

# check_windows_start ROOT: the program under ROOT shows both its windows in
# a real X server, its windows library found in the private library folder.
check_windows_start() {
  bash "$here/../realwindow/with-xvfb.sh" bash -c '
    source "$1/lib.sh"
    "$2" & pid=$!
    trap "kill $pid 2>/dev/null || true" EXIT
    wait_window "Vantrel Window Designer" >/dev/null && wait_window "New Dialog" >/dev/null' \
    check "$here/../realwindow" "$1/bin/vantrel-designer" || fail "the windows of $1/bin/vantrel-designer do not start"
  ok "the installed windows start"
}

echo "== command line and windows of the installed program"
check_command_line_alone "$root"
check_windows_start "$root"

echo "== desktop entry"
silent "desktop-file-validate passes" desktop-file-validate "$root/share/applications/$app.desktop"
expect_eq "$(desktop_key Exec)" "vantrel-designer %f" "Exec starts the installed program with the opened file"
expect_eq "$(desktop_key Icon)" "$app" "the entry names the installed icon"
expect_eq "$(desktop_key MimeType)" "$dialogType;$designType;" "the entry opens both file types"

echo "== AppStream metainfo"
metainfo="$root/share/metainfo/$app.metainfo.xml"
silent "metainfo is well-formed XML" xmllint --noout "$metainfo"
out="$(appstreamcli validate --no-net --strict "$metainfo" 2>&1)" || fail "appstreamcli validate: $out"
ok "appstreamcli validate --no-net passes"
# The tree check also finds the desktop entry the metainfo launches.
out="$(appstreamcli validate-tree --no-net --strict "$root" 2>&1)" || fail "appstreamcli validate-tree: $out"
ok "appstreamcli validate-tree --no-net passes on the installed tree"
expect_eq "$(xpath "$metainfo" 'string(/component/id)')" "$app" "metainfo id"
expect_eq "$(xpath "$metainfo" 'string(/component/launchable)')" "$app.desktop" "metainfo launches the desktop entry"
expect_eq "$(xpath "$metainfo" 'string(/component/releases/release[1]/@version)')" "$version" \
  "the newest release is the program's version"
expect_eq "$(xpath "$metainfo" '/component/provides/mediatype/text()')" "$(printf '%s\n' $dialogType $designType)" \
  "metainfo provides both file types"
expect_eq "$(xpath "$metainfo" 'string(/component/project_license)')" "MIT" "metainfo names the MIT licence"

echo "== copyright and changelog"
doc="$root/share/doc/vantrel-designer"
expect_eq "$(head -n 1 "$doc/copyright")" \
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
  "the copyright file is in Debian's machine-readable format"
grep -q "^Copyright: 2026 The Vantrel Window Designer developers$" "$doc/copyright" ||
  fail "the copyright file does not name the holders"
# Debian's name for the MIT licence is Expat; the text is the one in LICENSE.
expect_eq "$(sed -n 's/^License: //p' "$doc/copyright" | sort -u)" "Expat" "the copyright file gives the MIT (Expat) licence"
for line in "Permission is hereby granted, free of charge" "THE SOFTWARE IS PROVIDED \"AS IS\""; do
  grep -q "$line" "$doc/copyright" || fail "the copyright file lacks the licence text: $line"
  grep -q "$line" "$(dirname "$0")/../../LICENSE" || fail "LICENSE lacks the licence text: $line"
done
ok "the copyright file and LICENSE hold the licence text"
gzip -dc "$doc/changelog.gz" >"$work/changelog"
expect_eq "$(dpkg-parsechangelog -l "$work/changelog" -S Source) $(dpkg-parsechangelog -l "$work/changelog" -S Version)" \
  "vantrel-designer $version" "the changelog's newest entry is this package's version"

echo "== file types"
mimeXml="$root/share/mime/packages/$app.xml"
silent "the MIME package is well-formed XML" xmllint --noout "$mimeXml"
expect_eq "$(xpath "$mimeXml" '//*[local-name()="mime-type"]/@type' | sed 's/^type="\(.*\)"$/\1/')" \
  "$(printf '%s\n' $dialogType $designType)" "the MIME package declares both types"

echo "== manual page"
page="$work/vantrel-designer.1"
gzip -dc "$root/share/man/man1/vantrel-designer.1.gz" >"$page"
silent "mandoc -T lint finds nothing" mandoc -T lint -W warning "$page"
silent "groff renders it without a warning" groff -man -Tutf8 -ww -z "$page"
grep -q "^\.TH VANTREL-DESIGNER 1 .*\"Vantrel Window Designer $version\"" "$page" ||
  fail "the page's title line does not name version $version"
ok "the page's title line names version $version"
text="$(mandoc -T ascii "$page" | sed "s/.\x08//g")"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" FILES; do
  grep -q "^$section\$" <<<"$text" || fail "the page has no $section section"
done
ok "the page has its sections"
for option in "--export out" "--caption text" "--window-id text" "--help" "--version"; do
  grep -Eq "^ {7}$option\$|^ {7}$option " <<<"$text" || fail "the page does not describe $option"
done
ok "the page describes every option"
grep -q "Vantrel Window Designer $version" <<<"$text" || fail "the page does not give --version's text"
for status in 0 1 2 3; do
  grep -Eq "^ {7}$status +[A-Za-z]" <<<"$text" || fail "the page does not describe exit status $status"
done
ok "the page describes every exit status"

echo "== icons"
for side in "${iconSides[@]}"; do
  expect_eq "$(file -b "$root/share/icons/hicolor/${side}x${side}/apps/$app.png" | cut -d, -f1-2)" \
    "PNG image data, $side x $side" "the ${side}-pixel icon is a PNG of that size"
done
svg="$root/share/icons/hicolor/scalable/apps/$app.svg"
silent "the scalable icon is well-formed XML" xmllint --noout "$svg"
expect_eq "$(xpath "$svg" 'local-name(/*)')" "svg" "the scalable icon is an SVG picture"

echo "== install into a prefix"
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null 2>&1
globType() { awk -F: -v glob="$1" '$3 == glob { print $2 }' "$prefix/share/mime/globs2"; }
expect_eq "$(globType '*.dlg')" "$dialogType" ".dlg files are dialog descriptions"
expect_eq "$(globType '*.vwd')" "$designType" ".vwd files are designs"
for type in $dialogType $designType; do
  grep -qx "$type=$app.desktop;" "$prefix/share/applications/mimeinfo.cache" ||
    fail "the desktop does not offer the designer for $type"
done
ok "the desktop offers the designer for both types"

echo "== Debian package"
(cd "$build" && cpack -G DEB -B "$work/deb" >/dev/null)
deb="$work/deb/vantrel-designer_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "cpack made no $(basename "$deb"): $(ls "$work/deb")"
ok "cpack made $(basename "$deb")"
expect_eq "$(dpkg-deb -f "$deb" Package)" "vantrel-designer" "package name"
expect_eq "$(dpkg-deb -f "$deb" Version)" "$version" "package version"
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "the package has no maintainer"
[ -n "$(dpkg-deb -f "$deb" Description)" ] || fail "the package has no description"
ok "the package has a maintainer and a description"
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
for lib in libqt6core6 libqt6gui6 libqt6widgets6; do
  grep -Eq "(^|, )$lib \(>= [0-9.]+\)(,|$)" <<<"$depends" || fail "Depends does not name $lib with its version"
done
ok "Depends names the Qt 6 libraries with the versions dpkg-shlibdeps found"

contents="$(dpkg-deb -c "$deb")"
expect_eq "$(awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' <<<"$contents" | LC_ALL=C sort)" \
  "$(needed_files | sed 's|^|usr/|' | LC_ALL=C sort)" "the package holds the needed files under /usr"
expect_eq "$(awk '{ print $2 }' <<<"$contents" | sort -u)" "root/root" "root owns every packaged file"
expect_eq "$(awk '$6 == "./usr/bin/vantrel-designer" { print $1 }' <<<"$contents")" "-rwxr-xr-x" \
  "the packaged program is executable"
dpkg-deb -x "$deb" "$work/unpacked"
file -b "$work/unpacked/usr/bin/vantrel-designer" | grep -q ", stripped" || fail "the packaged program is not stripped"
ok "the packaged program is stripped"
expect_eq "$(awk -v lib="./usr/$privateLib/vantrel-designer-windows.so" '$6 == lib { print $1 }' <<<"$contents")" \
  "-rw-r--r--" "the packaged windows library is readable and not executable"
file -b "$work/unpacked/usr/$privateLib/vantrel-designer-windows.so" | grep -q ", stripped" ||
  fail "the packaged windows library is not stripped"
ok "the packaged windows library is stripped"
check_command_line_alone "$work/unpacked/usr"
check_windows_start "$work/unpacked/usr"

# Debian's own check of a package; its errors (E:) are what keeps a package
# out of Debian. Warnings and notes are shown, not failed on.
out="$(lintian --fail-on none "$deb" 2>&1 | grep -v '^running with root privileges')" || true
[ -z "$out" ] || echo "$out"
if grep -q '^E: ' <<<"$out"; then
  fail "lintian finds errors in the package: $(grep '^E: ' <<<"$out")"
fi
ok "lintian finds no error in the package"
