#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Installs the build into a temporary staging folder and checks the desktop
# integration as installed: the viewer's entry and the file types pass their
# validators, the file types are told apart by name and by the files' JSON
# header, the viewer is the application for drawings, and the manual page
# reads without warnings.
#   desktop_files_test.sh BUILD_DIR SOURCE_DIR
source "$(dirname "$0")/test_support.sh"
build=$1 source=$2
make_scratch desktop
require_tools "Debian's desktop-file-utils, shared-mime-info, libxml2-utils, libglib2.0-bin, man-db" \
  desktop-file-validate update-desktop-database update-mime-database xmllint gio man

DESTDIR="$scratch/stage" cmake --install "$build" --prefix /usr >"$scratch/install.log" ||
  fail "cmake --install: $(cat "$scratch/install.log")"
share=$scratch/stage/usr/share

desktop-file-validate "$share/applications/tsqhost.desktop" ||
  fail "the desktop entry does not validate"
grep -qx 'Exec=tsqhost --desktop %f' "$share/applications/tsqhost.desktop" ||
  fail "the desktop entry does not open the file it is given in the viewer"
xmllint --noout "$share/mime/packages/tsqhyperlinks.xml" "$share/icons/hicolor/scalable/apps/tsqhost.svg" ||
  fail "the file types or the icon are not well-formed XML"

# A data folder of its own: the system's file types with ours, compiled.
data=$scratch/data
mkdir -p "$data/mime/packages" "$data/applications"
cp /usr/share/mime/packages/freedesktop.org.xml "$share/mime/packages/tsqhyperlinks.xml" \
  "$data/mime/packages/"
cp "$share/applications/tsqhost.desktop" "$data/applications/"
export XDG_DATA_HOME=$data XDG_DATA_DIRS=$data XDG_CONFIG_HOME=$scratch/config GIO_USE_VFS=local
# The entry's TryExec hides it unless the installed tsqhost is on the path.
export PATH=$scratch/stage/usr/bin:$PATH
# Without syncing each file: the folder is thrown away afterwards.
PKGSYSTEM_ENABLE_FSYNC=0 update-mime-database "$data/mime" >"$scratch/mime.log" 2>&1 ||
  fail "update-mime-database refused the file types: $(cat "$scratch/mime.log")"
grep -q . "$scratch/mime.log" && fail "update-mime-database warned: $(cat "$scratch/mime.log")"
update-desktop-database "$data/applications" || fail "update-desktop-database failed"

# Files named as their type, and the same contents under names that say
# nothing, so that only the header can tell.
files=$scratch/files
mkdir "$files"
cp "$source/examples/site-plan.tsq" "$files/plan.tsq"
cp "$source/examples/site-plan.tsq" "$files/plan-without-extension"
cp "$source/examples/tree.sym" "$files/tree.sym"
cp "$source/examples/tree.sym" "$files/tree-without-extension"
printf '{"format":"tsq","version":1,"kind":"drawing","sheets":[]}' >"$files/compact-drawing"
printf '{"format":"tsq","version":1,"kind":"symbol","sheets":[]}' >"$files/compact-symbol"
printf '{\n  "format": "other",\n  "kind": "drawing"\n}\n' >"$files/other-format"
type_of() { gio info -a standard::content-type "$1" | sed -n 's/.*standard::content-type: //p'; }
while read -r file expected; do
  actual=$(type_of "$files/$file")
  [ "$actual" = "$expected" ] || fail "$file is taken as $actual, not $expected"
done <<'TABLE'
plan.tsq application/x-tsq-drawing
plan-without-extension application/x-tsq-drawing
tree.sym application/x-tsq-symbol
tree-without-extension application/x-tsq-symbol
compact-drawing application/x-tsq-drawing
compact-symbol application/x-tsq-symbol
other-format text/plain
TABLE
# The viewer is an application for both types in the desktop's own index of
# applications by type (read from the file: gio's listing of it at times
# came back without the entry on a loaded machine).
for type in application/x-tsq-drawing application/x-tsq-symbol; do
  grep -q "^$type=.*tsqhost\.desktop" "$data/applications/mimeinfo.cache" ||
    fail "the viewer is not an application for $type in mimeinfo.cache"
done

# Opening a drawing from the desktop runs the viewer on it: the entry's
# command line, as the desktop launches it, reaches a stand-in tsqhost that
# notes its arguments.
mkdir "$scratch/stand-in"
cat >"$scratch/stand-in/tsqhost" <<STAND_IN
#!/bin/sh
printf '%s\\n' "\$@" >"$scratch/arguments.part" && mv "$scratch/arguments.part" "$scratch/arguments"
STAND_IN
chmod +x "$scratch/stand-in/tsqhost"
cp "$files/plan.tsq" "$files/my plan.tsq"
PATH=$scratch/stand-in:$PATH timeout 30 gio launch "$data/applications/tsqhost.desktop" \
  "$files/my plan.tsq" || fail "gio could not launch the desktop entry"
for _ in $(seq 300); do
  [ -f "$scratch/arguments" ] && break
  sleep 0.1
done
[ -f "$scratch/arguments" ] || fail "the desktop entry did not run tsqhost within 30 seconds"
[ "$(cat "$scratch/arguments")" = "$(printf -- '--desktop\n%s' "$files/my plan.tsq")" ] ||
  fail "the desktop entry ran tsqhost with: $(cat "$scratch/arguments")"

# Every installed program has its manual page, on which man's own checks
# find nothing to warn about, with the options of its --help.
for program in "$scratch"/stage/usr/bin/*; do
  name=$(basename "$program")
  page=$share/man/man1/$name.1.gz
  [ -f "$page" ] || fail "no manual page installed for $name at share/man/man1/$name.1.gz"
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man warns on the manual page of $name: $warnings"
  text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --no-hyphenation --no-justification -E UTF-8 -l "$page" 2>/dev/null)
  for option in $("$program" --help | grep -oE -- '--[a-z][a-z-]+' | sort -u); do
    [[ $text == *"$option"* ]] || fail "the manual page of $name does not name $option"
  done
done
text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --no-hyphenation --no-justification -E UTF-8 -l "$share/man/man1/tsqhost.1.gz" 2>/dev/null)
[[ $text == *"/etc/tsqhyperlinks/registry.ini"* ]] || fail "tsqhost's manual page does not name its settings file"
echo "desktop entry, file types, icon and manual pages pass"
