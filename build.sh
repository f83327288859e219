#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Sets up, builds and runs the hyperlink command on a fresh Debian machine.
#   ./build.sh run    build, then open the desktop viewer on the sample drawing
#                     with the command started when a display is there; without
#                     one, replay the sample session headless
#   ./build.sh test   check the house rules (tools/check-style), build, then
#                     run every test (also in the sanitizer build and, under
#                     Wine, in the 64-bit and the 32-bit Windows builds),
#                     then each fuzz target for 10 seconds
#   ./build.sh bench  build, then run the benchmarks and print the table of
#                     each operation against its floor (arguments after
#                     "bench" go to the benchmark program, e.g. a filter),
#                     then the verdict: each row in fresh processes on two
#                     processors against the floors (tsq_fresh)
#   ./build.sh fuzz [SECONDS]
#                     build the fuzz targets (clang, libFuzzer) and run each
#                     for SECONDS (default 60)
#   ./build.sh package
#                     build the release and make the Debian package,
#                     build/package/tsqhyperlinks_VERSION_ARCH.deb, and the
#                     Windows Installer packages of both Windows builds,
#                     build/package/tsqHyperlinks412-VERSION-{x64,x86}[-machine].msi,
#                     the server's debug information in build/package/{x64,x86}/
# Missing Debian packages are installed when running as root; otherwise the
# script names them and stops.
set -euo pipefail
cd "$(dirname "$0")"

# The build, a font with Japanese glyphs so that every language of the
# command's texts is readable in the viewer, Qt's lrelease for the viewer's
# translations and Qt's own translations for its standard dialogs, and Qt's
# SVG widget for the viewer's link map.
PACKAGES=(g++ cmake ninja-build libgtest-dev nlohmann-json3-dev libsimdjson-dev qt6-base-dev
  libgl-dev libbenchmark-dev pkg-config fonts-ipafont-gothic qt6-l10n-tools
  qt6-translations-l10n qt6-svg-dev)
# The tests of the manual pages, the desktop files and the Debian package:
# their generator, validators and the package tools; the formatter that the
# style check holds changed lines to (tools/check-style); Graphviz, which
# lays out tsqlinks' picture of a set, and an SVG renderer to draw it.
TEST_PACKAGES=(help2man man-db desktop-file-utils shared-mime-info libxml2-utils libglib2.0-bin
  dpkg-dev lintian clang-format-14 graphviz librsvg2-bin)
# The package's manual pages and its dependencies on shared libraries.
PACKAGE_PACKAGES=(help2man dpkg-dev)
# The benchmarks' R-tree, which the host's hit-test grid is weighed against
# (Boost.Geometry's headers).
BENCH_PACKAGES=(libboost-dev)
# The fuzz targets' compiler and its libFuzzer.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
# The Windows builds, 64-bit and 32-bit: the mingw-w64 cross compilers,
# Wine to run their tests (wine32 is Debian's i386 package, so the i386
# architecture is added first), GoogleTest's sources to build for them,
# Python for the resource scripts, a virtual display (Xvfb) and Wine's own
# faces for the tests of the command's windows, the IDL of the OLE types
# that the COM server's type library imports, and the Windows Installer
# package tools (wixl, msibuild).
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix mingw-w64-tools wine64
                  wine32:i386 googletest python3 xvfb xauth libwine-dev fonts-wine wixl msitools)

