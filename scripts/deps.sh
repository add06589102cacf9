#!/usr/bin/env bash
# Installs the Debian packages the game, its tests and its benchmarks build with.
# Silent and quick when everything is already there.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
    fonts-comfortaa fonts-quicksand fonts-dejavu-core
    libopenal-dev libsndfile1-dev
    libbox2d-dev nlohmann-json3-dev libssl-dev libcurl4-openssl-dev libcpp-httplib-dev
    libgtest-dev libgmock-dev libbenchmark-dev libtweeny-dev
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
echo "deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
