#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Builds the Debian package of the build with CPack, checks its fields and
# files, runs lintian on it (no tag but those overridden), installs it with
# dpkg into a root folder of its own, checks that its manual pages and
# documents name what is installed, and replays the sample session with the
# packaged tsqhost there, from another folder.
#   debian_package_test.sh BUILD_DIR SOURCE_DIR
source "$(dirname "$0")/test_support.sh"
build=$1 source=$2
make_scratch package
require_tools "Debian's dpkg-dev and lintian" cpack dpkg dpkg-deb dpkg-shlibdeps lintian

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$scratch/cpack.log")"
debs=("$scratch"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb: $(ls "$scratch/out")"
deb=${debs[0]}

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Section)" = graphics ] || fail "Section is '$(field Section)'"
[[ $(field Maintainer) == *"<"*@*">" ]] || fail "Maintainer '$(field Maintainer)' has no address"
[[ $(field Depends) == *libqt6widgets6* ]] || fail "Depends lacks Qt Widgets: $(field Depends)"
[[ $(field Recommends) == *fonts-* ]] || fail "Recommends names no CJK font: $(field Recommends)"
[ -n "$(field Description | sed -n 2p)" ] || fail "the description has no long text"
conffiles=$(dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./conffiles)
[ "$conffiles" = /etc/tsqhyperlinks/registry.ini ] ||
  fail "the settings file is not the package's configuration file: '$conffiles'"

# Every tag fails, down to the information and pedantic ones, except those
# the package overrides with a reason (packaging/debian/lintian-overrides);
# the overrides must still be needed.
lintian --fail-on error,warning,info,pedantic --display-info --pedantic "$deb" \
  >"$scratch/lintian.log" 2>&1 || fail "lintian: $(grep -v 'root privileges' "$scratch/lintian.log")"
lintian --fail-on none --display-info --pedantic --show-overrides "$deb" >"$scratch/lintian.log" 2>&1
for language in de en ja; do
  grep -q "^O: .*package-contains-documentation-outside-usr-share-doc .*tsqHyperLinks_$language.txt" \
    "$scratch/lintian.log" || fail "lintian no longer needs the override for tsqHyperLinks_$language.txt"
done

# dpkg into a root folder of its own (the libraries it depends on are the
# machine's, outside that folder's package database).
root=$scratch/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --log=/dev/null --force-depends --force-script-chrootless -i "$deb" \
  >"$scratch/dpkg.log" 2>&1 || fail "dpkg -i: $(cat "$scratch/dpkg.log")"
[ -f "$root/etc/tsqhyperlinks/registry.ini" ] || fail "dpkg did not install /etc/tsqhyperlinks/registry.ini"

"$root/usr/bin/tsqhost" --help >"$scratch/help.txt" || fail "the packaged tsqhost --help failed"

# The manual pages and documents speak of the installed files: every path
# of the package's own that a page names (under /usr or /etc, with "tsq" in
# it; other programs, such as the web browser of an example, are the
# system's) is in the installed root (LANG standing for each language), and
# the documents name the installed programs, not the build tree's.
for page in "$root"/usr/share/man/man1/*.1.gz; do
  paths=$(zcat "$page" | sed 's/\\-/-/g' | grep -o '/\(usr\|etc\)/[A-Za-z0-9_./-]*' | sed 's/[.]$//' | grep tsq | sort -u)
  [ -n "$paths" ] || fail "$(basename "$page") names no installed path"
  for path in $paths; do
    [ -e "$root${path//LANG/en}" ] || fail "$(basename "$page") names $path, which is not installed"
  done
done
docdir=$root/usr/share/doc/tsqhyperlinks
if grep -rn 'build/default/bin\|\./build\.sh run' "$docdir/README.md" "$docdir/docs/desktop.md" \
  "$docdir/docs/tsqlinks.md" "$docdir/docs/session-scripts.md"; then
  fail "an installed document names the build tree's programs"
fi
replay_sample_session "$root/usr/bin/tsqhost" "$root/usr/share/doc/tsqhyperlinks/examples" \
  "$scratch/transcript.txt"
diff -u "$source/tests/tsqhost/expected/sample-session.txt" "$scratch/transcript.txt" ||
  fail "the packaged tsqhost gave another transcript"
echo "$(basename "$deb"): lintian passes, dpkg installs it, the sample session replays"
