# Shared by the tools: installs the Debian packages the build needs and configures a build
# folder. Source it; it defines ensure_packages, configure_build and build_targets.

TOP="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

BUILD_PACKAGES=(cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
    nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
    fonts-sil-andika fonts-dejavu-core)

# Another apt or dpkg (an unattended upgrade, a second tool) may hold the lock: wait for it
# up to five minutes instead of failing at once.
apt_get() {
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 "$@"
}

# The package lists are fetched once per boot; a failed fetch (the network, a mirror, the lock)
# is tried once more before giving up, since an install from stale lists fails later and less
# clearly.
update_package_lists() {
    local marker="${TMPDIR:-/tmp}/.tamborel-apt-updated"
    [ -f "$marker" ] && return 0
    local attempt
    for attempt in 1 2; do
        if apt_get update -qq >&2; then
            touch "$marker"
            return 0
        fi
        echo "apt-get update failed (attempt $attempt of 2)" >&2
        [ "$attempt" -eq 1 ] && sleep 5
    done
    echo "error: cannot fetch the Debian package lists (apt-get update failed twice, see above);" \
        "check the network and /etc/apt/sources.list, then run the tool again" >&2
    exit 1
}

# The browser version: emscripten compiles the game, the font goes beside the page.
WEB_PACKAGES=(emscripten nlohmann-json3-dev fonts-dejavu-core python3)
WEB_PAGE="$TOP/build/web"

# ensure_web_test_tools : the page test's browser and Node.js (with npm, which some Node.js
# packages bring and Debian's does not).
ensure_web_test_tools() {
    ensure_packages "${WEB_PACKAGES[@]}" chromium nodejs
    command -v npm >/dev/null || ensure_packages npm
}

# build_web_page : compiles the game with emscripten and puts the page together in $WEB_PAGE.
build_web_page() {
    local objects="$TOP/build/web-objects"
    # Optimising runs emscripten's JavaScript tools, which find their modules here.
    export NODE_PATH=/usr/share/nodejs
    emcmake cmake -S "$TOP" -B "$objects" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DTAMBOREL_TESTS=OFF -DTAMBOREL_BENCH=OFF -DTAMBOREL_WERROR=ON >/dev/null
    cmake --build "$objects" --target tamborel -j "${JOBS:-$(nproc)}"
    mkdir -p "$WEB_PAGE"
    cp "$objects"/tamborel.js "$objects"/tamborel.wasm "$objects"/tamborel.data \
        "$TOP/src/backend/web/index.html" /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf \
        "$WEB_PAGE/"
}

# ensure_packages PKG... : installs the missing ones (apt-get as root), or prints the command.
ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "ok installed" || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Tamborel needs these Debian packages. Install them with:" >&2
        echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing ${missing[*]} ..." >&2
    update_package_lists
    if ! apt_get install -y -qq --no-install-recommends "${missing[@]}" >&2; then
        echo "error: apt-get install failed for: ${missing[*]} (see above)" >&2
        exit 1
    fi
}

# configure_build DIR [CMAKE ARGS...]
configure_build() {
    local dir="$1"
    shift
    cmake -S "$TOP" -B "$dir" -G Ninja "$@" >/dev/null
}

# build_targets DIR TARGET... : builds with ninja's progress line on standard error, so that a
# first build (a few minutes) shows how far it is while standard output stays the program's.
build_targets() {
    local dir="$1"
    shift
    cmake --build "$dir" --target "$@" >&2
}

# help_if_asked "$@" : a tool's --help prints the comment at the top of the tool (what it does,
# its arguments) and stops, before anything is installed or built.
help_if_asked() {
    case "${1:-}" in
        -h | --help)
            sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$0"
            exit 0
            ;;
    esac
}
