#!/usr/bin/env bash
# ensure_packages against a stand-in apt-get: it waits for the apt lock, tries a failed
# `apt-get update` once more, and stops with a clear line when the lists or the install fail.
set -uo pipefail
TOP="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
# A root shell where no package is installed; apt-get logs its calls and fails `update` as
# often as FAILED_UPDATES says, and `install` when FAIL_INSTALL is set.
cat >"$work/bin/apt-get" <<'SHIM'
#!/usr/bin/env bash
echo "$*" >>"$CALLS"
if [[ " $* " == *" update "* ]]; then
    count=$(cat "$CALLS.updates" 2>/dev/null || echo 0)
    echo $((count + 1)) >"$CALLS.updates"
    [ "$count" -ge "${FAILED_UPDATES:-0}" ]
    exit
fi
[ -z "${FAIL_INSTALL:-}" ]
SHIM
printf '#!/bin/sh\nexit 1\n' >"$work/bin/dpkg-query"
printf '#!/bin/sh\necho 0\n' >"$work/bin/id"
printf '#!/bin/sh\n' >"$work/bin/sleep"
chmod +x "$work/bin/"*

failures=0
# expect NAME STATUS TEXT [ENV...]: ensure_packages of one package in a fresh temporary folder
# exits with STATUS and prints TEXT.
expect() {
    local name="$1" status="$2" text="$3"
    shift 3
    local case="$work/$name"
    mkdir "$case"
    local output
    output="$(env PATH="$work/bin:$PATH" TMPDIR="$case" CALLS="$case/calls" "$@" \
        bash -c 'source "$0/tools/setup.sh" && ensure_packages tamborel-needed' "$TOP" 2>&1)"
    local got=$?
    if [ "$got" -ne "$status" ] || [[ "$output" != *"$text"* ]]; then
        echo "FAIL $name: exit $got (wanted $status), output:"$'\n'"$output"
        failures=$((failures + 1))
    fi
    if ! grep -q -- "-o DPkg::Lock::Timeout=300" "$case/calls"; then
        echo "FAIL $name: apt-get was called without waiting for the lock: $(cat "$case/calls")"
        failures=$((failures + 1))
    fi
}

expect installs 0 "Installing tamborel-needed"
expect retries-the-lists-once 0 "apt-get update failed (attempt 1 of 2)" FAILED_UPDATES=1
expect stops-when-the-lists-fail-twice 1 "cannot fetch the Debian package lists" FAILED_UPDATES=2
expect says-which-install-failed 1 "apt-get install failed for: tamborel-needed" FAIL_INSTALL=1
if grep -q install "$work/stops-when-the-lists-fail-twice/calls"; then
    echo "FAIL: installed from lists that could not be fetched"
    failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] && echo "ensure_packages: all cases passed"
exit "$failures"
