#!/usr/bin/env bash
# tools/check-format against stand-in formatters: one of another major version is refused with
# a line that says which version to install, before any file is looked at; the pinned version
# goes on to check the files.
set -uo pipefail
TOP="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# expect NAME VERSION STATUS TEXT: check-format with a clang-format-14 that reports VERSION
# exits with STATUS and prints TEXT.
expect() {
    local name="$1" version="$2" status="$3" text="$4"
    local bin="$work/$name"
    mkdir "$bin"
    # Every package reads as installed; the formatter logs the files it is given.
    printf '#!/bin/sh\necho "ok installed"\n' >"$bin/dpkg-query"
    cat >"$bin/clang-format-14" <<SHIM
#!/bin/sh
if [ "\$1" = --version ]; then
    echo "Debian clang-format version $version"
    exit 0
fi
echo "\$@" >"$bin/formatted"
SHIM
    chmod +x "$bin/"*
    local output
    output="$(PATH="$bin:$PATH" bash "$TOP/tools/check-format" 2>&1)"
    local got=$?
    if [ "$got" -ne "$status" ] || [[ "$output" != *"$text"* ]]; then
        echo "FAIL $name: exit $got (wanted $status), output:"$'\n'"$output"
        failures=$((failures + 1))
    fi
}

expect newer 15.0.7 1 "is clang-format 15; the code is formatted with clang-format 14"
expect older 13.0.1 1 "install clang-format-14"
expect unknown "" 1 "is clang-format of an unknown version"
expect pinned 14.0.6 0 "formatting is clean"
for refused in newer older unknown; do
    if [ -e "$work/$refused/formatted" ]; then
        echo "FAIL $refused: the files were checked with the wrong formatter"
        failures=$((failures + 1))
    fi
done
grep -q -- "--dry-run --Werror .*src/main.cpp" "$work/pinned/formatted" 2>/dev/null || {
    echo "FAIL pinned: the files were not checked: $(cat "$work/pinned/formatted" 2>/dev/null)"
    failures=$((failures + 1))
}
[ "$failures" -eq 0 ] && echo "check-format: all cases passed"
exit "$failures"
