#!/usr/bin/env bash
# The README holds on a fresh clone: its headless command lines run as written, every tool it
# names is there and answers --help, every tool of tools/ is named, and its tables (and the man
# page) list every option of the program and every script command.
#   readme_test.sh TOP PROGRAM
set -uo pipefail
TOP="$1"
PROGRAM="$2"
README="$TOP/README.md"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The command lines of the README's sh blocks, without their comments.
commands() {
    sed -n '/^```sh$/,/^```$/{/^```/d;s/  *#.*$//;p}' "$README"
}

# A headless line runs in a fresh folder beside the tree's tests/, with the built program in
# the place of tools/run or build/…/tamborel, and writes what it names there.
run_headless() {
    local line="$1" folder="$work/run$2"
    mkdir -p "$folder"
    ln -s "$TOP/tests" "$folder/tests"
    local -a words
    read -r -a words <<<"$line"
    if ! (cd "$folder" && XDG_DATA_HOME="$folder/data" XDG_CACHE_HOME="$folder/cache" \
        "$PROGRAM" --assets "$TOP/assets" "${words[@]:1}" >"$folder/out.txt" 2>&1); then
        fail "the README's line does not run: $line"$'\n'"$(cat "$folder/out.txt")"
        return
    fi
    local i
    for i in "${!words[@]}"; do
        if [ "${words[$i]}" = --dump ] && [ ! -s "$folder/${words[$((i + 1))]}" ]; then
            fail "the README's line wrote no ${words[$((i + 1))]}: $line"
        fi
    done
}

count=0
while IFS= read -r line; do
    case "$line" in
        "tools/run --headless"* | build/*/tamborel\ --headless*)
            count=$((count + 1))
            run_headless "$line" "$count"
            ;;
    esac
done < <(commands)
[ "$count" -gt 0 ] || fail "the README shows no headless command line"

# Every tool the README names is there; all but run and test (which build) answer --help.
mapfile -t named < <(grep -o 'tools/[a-z][a-z-]*' "$README" | sort -u)
for tool in "${named[@]}"; do
    if [ ! -x "$TOP/$tool" ]; then
        fail "the README names $tool, which is not an executable tool"
    elif [ "$tool" != tools/run ] && [ "$tool" != tools/test ]; then
        help="$("$TOP/$tool" --help 2>&1)" || fail "$tool --help fails: $help"
        [ -n "$help" ] || fail "$tool --help prints nothing"
    fi
done
for tool in "$TOP"/tools/*; do
    name="tools/$(basename "$tool")"
    # A here-string, not a pipe: grep -q leaves at the first match, and a printf still writing
    # into the pipe would then fail the whole pipeline under pipefail (seen on a busy machine).
    if [ -x "$tool" ] && ! grep -qxF "$name" <<<"$(printf '%s\n' "${named[@]}")"; then
        fail "the README does not name $name"
    fi
done

# Every option of the program is in the README's options table and in the man page.
while read -r option; do
    grep -q "^| \`$option" "$README" || fail "the README's options table has no $option"
    grep -q "^\.B.* ${option//-/\\\\-}" "$TOP/packaging/tamborel.6" ||
        fail "the man page has no $option"
done < <("$PROGRAM" --help | grep -o '^  --[a-z-]*' | sed 's/^  //')

# Every script command is in the README's command table.
while read -r command; do
    grep -q "^| \`$command\b" "$README" || fail "the README's script table has no $command"
done < <(grep -oE '^\s*\{"[a-z]+",' "$TOP/src/engine/scripting/ScriptParser.cpp" | cut -d'"' -f2)

[ "$failures" -eq 0 ] && echo "README: $count headless lines ran, every tool, option and command is there"
exit "$failures"
