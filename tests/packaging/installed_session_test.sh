#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Installs the build into a temporary staging folder (DESTDIR, prefix /usr)
# and into a plain prefix, checks where the files went, and replays the
# sample session with the installed tsqhost from a folder of its own: the
# transcript must be the build tree's, and the one kept in the tests.
#   installed_session_test.sh BUILD_DIR SOURCE_DIR BUILD_TREE_TSQHOST
source "$(dirname "$0")/test_support.sh"
build=$1 source=$2 built_tsqhost=$3
make_scratch install

DESTDIR="$scratch/stage" cmake --install "$build" --prefix /usr >"$scratch/install.log" ||
  fail "cmake --install into DESTDIR: $(cat "$scratch/install.log")"
cmake --install "$build" --prefix "$scratch/opt/tsq" >>"$scratch/install.log" ||
  fail "cmake --install --prefix: $(cat "$scratch/install.log")"

for file in stage/usr/bin/tsqhost stage/usr/share/tsqhyperlinks/tsqHyperLinks_en.txt \
  stage/usr/share/tsqhyperlinks/tsqHyperLinks_ja.txt stage/usr/share/tsqhyperlinks/cursors/link.xpm \
  stage/etc/tsqhyperlinks/registry.ini stage/usr/share/doc/tsqhyperlinks/docs/session-scripts.md \
  opt/tsq/bin/tsqhost opt/tsq/share/tsqhyperlinks/tsqHyperLinks_en.txt \
  opt/tsq/etc/tsqhyperlinks/registry.ini; do
  [ -f "$scratch/$file" ] || fail "the install has no $file"
done
# Every relative link of the installed README and documents (outside code)
# names a file that was installed with them.
docdir="$scratch/stage/usr/share/doc/tsqhyperlinks"
while IFS= read -r document; do
  while IFS= read -r target; do
    case "$target" in *://* | mailto:* | "#"*) continue ;; esac
    [ -e "$(dirname "$document")/${target%%#*}" ] ||
      fail "${document#"$docdir"/} links $target, which is not installed"
  done < <(awk '/^ *```/ { code = !code; next } !code' "$document" | sed 's/`[^`]*`//g' |
    grep -o '\]([^)]*)' | sed 's/^](//; s/)$//; s/ .*//')
done < <(find "$docdir" -name '*.md')

[ ! -e "$scratch/stage/usr/etc" ] || fail "the prefix /usr got its own etc/ (settings belong in /etc)"

replay_sample_session "$built_tsqhost" "$source/examples" "$scratch/built.txt"
replay_sample_session "$scratch/stage/usr/bin/tsqhost" "$source/examples" "$scratch/staged.txt"
replay_sample_session "$scratch/opt/tsq/bin/tsqhost" "$source/examples" "$scratch/prefixed.txt"
diff -u "$source/tests/tsqhost/expected/sample-session.txt" "$scratch/built.txt" ||
  fail "the build tree's tsqhost gave another transcript"
diff -u "$scratch/built.txt" "$scratch/staged.txt" ||
  fail "tsqhost installed under DESTDIR with prefix /usr gave another transcript"
diff -u "$scratch/built.txt" "$scratch/prefixed.txt" ||
  fail "tsqhost installed under the prefix $scratch/opt/tsq gave another transcript"
echo "installed tsqhost (DESTDIR + /usr, and a plain prefix) replays the sample session as built"
