#!/usr/bin/env bash
# Builds the Debian package from the build tree, extracts it into a clean root and checks its
# control data, its maintainer scripts, its contents, and that vesk-cli runs from there.
#   check-package.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null
debs=("$work"/out/vesk_*_"$(dpkg --print-architecture)".deb)
[ -f "${debs[0]}" ] || fail "no vesk_<version>_<arch>.deb"
deb=${debs[0]}

[ "$(dpkg-deb -f "$deb" Package)" = vesk ] || fail "package name"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libgsf-1-114 libicu72; do
  grep -q "\\b$library\\b" <<<"$depends" || fail "Depends lacks $library: $depends"
done

dpkg-deb -e "$deb" "$work/control"
for script in postinst postrm; do
  [ -x "$work/control/$script" ] || fail "no $script"
  sh -n "$work/control/$script" || fail "$script does not parse"
done
grep -q update-mime-database "$work/control/postinst" || fail "postinst leaves the MIME database alone"

dpkg-deb -x "$deb" "$work/root"
for file in usr/bin/vesk usr/bin/vesk-cli usr/share/applications/org.kestrix.VeskPlus.desktop \
    usr/share/mime/packages/vesk.xml usr/share/metainfo/org.kestrix.VeskPlus.metainfo.xml \
    usr/share/man/man1/vesk.1.gz usr/share/man/man1/vesk-cli.1.gz usr/share/doc/vesk/copyright \
    usr/share/icons/hicolor/256x256/apps/org.kestrix.VeskPlus.png; do
  [ -f "$work/root/$file" ] || fail "$file is not in the package"
done
file -b "$work/root/usr/bin/vesk" | grep -q ', stripped' || fail "vesk is not stripped"
"$work/root/usr/bin/vesk-cli" --version | grep -q '^vesk-cli [0-9]' || fail "vesk-cli --version"
echo "package checked: $(basename "$deb")"