# Checks the packages named (by default PACKAGES) and installs missing ones.
ensure_packages() {
  [ $# -gt 0 ] || set -- "${PACKAGES[@]}"
  local missing=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
  else
    echo "These Debian packages are missing: ${missing[*]}" >&2
    echo "Install them with: sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
}

# Adds the foreign architecture $1 to dpkg (for its packages, such as
# wine32:i386), when it is not there yet.
ensure_architecture() {
  dpkg --print-foreign-architectures | grep -qx "$1" && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Adding the architecture $1"
    dpkg --add-architecture "$1"
    apt-get update -qq
  else
    echo "The Windows build's 32-bit Wine needs the architecture $1." >&2
    echo "Add it with: sudo dpkg --add-architecture $1 && sudo apt-get update" >&2
    exit 1
  fi
}

build() {
  local preset=$1
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
}

run_tests() {
  local preset=$1
  shift
  ctest --preset "$preset" -j "$(nproc)" "$@"
}

# Runs every fuzz target of build/fuzz for $1 seconds, all at once, each on
# its seed corpus and its former failures (fuzz/corpus/, fuzz/regressions/)
# and on what earlier runs found (build/fuzz/corpus/, not in the repository).
# A crash leaves its input in build/fuzz/artifacts/ and fails the run.
run_fuzzers() {
  local seconds=$1 root=$PWD failed=0
  local -a names=() pids=()
  mkdir -p build/fuzz/artifacts
  for program in build/fuzz/bin/*_fuzzer; do
    local name target
    name=$(basename "$program")
    target=${name%_fuzzer}
    mkdir -p "build/fuzz/corpus/$target" "fuzz/regressions/$target"
    # The outer deadline ends a target that stops answering altogether.
    timeout --kill-after=10 $((seconds + 120)) \
      "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
      -artifact_prefix="$root/build/fuzz/artifacts/$target-" \
      "$root/build/fuzz/corpus/$target" "$root/fuzz/corpus/$target" \
      "$root/fuzz/regressions/$target" >"build/fuzz/$target.log" 2>&1 &
    names+=("$target")
    pids+=($!)
  done
  for i in "${!pids[@]}"; do
    if wait "${pids[$i]}"; then
      echo "fuzz ${names[$i]}: $(grep -o 'stat::number_of_executed_units: *[0-9]*' \
        "build/fuzz/${names[$i]}.log" | grep -o '[0-9]*$') inputs in ${seconds} s, no failure"
    else
      failed=1
      echo "fuzz ${names[$i]}: FAILED (build/fuzz/${names[$i]}.log):" >&2
      grep -E -A15 "check failed|ERROR:" "build/fuzz/${names[$i]}.log" | head -40 >&2
    fi
  done
  return $failed
}

fuzz() {
  ensure_packages "${FUZZ_PACKAGES[@]}"
  build fuzz
  run_fuzzers "$1"
}

case "${1:-}" in
  run)
    ensure_packages
    # Only the program: its language files and settings file are laid
    # beside it when the build is configured.
    cmake --preset default >/dev/null
    cmake --build --preset default --target tsqhost
    if [ -n "${QT_QPA_PLATFORM:-}${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
      exec build/default/bin/tsqhost --desktop examples/site-plan.tsq
    fi
    exec build/default/bin/tsqhost --web-program /usr/bin/web-browser \
      --script examples/sample-session.tsqs \
      examples/site-plan.tsq
    ;;
  test)
    ensure_packages "${PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    tools/check-style
    build default
    run_tests default
    build asan
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_tests asan
    ensure_architecture i386
    ensure_packages "${WINDOWS_PACKAGES[@]}"
    tools/fetch-debian-source simdjson build/third-party
    # 64-bit first: the 32-bit build's tests register both side by side.
    # Wine now and then fails to start a program at all on a loaded machine
    # (no output, a few milliseconds); such a test gets a second start.
    for preset in windows windows32; do
      build "$preset"
      run_tests "$preset" --repeat until-pass:2
    done
    fuzz 10
    ;;
  bench)
    shift
    ensure_packages "${PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
    build default
    build/default/bin/tsq_bench "$@"
    # The verdict: each row in processes of their own, on two processors.
    exec build/default/bin/tsq_fresh
    ;;
  fuzz)
    ensure_packages
    fuzz "${2:-60}"
    ;;
  package)
    ensure_packages "${PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
    build package
    cpack --preset package
    ensure_architecture i386
    ensure_packages "${WINDOWS_PACKAGES[@]}"
    tools/fetch-debian-source simdjson build/third-party
    for preset in windows windows32; do
      cmake --preset "$preset" >/dev/null
      cmake --build --preset "$preset" --target tsq_windows_package
      folder=build/$preset/package
      arch=x64
      [ "$preset" = windows32 ] && arch=x86
      cp "$folder"/tsqHyperlinks412-*.msi build/package/
      # The debug link names the file: it keeps its name, in a folder per
      # architecture.
      mkdir -p "build/package/$arch"
      cp "$folder"/tsqHyperlinks412.dll.debug "build/package/$arch/"
    done
    ls build/package/*.deb build/package/*.msi
    ;;
  *)
    echo "usage: ./build.sh run | test | bench [BENCHMARK OPTIONS] | fuzz [SECONDS] | package" >&2
    exit 2
    ;;
esac
