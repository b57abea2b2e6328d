#!/usr/bin/env bash
# The game as a player gets it from `cmake --install`: installs the build into a temporary prefix,
# checks the layout desktops and man look for, runs the installed binary headless through a drive
# from an unrelated folder, then uninstalls and checks the player's files are all still there.
# Usage: installed_game.sh BUILD-DIR SOURCE-DIR
set -euo pipefail
build="$1"
src="$2"
app_id="com.dravenna.game"
fail() { echo "FAIL: $*" >&2; exit 1; }

unset DESTDIR  # the prefix below is the whole destination
tmp="$(mktemp -d)"
prefix="$tmp/prefix"
# cmake --install writes its manifest into the build folder; keep the developer's own one.
manifest="$build/install_manifest.txt"
[ -f "$manifest" ] && cp "$manifest" "$tmp/manifest.saved"
restore() {
  if [ -f "$tmp/manifest.saved" ]; then cp "$tmp/manifest.saved" "$manifest"; else rm -f "$manifest"; fi
  rm -rf "$tmp"
}
trap restore EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
cp "$manifest" "$tmp/manifest"

# --- layout -----------------------------------------------------------------------------------
for f in bin/dravenna "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
         share/man/man6/dravenna.6 share/icons/hicolor/scalable/apps/dravenna.svg; do
  [ -s "$prefix/$f" ] || fail "the install has no $f"
done
[ -x "$prefix/bin/dravenna" ] || fail "bin/dravenna is not executable"
for size in 64 128 256; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/dravenna.png"
  [ -s "$png" ] || fail "no ${size}px icon"
  # Width and height are the two big-endian words after the PNG signature and IHDR header.
  dims="$(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')"
  [ "$dims" = "${size}x${size}" ] || fail "the ${size}px icon is $dims"
done
grep -q '^<svg xmlns="http://www.w3.org/2000/svg"' "$prefix/share/icons/hicolor/scalable/apps/dravenna.svg" \
  || fail "the scalable icon is not an SVG document"
grep -q "^Exec=dravenna$" "$prefix/share/applications/$app_id.desktop" || fail "the menu entry does not start dravenna"
grep -q "^Icon=dravenna$" "$prefix/share/applications/$app_id.desktop" || fail "the menu entry names another icon"

# --- the installed binary, started from a folder that is neither the source nor the build ------
game="$prefix/bin/dravenna"
mkdir -p "$tmp/elsewhere" "$tmp/home"
cd "$tmp/elsewhere"
export HOME="$tmp/home" XDG_DATA_HOME="$tmp/home/data"

version="$("$game" --version)"
release="$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$prefix/share/metainfo/$app_id.metainfo.xml")"
[ -n "$release" ] || fail "the metadata names no release"
case "$version" in
  "dravenna $release (commit "*")") ;;
  *) fail "--version printed '$version', not version $release and a commit" ;;
esac
if head="$(git -C "$src" rev-parse --short=12 HEAD 2>/dev/null)"; then
  case "$version" in
    *"(commit $head)"|*"(commit $head-modified)") ;;
    *) fail "--version printed '$version' but the source is at commit $head" ;;
  esac
fi
grep -q "^\.TH DRAVENNA 6 .*\"Dravenna $release\"" "$prefix/share/man/man6/dravenna.6" \
  || fail "the manual page is not for release $release"

# --help and the manual page come from one option table: the same options, the same words.
"$game" --help > "$tmp/help.txt"
sed 's/\\-/-/g; s/\\e/\\/g; s/\\f[BIR]//g' "$prefix/share/man/man6/dravenna.6" > "$tmp/man.txt"
help_opts="$(grep -o -- '--[a-z][a-z-]*' "$tmp/help.txt" | sort -u)"
man_opts="$(grep -o -- '--[a-z][a-z-]*' "$tmp/man.txt" | sort -u)"
[ -n "$help_opts" ] || fail "--help lists no options"
[ "$help_opts" = "$man_opts" ] || fail "--help and the manual page list different options:
$(diff <(echo "$help_opts") <(echo "$man_opts"))"
# Each option's description as --help prints it (the text after the option column).
sed -n 's/^  -[^ ]*\( [A-Z:]*[^ ]*\)* \{2,\}\([A-Z].*\)$/\2/p; s/^ \{20,\}\([A-Z].*\)$/\1/p' "$tmp/help.txt" > "$tmp/descriptions"
[ "$(wc -l < "$tmp/descriptions")" -ge 10 ] || fail "could not read the descriptions from --help"
while IFS= read -r line; do
  grep -qF -- "$line" "$tmp/man.txt" || fail "the manual page lacks the --help text '$line'"
done < "$tmp/descriptions"

"$game" --headless --fixed-dt 0.016667 --seed 1 --script "$src/tests/install/installed_game.txt" \
  > "$tmp/run.log" 2>&1 || { cat "$tmp/run.log"; fail "the installed game's drive failed"; }
store="$XDG_DATA_HOME/dravenna/player.db"
[ -s "$store" ] || fail "the installed game kept no player database in \$XDG_DATA_HOME/dravenna"
[ -z "$(ls -A "$tmp/elsewhere")" ] || fail "the game wrote into the folder it was started from: $(ls -A "$tmp/elsewhere")"

# --- uninstall -----------------------------------------------------------------------------------
before="$(cd "$XDG_DATA_HOME/dravenna" && find . -type f -exec sha256sum {} + | sort)"
cmake -DMANIFEST="$tmp/manifest" -P "$src/cmake/Uninstall.cmake" >/dev/null
left="$(find "$prefix" -type f)"
[ -z "$left" ] || fail "uninstall left installed files behind: $left"
after="$(cd "$XDG_DATA_HOME/dravenna" && find . -type f -exec sha256sum {} + | sort)"
[ "$before" = "$after" ] || fail "uninstall changed the player's files"
echo "installed game: layout, --version $version, --help = manual page, drive, uninstall: all good"
