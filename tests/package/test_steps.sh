# The steps both package tests take, sourced with the test's name: a scratch directory of
# that name, removed when the test ends; fail, which reports a failure and goes on; and
# finish, which ends the test, failed if anything failed, else with its closing line.
scratch="$(mktemp -d "${TMPDIR:-/tmp}/hakohige $1.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
finish() {
  if [[ $failures -ne 0 ]]; then
    echo "$failures failures"
    exit 1
  fi
  echo "$1"
}
