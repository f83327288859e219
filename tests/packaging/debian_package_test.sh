#!/usr/bin/env bash
# Builds the Debian package of the build with CPack, checks its fields and
# files, runs lintian on it (no error and no warning), installs it with dpkg
# into a root folder of its own and replays the sample session with the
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

# Errors and warnings fail; information tags are shown.
lintian --fail-on error,warning --display-info "$deb" >"$scratch/lintian.log" 2>&1 ||
  fail "lintian: $(grep -v 'root privileges' "$scratch/lintian.log")"
grep -v 'root privileges' "$scratch/lintian.log" || true

# dpkg into a root folder of its own (the libraries it depends on are the
# machine's, outside that folder's package database).
root=$scratch/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --log=/dev/null --force-depends --force-script-chrootless -i "$deb" \
  >"$scratch/dpkg.log" 2>&1 || fail "dpkg -i: $(cat "$scratch/dpkg.log")"
[ -f "$root/etc/tsqhyperlinks/registry.ini" ] || fail "dpkg did not install /etc/tsqhyperlinks/registry.ini"

"$root/usr/bin/tsqhost" --help >"$scratch/help.txt" || fail "the packaged tsqhost --help failed"
replay_sample_session "$root/usr/bin/tsqhost" "$root/usr/share/doc/tsqhyperlinks/examples" \
  "$scratch/transcript.txt"
diff -u "$source/tests/tsqhost/expected/sample-session.txt" "$scratch/transcript.txt" ||
  fail "the packaged tsqhost gave another transcript"
echo "$(basename "$deb"): lintian passes, dpkg installs it, the sample session replays"
