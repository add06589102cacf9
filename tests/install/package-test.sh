#!/usr/bin/env bash
# Builds the Debian package from a build tree, unpacks it into a temporary root, moves that
# root elsewhere and starts the installed game headless from there with a fresh data
# directory: it must find its assets, write its save file, open on the age gate of a first
# launch and report the packaged version.
# Also validates the desktop entry and the AppStream metainfo with Debian's validators.
#   package-test.sh BUILD_DIR VERSION APP_ID
set -euo pipefail
build=$1 version=$2 app_id=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package-test: $*" >&2; exit 1; }

desktop-file-validate "$build/share/applications/twinfield.desktop"
appstreamcli validate --no-net --explain "$build/share/metainfo/$app_id.metainfo.xml"

(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log") || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(find "$work/package" -maxdepth 1 -name "twinfield_${version}_*.deb" | head -n 1)
[ -n "$deb" ] || fail "no twinfield_${version}_*.deb in $(ls "$work/package")"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 fonts-comfortaa; do
    [[ $depends == *"$library"* ]] || fail "Depends lacks $library: $depends"
done

dpkg-deb -x "$deb" "$work/root"
mv "$work/root" "$work/moved" # the installed tree must not depend on where it was unpacked
prefix=$work/moved/usr
for file in bin/twinfield share/twinfield/data/missions.json share/twinfield/sprites/icon.svg \
    share/twinfield/audio/music_1.ogg share/twinfield/audio/button_click.wav \
    share/applications/twinfield.desktop "share/metainfo/$app_id.metainfo.xml" \
    share/icons/hicolor/48x48/apps/twinfield.png share/icons/hicolor/scalable/apps/twinfield.svg; do
    [ -e "$prefix/$file" ] || fail "the package lacks /usr/$file"
done
file "$prefix/share/icons/hicolor/48x48/apps/twinfield.png" | grep -q "48 x 48" ||
    fail "the 48x48 icon is $(file -b "$prefix/share/icons/hicolor/48x48/apps/twinfield.png")"

[ "$("$prefix/bin/twinfield" --version)" = "twinfield $version" ] || fail "--version does not say $version"

mkdir "$work/data"
"$prefix/bin/twinfield" --headless --frames 30 --data-dir "$work/data" --dump-state "$work/dump.json" ||
    fail "the installed game exited with status $?"
[ -s "$work/data/GameData.dat" ] || fail "the installed game wrote no save file"
python3 - "$work/dump.json" "$version" <<'PY'
import json, sys
dump = json.load(open(sys.argv[1]))
version = sys.argv[2]
assert dump["save"]["Version"] == version, dump["save"]["Version"]
# A first launch asks for the birth date before anything else.
assert dump["ui"]["active"] == "Privacy", dump["ui"]["active"]
PY
echo "package-test: $(basename "$deb") installs, starts from a moved root and saves"
