#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks the tree: every file in its place, the
# desktop entry, the AppStream metadata, the file types and the manual pages through the tools
# the desktop uses, and the installed vesk-cli running from there.
#   check-install.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=/opt/vesk-test
DESTDIR="$work/root" cmake --install "$build" --prefix "$prefix" >/dev/null
root=$work/root$prefix
share=$root/share

for file in bin/vesk bin/vesk-cli \
    share/applications/org.kestrix.VeskPlus.desktop \
    share/mime/packages/vesk.xml \
    share/metainfo/org.kestrix.VeskPlus.metainfo.xml \
    share/man/man1/vesk.1.gz share/man/man1/vesk-cli.1.gz share/doc/vesk/copyright \
    share/icons/hicolor/scalable/apps/org.kestrix.VeskPlus.svg \
    share/icons/hicolor/scalable/mimetypes/application-x-vesk.svg; do
  [ -f "$root/$file" ] || fail "$file is not installed"
done
for size in 16 22 24 32 48 64 128 256; do
  for icon in apps/org.kestrix.VeskPlus mimetypes/application-x-vesk; do
    png=$share/icons/hicolor/${size}x${size}/$icon.png
    file -b "$png" | grep -q "PNG image data, $size x $size" || fail "$png is not a $size-pixel PNG"
  done
done
[ -x "$root/bin/vesk" ] && [ -x "$root/bin/vesk-cli" ] || fail "the programs are not executable"

# Hints are advice (Office and Utility are both main categories, as wanted); the rest are faults.
report=$(desktop-file-validate "$share/applications/org.kestrix.VeskPlus.desktop") || fail "desktop-file-validate: $report"
grep -v ': hint: ' <<<"$report" && fail "desktop-file-validate"
grep -qx 'Exec=vesk %f' "$share/applications/org.kestrix.VeskPlus.desktop" || fail "Exec line"
appstreamcli validate --no-net "$share/metainfo/org.kestrix.VeskPlus.metainfo.xml" >/dev/null || fail "appstreamcli"
grep -q '<release version="[0-9]' "$share/metainfo/org.kestrix.VeskPlus.metainfo.xml" || fail "release version"

# The installed program runs from its tree.
"$root/bin/vesk-cli" --version | grep -q '^vesk-cli [0-9]' || fail "vesk-cli --version"

# File types: the MIME database built from the installed package alone, asked through GIO with
# the system's types beside it, as a file manager asks.
XDG_DATA_DIRS="$share:/usr/share" update-mime-database "$share/mime"
cli=$root/bin/vesk-cli
printf 'First\r\nA line\r\n' >"$work/notes.txt"
"$cli" convert "$work/notes.txt" "$work/sample.vesk" >/dev/null
"$cli" convert --to Vesk1 "$work/notes.txt" "$work/legacy.vesk" >/dev/null
cp "$work/legacy.vesk" "$work/legacy-without-extension"
cp "$source/tests/data/external/cfb/olefile_test-ole-file.doc" "$work/foreign.doc"
cp "$work/foreign.doc" "$work/foreign-without-extension"
cp "$work/sample.vesk" "$work/sample-without-extension"
type_of() {
  XDG_DATA_DIRS="$share:/usr/share" XDG_DATA_HOME="$work/home" \
    gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'
}
while read -r file expected; do
  got=$(type_of "$work/$file")
  [ "$got" = "$expected" ] || fail "$file is $got, expected $expected"
done <<'TABLE'
sample.vesk application/x-vesk
legacy.vesk application/x-vesk
legacy-without-extension application/x-vesk
foreign.doc application/msword
foreign-without-extension application/msword
sample-without-extension application/x-ole-storage
TABLE

# Manual pages: no lint warnings, and the options of vesk-cli --help are those of its page.
for page in vesk vesk-cli; do
  mandoc -T lint -W warning "$share/man/man1/$page.1.gz" || fail "mandoc lint of $page.1"
  warnings=$(LC_ALL=C.UTF-8 man --warnings -l "$share/man/man1/$page.1.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man --warnings on $page.1: $warnings"
done
"$cli" --help | grep -q -- '--help-all' && fail "vesk-cli --help shows Qt's own options"
options_of() { grep -o -- '--[a-z][a-z-]*' | sort -u; }
"$cli" --help | options_of >"$work/help-options"
mandoc -T ascii "$share/man/man1/vesk-cli.1.gz" | col -b | options_of >"$work/page-options"
grep -qx -- --password-file "$work/help-options" || fail "no options read from vesk-cli --help"
diff -u "$work/help-options" "$work/page-options" || fail "vesk-cli --help and vesk-cli.1 list different options"
echo "install tree checked"
