#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# The Windows Installer packages of one architecture under Wine, in a new
# prefix of their own: each installed quietly (msiexec /i ... /qn) and
# removed again (msiexec /x), after which the server's keys are as they
# were before and its installation folder is gone. The user's package writes under the
# user's classes only; the machine's under the machine's. With the
# machine's installed, the class is created by its ProgID from a client of
# this architecture, from Windows Script Host and by the Windows test host,
# which follows a link of the sample drawing through it, all served by the
# installed DLL.
#   installed_package.sh WINE_RUN PREFIX CLIENT ARCH USER_MSI MACHINE_MSI TEST_HOST EXAMPLES
set -u
wine_run=$1 prefix=$2 client=$3 arch=$4 user_msi=$5 machine_msi=$6 test_host=$7 examples=$8
server=$(dirname "${TSQ_WINE64:-/usr/lib/wine/wine64}")/wineserver

fail() {
  printf 'FAILED: %s\n' "$*"
  exit 1
}
on() { "$wine_run" "$prefix" "$@"; }
keys() { on "$client" keys | tr -d '\r'; }
hive() { printf '%s\n' "$1" | grep "^$2 "; }
same() {
  [ "$2" = "$3" ] && return 0
  printf '%s\n' "$2" >"$prefix.expected"
  printf '%s\n' "$3" >"$prefix.actual"
  fail "$1:$(diff "$prefix.expected" "$prefix.actual")"
}
windows_path() { on winepath -u "$1" | tr -d '\r'; }
# The test host follows the house's default link in the sample site plan
# with the command as installed (`$1` names the install). Its windows need
# a display: the prefix's Wine server, which has none, ends first, and the
# test host runs on a virtual display of its own.
run_test_host() {
  printf 'click left house\r\n' >"$prefix.tsqs"
  script=$(on winepath -w "$prefix.tsqs" | tr -d '\r')
  WINEPREFIX=$prefix "$server" -k >/dev/null 2>&1
  WINEPREFIX=$prefix "$server" -w >/dev/null 2>&1
  followed=$(cd "$examples" && "$(dirname "$wine_run")/wine-run-display" "$prefix" "$test_host" \
    --installed --script "$script" site-plan.tsq 2>&1 | tr -d '\r')
}
follows_link() {
  run_test_host
  printf '%s\n' "$followed" | grep -qxF 'opened house.tsq' ||
    fail "the test host with the $1 install: $followed"
}

rm -rf "$prefix"
trap 'WINEPREFIX=$prefix "$server" -k >/dev/null 2>&1' EXIT
if [ "$arch" = x86 ]; then
  programs='C:\Program Files (x86)' script_host='C:\windows\syswow64\cscript.exe'
else
  programs='C:\Program Files' script_host='C:\windows\system32\cscript.exe'
fi
class_key='CLSID\{A81F28FF-99E6-4692-AE7E-9B7A0AE84F3C} []=CHyperlinks'
# Windows Script Host registers type libraries of its own when it first
# runs, and Wine's desktop may make keys of its own when the first windows
# come up: each runs once before the keys are read (the test host, with
# nothing installed yet, stops at the class it cannot create).
vbs=$(on winepath -w "$prefix.vbs" | tr -d '\r')
printf 'WScript.Echo "ready"\r\n' >"$prefix.vbs"
on "$script_host" //nologo "$vbs" >/dev/null 2>&1
run_test_host
before=$(keys)
[ -n "$before" ] || fail "the client lists no keys"

# For the user: the user's classes only, the files in the user's folder.
on msiexec /i "$user_msi" /qn || fail "msiexec /i $user_msi"
installed=$(keys)
same "the machine's keys after the user's install" "$(hive "$before" HKLM)" \
  "$(hive "$installed" HKLM)"
hive "$installed" HKCU | grep -qF "$class_key" || fail "the user's install wrote no class key"
user_folder=$(windows_path "C:\\users\\$(on cmd /c echo %USERNAME% | tr -d '\r')\\AppData\\Local\\Programs\\Vantrel")
[ -f "$user_folder/Hyperlinks $arch/tsqHyperlinks412.dll" ] || fail "no DLL in $user_folder"
# (Wine's COM does not look up classes under the user's classes, so the
# user's install is created only on Windows; docs/windows.md says so.)
on msiexec /x "$user_msi" /qn || fail "msiexec /x $user_msi"
same "the keys after the user's package was removed" "$before" "$(keys)"
[ ! -e "$user_folder/Hyperlinks $arch" ] ||
  fail "$user_folder/Hyperlinks $arch is left after removal"

# For the machine: created by ProgID from the installed files.
on msiexec /i "$machine_msi" /qn || fail "msiexec /i $machine_msi"
installed=$(keys)
same "the user's keys after the machine's install" "$(hive "$before" HKCU)" \
  "$(hive "$installed" HKCU)"
dll="$programs\\Vantrel\\Hyperlinks $arch\\tsqHyperlinks412.dll"
created=$(on "$client" create | tr -d '\r') || fail "create: $created"
printf '%s\n' "$created" | grep -qiF "created by $dll" || fail "create: $created"
printf 'Set o = CreateObject("tsqHyperlinks412.CHyperlinks")\r\nWScript.Echo "help file [" & o.HelpFileName & "]"\r\n' \
  >"$prefix.vbs"
scripted=$(on "$script_host" //nologo "$vbs" | tr -d '\r')
[ "$scripted" = "help file []" ] || fail "Windows Script Host: $scripted"
follows_link machine
machine_folder=$(windows_path "$programs\\Vantrel")
on msiexec /x "$machine_msi" /qn || fail "msiexec /x $machine_msi"
same "the keys after the machine's package was removed" "$before" "$(keys)"
[ ! -e "$machine_folder/Hyperlinks $arch" ] ||
  fail "$machine_folder/Hyperlinks $arch is left after removal"
echo "both packages installed, used and removed without a trace"
