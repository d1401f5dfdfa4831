#!/usr/bin/env bash
# The Debian package as a player gets it: CPack makes it from the build, it is unpacked into a scratch
# root, and the game runs from there on the content it carries, far from the source tree.
#   deb_install.sh CPACK BUILD_DIR VERSION
set -euo pipefail
cpack=$1
build=$2
version=$3
scratch=$(mktemp -d "${TMPDIR:-/tmp}/wildshot-deb-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "deb_install: $*" >&2
    exit 1
}

if ! (cd "$build" && "$cpack" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1); then
    cat "$scratch/cpack.log" >&2
    fail "cpack could not make the package"
fi
deb="$scratch/out/wildshot_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "expected $deb, found: $(ls "$scratch/out")"

# Runtime libraries only, each a package Debian 12 has: the ones here were installed to build.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libsqlite3 libbullet libstdc++6; do
    [[ $depends == *"$lib"* ]] || fail "expected $lib among the dependencies, found: $depends"
done
# Installed packages and the names they provide (libspdlog1.10 provides libspdlog1.10-fmt9), one a line.
available=$(dpkg-query -W -f='${db:Status-Abbrev}|${Package},${Provides}\n' |
    sed -n 's/^ii *|//p' | tr ',' '\n' | sed 's/(.*//; s/:.*//; s/ //g')
IFS=',' read -ra entries <<<"$depends"
for entry in "${entries[@]}"; do
    name=$(echo "$entry" | sed 's/|.*//; s/(.*//' | tr -d ' ')
    [[ $name != *-dev ]] || fail "a development package is a runtime dependency: $name"
    grep -qxF "$name" <<<"$available" || fail "dependency $name is not a package this Debian has installed"
done

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/wildshot ./usr/share/wildshot/content/build.json ./usr/share/wildshot/content/assets.json \
    ./usr/share/doc/wildshot/README.md ./usr/share/doc/wildshot/LICENSE \
    ./usr/share/man/man6/wildshot.6.gz ./usr/share/applications/wildshot.desktop \
    ./usr/share/icons/hicolor/scalable/apps/wildshot.svg; do
    grep -qxF "$f" <<<"$files" || fail "the package lacks $f"
done
if grep -q "wildshot-source-tree" <<<"$files"; then
    fail "the package carries the build tree's marker, which points into the source tree"
fi

root="$scratch/root"
dpkg -x "$deb" "$root"
mkdir -p "$scratch/home"
cd "$scratch"  # nothing here to find content by: it must come from beside the executable

# The menu entry starts the packaged executable with the packaged icon.
desktop="$root/usr/share/applications/wildshot.desktop"
grep -qx "Exec=wildshot" "$desktop" || fail "expected Exec=wildshot in the desktop entry"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "the desktop entry's icon $icon is not in the package"

game() { env HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/.local/share" "$root/usr/bin/wildshot" "$@"; }

out=$(game --version) || fail "wildshot --version failed: $out"
[ "$out" = "wildshot $version" ] || fail "expected \"wildshot $version\" from --version, found \"$out\""
out=$(game validate 2>&1) || fail "wildshot validate failed on the packaged content: $out"
[[ $out == "content OK:"* ]] || fail "expected validate to say content OK, found: $out"
out=$(game --headless --frames 3 2>&1) || fail "wildshot --headless --frames 3 failed: $out"
echo "installed from $(basename "$deb"): --version, validate and three headless frames run"
