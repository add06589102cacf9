#!/usr/bin/env bash
# Installs the Debian packages the game, its tests and its benchmarks build with.
# Silent and quick when everything is already there. As root it calls apt-get directly, as
# another user through sudo; without sudo it names what is missing and stops. Another apt or
# dpkg run (an unattended upgrade, a second build) is waited for, up to ten minutes.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
    fonts-comfortaa fonts-dejavu-core
    libbox2d-dev nlohmann-json3-dev libssl-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    # Sound: the mixer's device, the decoder of the generated clips and the music's encoder.
    libopenal-dev libsndfile1-dev libvorbis-dev libogg-dev
    # Networking for the ad feed and cross promotion; the studio's reference server.
    libcurl4-openssl-dev libcpp-httplib-dev
    # Fuzz targets (libFuzzer comes with clang).
    clang libclang-rt-dev
    # Install checks: the Debian package, the desktop entry and the AppStream metainfo.
    dpkg-dev desktop-file-utils appstream
    # The tween benchmark also times this tweening library when its header is there.
    libtweeny-dev
    # ./test checks the format of every source file with this version.
    clang-format-14
)
lock_wait_seconds=600

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

install_hint="apt-get update && apt-get install --no-install-recommends ${missing[*]}"
if ! command -v apt-get >/dev/null; then
    echo "deps: missing ${missing[*]}, and there is no apt-get to install them with" >&2
    exit 1
fi
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "deps: missing ${missing[*]}" >&2
        echo "deps: there is no sudo; as root, run: $install_hint" >&2
        exit 1
    fi
    sudo=(sudo)
fi

# apt-get with the dpkg lock waited for. The package lists' lock (apt-get update) and the
# archive lock have no such setting in every apt, so a refusal that names a lock is retried.
apt_get() {
    local deadline=$((SECONDS + lock_wait_seconds)) output said=""
    while true; do
        if output=$("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
            apt-get -o DPkg::Lock::Timeout="$lock_wait_seconds" "$@" 2>&1 >/dev/null); then
            return 0
        fi
        if [[ $output != *"lock"* ]] || [ $SECONDS -ge $deadline ]; then
            printf '%s\n' "$output" >&2
            echo "deps: apt-get $* failed; to install by hand: $install_hint" >&2
            return 1
        fi
        [ -n "$said" ] || echo "deps: waiting for another package manager to finish"
        said=1
        sleep 5
    done
}

echo "deps: installing ${missing[*]}"
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
