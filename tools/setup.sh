# Shared by tools/run and tools/test: installs the Debian packages the build needs and
# configures a build folder. Source it; it defines ensure_packages and configure_build.

TOP="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

BUILD_PACKAGES=(cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
    nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
    fonts-dejavu-core)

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
        -DTAMBOREL_TESTS=OFF -DTAMBOREL_BENCH=OFF >/dev/null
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
    if [ ! -f /tmp/.tamborel-apt-updated ]; then
        apt-get update -qq && touch /tmp/.tamborel-apt-updated
    fi
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# configure_build DIR [CMAKE ARGS...]
configure_build() {
    local dir="$1"
    shift
    cmake -S "$TOP" -B "$dir" -G Ninja "$@" >/dev/null
}
