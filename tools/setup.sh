# Shared by tools/run and tools/test: installs the Debian packages the build needs and
# configures a build folder. Source it; it defines ensure_packages and configure_build.

TOP="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

BUILD_PACKAGES=(cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
    nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
    fonts-sil-andika fonts-dejavu-core)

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
