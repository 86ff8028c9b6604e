#!/usr/bin/env bash
# Checks of the installed LIRAVO, one step per ctest test:
#   check_install.sh STEP BUILD_DIR STAGE PREFIX
# Stage installs BUILD_DIR into STAGE (DESTDIR) under PREFIX; the other steps check what
# it put there. Every step prints what it found wrong and ends non-zero.
set -euo pipefail

step="$1"
build="$2"
stage="$3"
prefix="$4"
root="$stage$prefix"
appId=org.liravo.liravo
programs=(liravo liravo-read liravo-convert)
sources=$(cd "$(dirname "$0")/../.." && pwd)

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

need() {
  command -v "$1" >/dev/null || fail "$1 is missing (Debian package $2; scripts/setup installs it)"
}

# A folder of its own for each run, away from the build and the install.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

stage() {
  rm -rf "$stage"
  DESTDIR="$stage" cmake --install "$build" --prefix "$prefix" >/dev/null
}

# Exactly these files, nothing from the build or the tests, and no path back into the build.
# The manual pages are there when the build made them (LIRAVO_MANUALS=1).
tree() {
  local expected actual pages=()
  [ "${LIRAVO_MANUALS:-1}" = 1 ] &&
    pages=(share/man/man1/liravo-convert.1.gz share/man/man1/liravo-read.1.gz share/man/man1/liravo.1.gz)
  expected=$(printf '%s\n' \
    bin/liravo bin/liravo-convert bin/liravo-read \
    share/applications/$appId.desktop \
    share/icons/hicolor/scalable/apps/$appId.svg \
    share/doc/liravo/LICENSE \
    share/liravo/orca/liravo.py \
    share/liravo/papago.chr \
    "${pages[@]}" \
    share/metainfo/$appId.metainfo.xml | sort)
  actual=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort)
  [ "$actual" = "$expected" ] || fail "installed files differ from the expected ones:
$(diff <(echo "$expected") <(echo "$actual") || true)"
  for p in "${programs[@]}"; do
    [ -x "$root/bin/$p" ] || fail "bin/$p is not executable"
    if readelf -d "$root/bin/$p" | grep -E 'RPATH|RUNPATH' | grep -qF "$build"; then
      fail "bin/$p still looks for libraries in the build folder"
    fi
  done
}

desktopEntry() {
  need desktop-file-validate desktop-file-utils
  local entry="$root/share/applications/$appId.desktop" report
  report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
  [ -z "$report" ] || fail "desktop-file-validate warns: $report"
  grep -qx 'Exec=liravo %f' "$entry" || fail "the entry does not start liravo with the file"
  grep -qx 'MimeType=text/plain;' "$entry" || fail "the entry does not open text files"
  grep -q '^Name\[ja\]=' "$entry" || fail "the entry has no Japanese name"
  local icon
  icon=$(sed -n 's/^Icon=//p' "$entry")
  [ -f "$root/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "the entry's icon $icon is not installed"
}

# The tree check also ties the metainfo to its menu entry; it runs on a staged install only,
# since on the system it would judge every other package's files too.
metainfo() {
  need appstreamcli appstream
  local file="$root/share/metainfo/$appId.metainfo.xml" report
  report=$(appstreamcli validate --no-net --no-color "$file" 2>&1) || fail "appstreamcli: $report"
  if [ -n "$stage" ]; then
    report=$(appstreamcli validate-tree --no-net --no-color "$root" 2>&1) || fail "appstreamcli: $report"
  fi
  grep -qF "<id>$appId</id>" "$file" || fail "the component is not called $appId"
  grep -qF "<project_license>GPL-3.0-or-later</project_license>" "$file" || fail "the metainfo names no licence"
}

# LIRAVO is under the GPL, version 3 or later: the licence's text beside a plain install,
# and a Debian copyright file that points to Debian's copy of the same text, which the
# package leaves out of its own folder. Every program says so in its --version.
licence() {
  local text="$sources/LICENSE" common=/usr/share/common-licenses/GPL-3 copyright p version
  grep -q "GNU GENERAL PUBLIC LICENSE" "$text" && grep -q "Version 3, 29 June 2007" "$text" ||
    fail "LICENSE is not the GPL, version 3"
  if [ -f "$common" ]; then
    cmp -s "$text" "$common" || fail "LICENSE differs from $common"
  fi
  if [ -n "$stage" ]; then
    cmp -s "$text" "$root/share/doc/liravo/LICENSE" || fail "share/doc/liravo/LICENSE is not LICENSE"
    DESTDIR="$work/deb" cmake --install "$build" --prefix "$prefix" --component deb >/dev/null
    copyright="$work/deb$prefix/share/doc/liravo/copyright"
  else
    [ ! -e "$root/share/doc/liravo/LICENSE" ] || fail "the package holds the licence's text twice"
    copyright="$root/share/doc/liravo/copyright"
  fi
  [ -f "$copyright" ] || fail "no copyright file for the package"
  grep -qx "License: GPL-3+" "$copyright" || fail "the copyright file does not name the GPL, version 3 or later"
  grep -qF '"/usr/share/common-licenses/GPL-3"' "$copyright" || fail "the copyright file does not point to $common"
  for p in "${programs[@]}"; do
    version=$(QT_QPA_PLATFORM=offscreen "$root/bin/$p" --version 2>&1)
    grep -qF "GPL-3.0-or-later" <<<"$version" || fail "$p --version names no licence: $version"
  done
}

# Each page renders without a complaint from man, is named after its program, carries
# every option the program's --help lists and says "~" for the home folder.
manuals() {
  need man man-db
  local p page text warnings option
  for p in "${programs[@]}"; do
    page="$root/share/man/man1/$p.1.gz"
    [ -f "$page" ] || fail "no manual page for $p"
    # groff breaks lines at blanks only, so a Japanese sentence longer than the line
    # draws "can't break line" and "cannot adjust line": the page still reads whole.
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null \
               | grep -v -e "can't break line" -e "cannot adjust line") || true
    [ -z "$warnings" ] || fail "man warns about $p.1: $warnings"
    text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$page" 2>/dev/null | sed 's/.\x08//g')
    grep -q "^ *$p - " <<<"$text" || fail "$p.1 has no NAME line for $p"
    if [ -n "${HOME:-}" ] && [ "$HOME" != / ] && grep -qF "$HOME/" <<<"$text"; then
      fail "$p.1 names the home folder of whoever built it ($HOME)"
    fi
    for option in $(QT_QPA_PLATFORM=offscreen "$root/bin/$p" --help 2>&1 | grep -oE -- '--[a-zA-Z][a-zA-Z-]*' | sort -u); do
      grep -qF -- "$option" <<<"$text" || fail "$p.1 does not mention $option"
    done
  done
}

