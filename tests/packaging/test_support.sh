# SPDX-License-Identifier: Apache-2.0
# What the packaging tests share; sourced by each of them.

set -euo pipefail

# Stops the test with `message`.
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# Makes a scratch folder, removed when the test ends, in $scratch.
make_scratch() {
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/tsq-$1-XXXXXX")
  trap 'rm -rf "$scratch"' EXIT
}

# Fails naming the Debian packages of `hint` unless every tool is there.
require_tools() {
  local hint=$1 tool
  shift
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is missing ($hint; ./build.sh installs them)"
  done
}

# Replays the sample session with `program` in a fresh copy of the examples
# folder `examples`, from that copy's folder, as a user of an installed
# program would; the transcript goes to `transcript`.
replay_sample_session() {
  local program=$1 examples=$2 transcript=$3 work
  work=$(mktemp -d "$scratch/work-XXXXXX")
  cp -r "$examples" "$work/examples"
  mkdir "$work/build"
  (cd "$work" && LC_ALL=C LANG=C "$program" --web-program /usr/bin/web-browser \
    --script examples/sample-session.tsqs examples/site-plan.tsq >"$transcript" 2>&1 </dev/null) ||
    fail "$program failed on the sample session: $(tail -5 "$transcript")"
}
