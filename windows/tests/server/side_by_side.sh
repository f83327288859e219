#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# The 32-bit and the 64-bit server registered side by side in one Wine
# prefix, as on 64-bit Windows: each created by ProgID from a client of its
# own bitness, with its type library loaded by id; unregistering either
# leaves the other registered exactly as it was alone; unregistering both
# leaves the registry as it was.
#   side_by_side.sh WINE_RUN PREFIX CLIENT32 DLL32 CLIENT64 DLL64
set -u
wine_run=$1 prefix=$2 client32=$3 dll32=$4 client64=$5 dll64=$6

fail() {
  printf 'FAILED: %s\n' "$*"
  exit 1
}
on() { "$wine_run" "$prefix" "$@"; }
# The path a Windows program of the prefix gives for the file $1.
windows_path() { on winepath -w "$1" | tr -d '\r'; }
keys() { on "$client64" keys | tr -d '\r'; }
step() {
  on "$@" | tr -d '\r' >"$prefix.out" || fail "$* ($(cat "$prefix.out"))"
}
# Creating by ProgID from the client $1 is served by the DLL $2.
created_by() {
  step "$1" create
  grep -qiF "created by $(windows_path "$2")" "$prefix.out" ||
    fail "$1 create: served by another DLL: $(cat "$prefix.out")"
  grep -q "type library loaded by id" "$prefix.out" || fail "$1 create: $(cat "$prefix.out")"
}
not_created() {
  on "$1" create >/dev/null 2>&1 && fail "$1 create: succeeded with its server unregistered"
  return 0
}
same() {
  [ "$2" = "$3" ] && return 0
  printf "%s\n" "$2" >"$prefix.expected"
  printf "%s\n" "$3" >"$prefix.actual"
  fail "$1:$(diff "$prefix.expected" "$prefix.actual")"
}

# A failed run leaves neither server registered for the next one.
trap 'on "$client32" unregister "$dll32" >/dev/null 2>&1; on "$client64" unregister "$dll64" >/dev/null 2>&1' EXIT

before=$(keys)
step "$client64" register "$dll64"
only64=$(keys)
step "$client64" unregister "$dll64"
step "$client32" register "$dll32"
only32=$(keys)
step "$client64" register "$dll64"
created_by "$client32" "$dll32"
created_by "$client64" "$dll64"

step "$client32" unregister "$dll32"
same "the 64-bit server's keys after the 32-bit one's removal" "$only64" "$(keys)"
created_by "$client64" "$dll64"
not_created "$client32"

step "$client32" register "$dll32"
step "$client64" unregister "$dll64"
same "the 32-bit server's keys after the 64-bit one's removal" "$only32" "$(keys)"
created_by "$client32" "$dll32"
not_created "$client64"

step "$client32" unregister "$dll32"
same "the registry after both were removed" "$before" "$(keys)"
trap - EXIT
echo "both bitnesses registered side by side, each removed without the other"