# The installed program finds its character under share/liravo, whatever the folder it is
# started from, and speaks into a WAV file there.
readsFromAnotherFolder() {
  local dir="$work"
  (cd "$dir" && "$root/bin/liravo-read" --say "saluu'ton" --id 1040 --wav out.wav) ||
    fail "liravo-read ended with an error"
  [ -f "$dir/out.wav" ] || fail "no out.wav"
  [ "$(head -c 4 "$dir/out.wav")" = RIFF ] || fail "out.wav is not a WAV file"
  # Half a second of 16-bit mono at 22,050 Hz is 22,050 bytes; "saluu'ton" lasts longer.
  [ "$(stat -c %s "$dir/out.wav")" -gt 22050 ] || fail "out.wav holds less than half a second"
}

# The desktop program starts from the install to its main window (offscreen), given a text
# file as the menu entry gives it one, with its own runtime and settings folders so that it
# meets no other copy and no user settings.
windowStarts() {
  local dir="$work" output
  mkdir -m 700 "$dir/runtime"
  printf 'Saluton!\n' >"$dir/saluton.txt"
  output=$(cd "$dir" && QT_QPA_PLATFORM=offscreen LIRAVO_STARTUP_BENCH=1 \
    XDG_RUNTIME_DIR="$dir/runtime" XDG_CONFIG_HOME="$dir/config" \
    timeout 60 "$root/bin/liravo" "$dir/saluton.txt" 2>"$dir/stderr") ||
    fail "liravo ended with an error: $(cat "$dir/stderr")"
  grep -q '^startup_ms=' <<<"$output" || fail "liravo did not show its window: $(cat "$dir/stderr")"
}

# Without its character file the program says where it looked, both places, and fails.
missingCharacter() {
  local dir="$work"
  mkdir -p "$dir/prefix/bin"
  cp "$root/bin/liravo-read" "$dir/prefix/bin/"
  if (cd "$dir" && "$dir/prefix/bin/liravo-read" --say "saluu'ton" --id 1040 --wav out.wav) 2>"$dir/stderr"; then
    fail "liravo-read succeeded without its character file"
  fi
  grep -qF "$dir/prefix/share/liravo/papago.chr" "$dir/stderr" ||
    fail "the message does not name share/liravo: $(cat "$dir/stderr")"
  grep -qF "$dir/prefix/bin/papago.chr" "$dir/stderr" ||
    fail "the message does not name the program's folder: $(cat "$dir/stderr")"
}

case "$step" in
  Stage) stage ;;
  Tree) tree ;;
  DesktopEntry) desktopEntry ;;
  Metainfo) metainfo ;;
  Licence) licence ;;
  Manuals) manuals ;;
  ReadsFromAnotherFolder) readsFromAnotherFolder ;;
  WindowStarts) windowStarts ;;
  MissingCharacter) missingCharacter ;;
  *) fail "unknown step $step" ;;
esac
