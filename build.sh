#!/usr/bin/env bash
# Sets up, builds and runs the hyperlink command on a fresh Debian machine.
#   ./build.sh run    build, then replay the sample session on the sample drawings
#   ./build.sh test   build, then run every test (also in the sanitizer build)
# Missing Debian packages are installed when running as root; otherwise the
# script names them and stops.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(g++ cmake ninja-build libgtest-dev nlohmann-json3-dev)

ensure_packages() {
  local missing=()
  for package in "${PACKAGES[@]}"; do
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

build() {
  local preset=$1
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
}

run_tests() {
  local preset=$1
  ctest --preset "$preset" -j "$(nproc)"
}

case "${1:-}" in
  run)
    ensure_packages
    build default
    exec build/default/bin/tsqhost --script examples/sample-session.tsqs \
      examples/site-plan.tsq
    ;;
  test)
    ensure_packages
    build default
    run_tests default
    build asan
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_tests asan
    ;;
  *)
    echo "usage: ./build.sh run | test" >&2
    exit 2
    ;;
esac
