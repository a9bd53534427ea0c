#!/usr/bin/env bash
# .ci/run against stand-in tools: a finding of clang-tidy fails the run as a failing suite does,
# each named at the end with the tool's own output shown, and both run even when one fails.
set -uo pipefail
TOP="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# expect NAME TEST_STATUS TIDY_STATUS STATUS TEXT...: .ci/run in a tree whose tools/test and
# tools/tidy exit with the given statuses exits with STATUS and prints every TEXT.
expect() {
    local name="$1" test_status="$2" tidy_status="$3" status="$4"
    shift 4
    local tree="$work/$name"
    mkdir -p "$tree/.ci" "$tree/tools"
    cp "$TOP/.ci/run" "$tree/.ci/run"
    printf 'BUILD_PACKAGES=()\nensure_packages() { :; }\n' >"$tree/tools/setup.sh"
    printf 'echo "== formatting is clean"\n' >"$tree/tools/check-format"
    printf 'echo "suite ran"\nexit %s\n' "$test_status" >"$tree/tools/test"
    printf 'echo "src/Some.cpp:1:1: error: a finding"\nexit %s\n' "$tidy_status" >"$tree/tools/tidy"
    local output
    output="$(bash "$tree/.ci/run" 2>&1)"
    local got=$?
    local text
    for text in "$@"; do
        if [[ "$output" != *"$text"* ]]; then
            echo "FAIL $name: no \"$text\" in the output:"$'\n'"$output"
            failures=$((failures + 1))
        fi
    done
    if [ "$got" -ne "$status" ]; then
        echo "FAIL $name: exit $got (wanted $status), output:"$'\n'"$output"
        failures=$((failures + 1))
    fi
}

expect both-pass 0 0 0 "suite ran" "error: a finding"
expect tidy-fails 0 1 1 "suite ran" "error: a finding" "CI failed: clang-tidy"
expect suite-fails 1 0 1 "error: a finding" "CI failed: tools/test"
expect both-fail 1 1 1 "CI failed: tools/test" "CI failed: clang-tidy"
[ "$failures" -eq 0 ] && echo ".ci/run: all cases passed"
exit "$failures"
