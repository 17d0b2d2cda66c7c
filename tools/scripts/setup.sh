# Shared by ./play, ./test and .ci/run, which set $root to the top of the checkout.

# Prints the names in packages.txt, stopping at the heading given, if any.
listed_packages() {
    sed -e "${1:+/^# $1/,\$d}" -e 's/#.*//' "$root/packages.txt" | xargs -n 1
}

is_debian_12() {
    [ -r /etc/os-release ] && (. /etc/os-release && [ "$ID" = debian ] && [ "${VERSION_ID:-}" = 12 ])
}

# Installs whichever of the named packages are missing. On another system it can only name them, once.
install_packages() {
    if ! is_debian_12; then
        if [ ! -d "$root/build" ]; then
            echo "This is not Debian 12. Install your system's equivalents of these packages:"
            echo "$@" | fold -s -w 100
        fi
        return
    fi

    local package missing=() as_root=()
    for package in "$@"; do
        [ "$(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0

    echo "Installing missing packages: ${missing[*]}"
    if [ "$(id -u)" != 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "There is no sudo here. As root, run: apt-get install ${missing[*]}" >&2
            exit 1
        fi
        as_root=(sudo)
    fi
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    [ -f "$root/build/$preset/build.ninja" ] || (cd "$root" && cmake --preset "$preset")
    ninja -C "$root/build/$preset" "$@"
}
