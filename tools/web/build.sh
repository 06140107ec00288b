#!/usr/bin/env bash
# Builds the game as a web page, build/web/orv.html (with orv.js, orv.wasm and
# orv.data), with Debian's emscripten. The libraries under it (SDL2,
# SDL2_mixer, libpng, zlib, FreeType, Dear ImGui) are compiled from Debian's
# own source packages, fetched with apt-get source through a private apt
# folder whose deb-src lines are made from the machine's apt sources; the
# system's apt set-up is left as it is. Nothing else is downloaded.
#
# Sources and built libraries are kept in ORV_WEB_CACHE (default
# ~/.cache/orv-web) to save time on later runs; the script works from an
# empty one. ORV_WEB_JOBS sets the build's parallel jobs (default nproc).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
CACHE="${ORV_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/orv-web}"
JOBS="${ORV_WEB_JOBS:-$(nproc)}"
OUT="$ROOT/build/web"
APT="$CACHE/apt"
SRC="$CACHE/src"
PREFIX="$CACHE/prefix"
# The source packages of the libraries under the page.
PACKAGES=(zlib libpng1.6 freetype libsdl2 libsdl2-mixer imgui)

# Debian's emcc runs acorn and friends from Debian's node modules.
export NODE_PATH=/usr/share/nodejs

step() { printf '\n== web: %s ==\n' "$1"; }

# --- the source packages --------------------------------------------------------
apt_private() {
    apt-get -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$APT/sources.list.d" \
        -o Dir::State::Lists="$APT/lists" -o Dir::Cache="$APT/cache" -o Debug::NoLocking=1 "$@"
}

# deb-src lines for every deb line of the machine's own sources, in both formats.
make_source_lists() {
    mkdir -p "$APT/sources.list.d" "$APT/lists/partial" "$APT/cache/archives/partial"
    rm -f "$APT/sources.list.d/"*
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -e "$f" ] || continue
        sed 's/^Types:.*/Types: deb-src/' "$f" >"$APT/sources.list.d/$(basename "$f")"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -e "$f" ] || continue
        sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >"$APT/sources.list.d/$(basename "$f")"
    done
}

fetch_sources() {
    local missing=() p
    for p in "${PACKAGES[@]}"; do
        compgen -G "$SRC/${p}_*.dsc" >/dev/null || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    step "fetching the source packages: ${missing[*]}"
    make_source_lists
    apt_private update -qq
    mkdir -p "$SRC"
    (cd "$SRC" && apt_private source --download-only -qq "${missing[@]}")
}

# The unpacked tree of a source package, with Debian's patches applied. apt
# has checked the files against the archive's signed index already, so the
# .dsc's own signature (which needs Debian's keyring) is not checked again.
unpacked() {
    local dsc dir
    dsc="$(ls "$SRC/${1}"_*.dsc | head -n1)"
    dir="$SRC/tree/$(basename "$dsc" .dsc)"
    if [ ! -d "$dir" ]; then
        mkdir -p "$SRC/tree"
        rm -rf "$dir.part"
        dpkg-source --no-check -x "$dsc" "$dir.part" >/dev/null
        mv "$dir.part" "$dir"
    fi
    echo "$dir"
}

# --- the libraries --------------------------------------------------------------
# Each is built once into the prefix; its stamp names the source and the options
# it was built with, and a change to either builds it again.
built() { [ -e "$PREFIX/stamps/$1" ] && [ "$(cat "$PREFIX/stamps/$1")" = "$2" ]; }
stamp() { mkdir -p "$PREFIX/stamps" && echo "$2" >"$PREFIX/stamps/$1"; }

cmake_lib() { # NAME SOURCE-PACKAGE CMAKE-OPTIONS...
    local name="$1" dir
    dir="$(unpacked "$2")"
    shift 2
    built "$name" "$dir $*" && return 0
    step "$name"
    local b="$CACHE/build/$name"
    rm -rf "$b"
    emcmake cmake -S "$dir" -B "$b" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
        -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" >/dev/null
    cmake --build "$b" -j"$JOBS" >/dev/null
    cmake --install "$b" >/dev/null
    stamp "$name" "$dir $*"
}

build_zlib() {
    local dir
    dir="$(unpacked zlib)"
    built zlib "$dir" && return 0
    step "zlib"
    local b="$CACHE/build/zlib"
    rm -rf "$b" && mkdir -p "$CACHE/build" && cp -r "$dir" "$b"
    (cd "$b" && CFLAGS=-O2 emconfigure ./configure --static --prefix="$PREFIX" >/dev/null &&
        emmake make -j"$JOBS" libz.a >/dev/null && emmake make install >/dev/null)
    stamp zlib "$dir"
}

build_libraries() {
    build_zlib
    local zlib=(-DZLIB_INCLUDE_DIR="$PREFIX/include" -DZLIB_LIBRARY="$PREFIX/lib/libz.a")
    cmake_lib libpng libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF "${zlib[@]}"
    # FreeType's gzip module uses the zlib above rather than a copy of its own.
    cmake_lib FreeType freetype -DFT_REQUIRE_ZLIB=ON "${zlib[@]}" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
    cmake_lib SDL2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
    # MP3 (through dr_mp3, which the source package keeps) and WAV; nothing else.
    cmake_lib SDL2_mixer libsdl2-mixer -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" -DSDL2MIXER_SAMPLES=OFF \
        -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
        -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MINIMP3=OFF -DSDL2MIXER_MP3_MPG123=OFF \
        -DSDL2MIXER_WAVE=ON -DSDL2MIXER_OGG=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
        -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_CMD=OFF
}

build_orv() {
    step "Orv"
    local imgui
    imgui="$(unpacked imgui)"
    emcmake cmake -S "$ROOT" -B "$OUT" -DCMAKE_BUILD_TYPE=Release -DORV_WERROR=ON \
        -DORV_WEB_PREFIX="$PREFIX" -DORV_IMGUI_SOURCE="$imgui" >/dev/null
    cmake --build "$OUT" -j"$JOBS" --target orv
    echo "built $OUT/orv.html (serve the folder and open orv.html)"
}

fetch_sources
build_libraries
build_orv
