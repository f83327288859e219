#!/usr/bin/env bash
# Installs the build into a temporary staging folder (DESTDIR, prefix /usr)
# and into a plain prefix, checks where the files went, and replays the
# sample session with the installed tsqhost from a folder of its own: the
# transcript must be the build tree's, and the one kept in the tests.
#   installed_session_test.sh BUILD_DIR SOURCE_DIR BUILD_TREE_TSQHOST
set -euo pipefail
build=$1 source=$2 built_tsqhost=$3
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tsq-install-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

DESTDIR="$scratch/stage" cmake --install "$build" --prefix /usr >"$scratch/install.log" ||
  fail "cmake --install into DESTDIR: $(cat "$scratch/install.log")"
cmake --install "$build" --prefix "$scratch/opt/tsq" >>"$scratch/install.log" ||
  fail "cmake --install --prefix: $(cat "$scratch/install.log")"

for file in stage/usr/bin/tsqhost stage/usr/share/tsqhyperlinks/tsqHyperLinks_en.txt \
  stage/usr/share/tsqhyperlinks/tsqHyperLinks_ja.txt stage/usr/share/tsqhyperlinks/cursors/link.xpm \
  stage/etc/tsqhyperlinks/registry.ini stage/usr/share/doc/tsqhyperlinks/session-scripts.md \
  opt/tsq/bin/tsqhost opt/tsq/share/tsqhyperlinks/tsqHyperLinks_en.txt \
  opt/tsq/etc/tsqhyperlinks/registry.ini; do
  [ -f "$scratch/$file" ] || fail "the install has no $file"
done
[ ! -e "$scratch/stage/usr/etc" ] || fail "the prefix /usr got its own etc/ (settings belong in /etc)"

# Replays the sample session with program $1 in a fresh copy of the
# examples, from that folder; the transcript goes to $2.
replay() {
  local program=$1 transcript=$2 work
  work=$(mktemp -d "$scratch/work-XXXXXX")
  cp -r "$source/examples" "$work/examples"
  mkdir "$work/build"
  (cd "$work" && LC_ALL=C LANG=C "$program" --web-program /usr/bin/web-browser \
    --script examples/sample-session.tsqs examples/site-plan.tsq >"$transcript" 2>&1 </dev/null) ||
    fail "$program exited with $? on the sample session: $(tail -5 "$transcript")"
}

replay "$built_tsqhost" "$scratch/built.txt"
replay "$scratch/stage/usr/bin/tsqhost" "$scratch/staged.txt"
replay "$scratch/opt/tsq/bin/tsqhost" "$scratch/prefixed.txt"
diff -u "$source/tests/tsqhost/expected/sample-session.txt" "$scratch/built.txt" ||
  fail "the build tree's tsqhost gave another transcript"
diff -u "$scratch/built.txt" "$scratch/staged.txt" ||
  fail "tsqhost installed under DESTDIR with prefix /usr gave another transcript"
diff -u "$scratch/built.txt" "$scratch/prefixed.txt" ||
  fail "tsqhost installed under the prefix $scratch/opt/tsq gave another transcript"
echo "installed tsqhost (DESTDIR + /usr, and a plain prefix) replays the sample session as built"
