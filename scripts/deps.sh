# Debian packages: installs what is missing, once. Sourced by the set-up scripts.
install_packages() {
    local missing=()
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "ok installed" || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

BUILD_PACKAGES=(build-essential cmake ccache pkg-config libwxgtk3.2-dev libcurl4-openssl-dev nlohmann-json3-dev libgtest-dev libssl-dev libsecret-1-dev
    libgmime-3.0-dev libsqlite3-dev libidn2-dev libpsl-dev publicsuffix libc-ares-dev)
# What the program calls at run time: xdg-email hands a report to the desktop's mail program.
RUN_PACKAGES=(xdg-utils)
# What norvex-bench and bench/startup.sh need beside the build: an X server and
# its tools, and xclip, which holds the memory figures' message on the clipboard.
BENCH_PACKAGES=(xvfb x11-utils xclip)
