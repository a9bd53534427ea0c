#!/usr/bin/env bash
# The game as a desktop installs it, from a build folder:
#   packaging_test.sh install BUILD_DIR   installs into a temporary prefix, checks the desktop
#                                         entry and the metadata, and plays the installed game
#                                         headless from another folder
#   packaging_test.sh deb BUILD_DIR       builds the Debian package; lintian finds no error in it
# Exits 77 (skipped) when a checker is not installed.
set -euo pipefail
mode="$1"
build="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

check_install() {
    local prefix="$work/prefix"
    cmake --install "$build" --prefix "$prefix" >/dev/null
    local file
    for file in games/tamborel share/tamborel/assets/scenes/build.json \
        share/tamborel/config/release.json share/applications/tamborel.desktop \
        share/metainfo/org.tamborel.tamborel.metainfo.xml \
        share/icons/hicolor/scalable/apps/tamborel.svg share/icons/hicolor/48x48/apps/tamborel.png \
        share/icons/hicolor/256x256/apps/tamborel.png share/man/man6/tamborel.6.gz \
        share/doc/tamborel/changelog.gz share/doc/tamborel/copyright; do
        [ -s "$prefix/$file" ] || fail "the install has no $file"
    done
    mkdir "$work/elsewhere"
    (cd "$work/elsewhere" && "$prefix/games/tamborel" --headless --level 1 --frames 2 \
        --data-dir "$work/data" --dump state.json) || fail "the installed game did not run"
    grep -q '"name": "Scene1"' "$work/elsewhere/state.json" || fail "the installed game did not play level 1"
    if ! command -v desktop-file-validate >/dev/null || ! command -v appstreamcli >/dev/null; then
        echo "desktop-file-validate or appstreamcli is not installed: the entry is not checked"
        exit 77
    fi
    desktop-file-validate "$prefix/share/applications/tamborel.desktop"
    appstreamcli validate --no-net "$prefix/share/metainfo/org.tamborel.tamborel.metainfo.xml"
}

check_deb() {
    if ! command -v lintian >/dev/null; then
        echo "lintian is not installed: the package is not checked"
        exit 77
    fi
    cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >/dev/null
    local report status=0
    report="$(lintian --fail-on error "$work"/tamborel_*.deb 2>&1)" || status=$?
    echo "$report"
    [ "$status" -eq 0 ] || fail "lintian found errors in the package"
}

case "$mode" in
    install) check_install ;;
    deb) check_deb ;;
    *) fail "unknown mode $mode" ;;
esac
echo "packaging $mode: passed"
