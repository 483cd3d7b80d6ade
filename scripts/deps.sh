#!/usr/bin/env bash
# Installs the Debian packages the build needs and builds the libraries Debian 12 lacks
# (static SDL 3, static Lua 5.4.7 with the mod sandbox's patches, and the Dear ImGui sources)
# from Debian's own source packages of newer suites.
# Built libraries are cached by version under $SOV_DEPS_DIR (default ~/.cache/sov-deps), so a
# second run does nothing but check.
set -euo pipefail

DEPS_DIR=${SOV_DEPS_DIR:-"$HOME/.cache/sov-deps"}
SDL_SUITE=trixie
SDL_PACKAGE=libsdl3
SDL_VERSION=${SOV_SDL_VERSION:-3.2.10}
# Lua 5.4.6 and later start a closing coroutine's C calls from its closer's count; Debian 12
# has 5.4.4. Built with the patches in scripts/patches/lua-<version>, whose digest names the
# cache folder (cmake/SovDeps.cmake finds it by the same digest).
LUA_SUITE=trixie
LUA_PACKAGE=lua5.4
LUA_VERSION=5.4.7
IMGUI_SUITE=sid
IMGUI_PACKAGE=imgui
IMGUI_SERIES=1.92
# The menu's Latin fonts (SIL Open Font Licence), from their npm packages' WOFF2 files.
ATKINSON_VERSION=5.2.8
ALEGREYA_VERSION=5.2.8

PACKAGES=(
  cmake ninja-build g++ clang libclang-rt-14-dev pkg-config ccache git dpkg-dev python3
  libx11-dev libxext-dev libxrandr-dev libxcursor-dev libxfixes-dev libxi-dev libxss-dev libxtst-dev
  libxkbcommon-dev libwayland-dev wayland-protocols libegl-dev libdecor-0-dev libdrm-dev libgbm-dev
  libasound2-dev libpulse-dev libudev-dev libdbus-1-dev libpipewire-0.3-dev libibus-1.0-dev
  libvulkan-dev mesa-vulkan-drivers vulkan-tools glslang-tools
  patch qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  ffmpeg xvfb xauth fonts-dejavu-core xfonts-shinonome genisoimage xorriso unzip zip zlib1g-dev libarchive-tools
  woff2 fonttools fonts-noto-cjk
)

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

log() { printf '[deps] %s\n' "$*"; }

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -eq 0 ] && command -v npm >/dev/null; then
    log "Debian packages present"
    return
  fi
  command -v npm >/dev/null || missing+=(npm)
  log "installing: ${missing[*]}"
  as_root apt-get update -qq
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The Debian mirror this machine already uses, read from its apt sources.
debian_mirror() {
  local uri
  uri=$(grep -h -E '^\s*(URIs:|deb )' /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null \
        | grep -v -- '-security' | grep -o -E 'https?://[^ ]+/debian/?' | head -n 1)
  [ -n "$uri" ] || { echo "no Debian mirror found in the apt sources" >&2; exit 1; }
  echo "${uri%/}"
}

# apt-get source with a private list and state folder: the machine's apt configuration is untouched.
private_apt() {
  local suite=$1; shift
  local root="$DEPS_DIR/apt-$suite"
  mkdir -p "$root/lists/partial" "$root/cache/archives/partial" "$root/etc"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $(debian_mirror) $suite main" > "$root/etc/sources.list"
  local opts=(-o Dir::Etc::SourceList="$root/etc/sources.list" -o Dir::Etc::SourceParts=/dev/null
              -o Dir::State::Lists="$root/lists" -o Dir::Cache="$root/cache"
              -o APT::Sandbox::User=root)
  if [ ! -e "$root/lists/.updated" ]; then
    apt-get "${opts[@]}" update -qq
    touch "$root/lists/.updated"
  fi
  apt-get "${opts[@]}" "$@"
}

fetch_source() { # suite package version-or-empty dest
  local suite=$1 pkg=$2 ver=$3 dest=$4
  mkdir -p "$dest"
  ( cd "$dest" && private_apt "$suite" source --download-only -qq "$pkg${ver:+=$ver*}" )
}

build_sdl() {
  local prefix="$DEPS_DIR/sdl3-$SDL_VERSION"
  if [ -f "$prefix/.done" ]; then log "SDL $SDL_VERSION cached"; return; fi
  local work="$DEPS_DIR/src/sdl3-$SDL_VERSION"
  rm -rf "$work"; mkdir -p "$work"
  log "fetching $SDL_PACKAGE $SDL_VERSION ($SDL_SUITE)"
  ( cd "$work" && private_apt "$SDL_SUITE" source --download-only -qq "$SDL_PACKAGE" )
  local orig
  orig=$(ls "$work"/libsdl3_"$SDL_VERSION"*.orig.tar.* 2>/dev/null | head -n 1)
  [ -n "$orig" ] || { echo "SDL $SDL_VERSION source did not download (got: $(ls "$work"))" >&2; exit 1; }
  tar -xf "$orig" -C "$work"
  local src
  src=$(find "$work" -maxdepth 1 -mindepth 1 -type d | head -n 1)
  log "building SDL $SDL_VERSION"
  cmake -S "$src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_POSITION_INDEPENDENT_CODE=ON \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST_LIBRARY=OFF -DSDL_TESTS=OFF -DSDL_EXAMPLES=OFF \
    -DSDL_VULKAN=ON -DSDL_GPU=ON -DSDL_RENDER_VULKAN=ON -DSDL_X11=ON -DSDL_WAYLAND=ON -DSDL_OFFSCREEN=ON \
    -DSDL_ALSA=ON -DSDL_PULSEAUDIO=ON -DSDL_PIPEWIRE=ON -DSDL_DUMMYAUDIO=ON -DSDL_HIDAPI=ON \
    -DCMAKE_C_COMPILER_LAUNCHER=ccache >"$work/configure.log"
  cmake --build "$work/build" >"$work/build.log"
  cmake --install "$work/build" >/dev/null
  touch "$prefix/.done"
  rm -rf "$work"
}

# The first 12 hexadecimal digits of the SHA-256 of the patches, in name order, one after the other.
lua_patch_digest() {
  cat "$HERE/patches/lua-$LUA_VERSION"/*.patch | sha256sum | cut -c1-12
}

build_lua() {
  local prefix="$DEPS_DIR/lua-$LUA_VERSION-$(lua_patch_digest)"
  if [ -f "$prefix/.done" ]; then log "Lua $LUA_VERSION cached"; return; fi
  local work="$DEPS_DIR/src/lua-$LUA_VERSION"
  rm -rf "$work" "$prefix"; mkdir -p "$work"
  log "fetching $LUA_PACKAGE $LUA_VERSION ($LUA_SUITE)"
  ( cd "$work" && private_apt "$LUA_SUITE" source --download-only -qq "$LUA_PACKAGE" )
  local orig
  orig=$(ls "$work"/"$LUA_PACKAGE"_"$LUA_VERSION".orig.tar.* 2>/dev/null | head -n 1)
  [ -n "$orig" ] || { echo "Lua $LUA_VERSION source did not download (got: $(ls "$work"))" >&2; exit 1; }
  tar -xf "$orig" -C "$work"
  local src="$work/lua-$LUA_VERSION"
  [ -f "$src/src/lua.h" ] || { echo "no lua-$LUA_VERSION folder in $(basename "$orig")" >&2; exit 1; }
  local p
  for p in "$HERE/patches/lua-$LUA_VERSION"/*.patch; do
    patch -d "$src" -p1 --quiet --forward < "$p" || { echo "$(basename "$p") does not apply to Lua $LUA_VERSION" >&2; exit 1; }
  done
  log "building Lua $LUA_VERSION"
  # As Debian builds it (5.3 compatibility), without the dynamic library loader.
  make -C "$src/src" liblua.a CC="gcc -std=gnu99" SYSCFLAGS="-DLUA_USE_POSIX" MYCFLAGS="-fPIC -g" \
    >"$work/build.log" 2>&1 || { tail -n 20 "$work/build.log" >&2; exit 1; }
  mkdir -p "$prefix/include" "$prefix/lib"
  cp "$src/src"/{lua.h,luaconf.h,lualib.h,lauxlib.h,lua.hpp} "$prefix/include/"
  cp "$src/src/liblua.a" "$prefix/lib/"
  touch "$prefix/.done"
  rm -rf "$work"
}

fetch_imgui() {
  local marker
  marker=$(ls -d "$DEPS_DIR"/imgui-"$IMGUI_SERIES"*/.done 2>/dev/null | head -n 1 || true)
  if [ -n "$marker" ]; then log "ImGui cached ($(dirname "$marker"))"; return; fi
  local work="$DEPS_DIR/src/imgui"
  rm -rf "$work"; mkdir -p "$work"
  log "fetching $IMGUI_PACKAGE $IMGUI_SERIES ($IMGUI_SUITE)"
  ( cd "$work" && private_apt "$IMGUI_SUITE" source --download-only -qq "$IMGUI_PACKAGE" )
  local orig ver
  orig=$(ls "$work"/imgui_*.orig.tar.* | head -n 1)
  ver=$(basename "$orig" | sed -E 's/^imgui_([0-9.]+).*/\1/; s/\.$//')
  case "$ver" in "$IMGUI_SERIES"*) ;; *) echo "ImGui $ver is not $IMGUI_SERIES" >&2; exit 1;; esac
  local dest="$DEPS_DIR/imgui-$ver"
  rm -rf "$dest"; mkdir -p "$dest"
  tar -xf "$orig" -C "$dest" --strip-components=1
  touch "$dest/.done"
  rm -rf "$work"
}

# Atkinson Hyperlegible Regular and Bold, Alegreya Bold and Medium Italic as TrueType files named
# as the build expects, with the packages' licences.
fetch_menu_fonts() {
  local dest="$DEPS_DIR/menu-fonts-$ATKINSON_VERSION-$ALEGREYA_VERSION"
  if [ -f "$dest/.done" ]; then log "menu fonts cached"; return; fi
  local work="$DEPS_DIR/src/menu-fonts"
  rm -rf "$work" "$dest"; mkdir -p "$work/atkinson" "$work/alegreya" "$dest"
  log "fetching the menu fonts"
  ( cd "$work" && npm pack --silent "@fontsource/atkinson-hyperlegible@$ATKINSON_VERSION" \
      "@fontsource/alegreya@$ALEGREYA_VERSION" >/dev/null )
  tar -xzf "$work"/fontsource-atkinson-hyperlegible-"$ATKINSON_VERSION".tgz -C "$work/atkinson"
  tar -xzf "$work"/fontsource-alegreya-"$ALEGREYA_VERSION".tgz -C "$work/alegreya"
  local pair from to
  for pair in atkinson/atkinson-hyperlegible-latin-400-normal:atkinsonhyperlegible-regular \
              atkinson/atkinson-hyperlegible-latin-700-normal:atkinsonhyperlegible-bold \
              alegreya/alegreya-latin-700-normal:alegreya-bold \
              alegreya/alegreya-latin-500-italic:alegreya-mediumitalic; do
    from="$work/${pair%%/*}/package/files/${pair#*/}"; from=${from%%:*}
    to=${pair##*:}
    woff2_decompress "$from.woff2" >/dev/null
    cp "$from.ttf" "$dest/$to.ttf"
  done
  cp "$work/atkinson/package/LICENSE" "$dest/LICENSE-atkinson-hyperlegible"
  cp "$work/alegreya/package/LICENSE" "$dest/LICENSE-alegreya"
  touch "$dest/.done"
  rm -rf "$work"
}

mkdir -p "$DEPS_DIR"
install_packages
build_sdl
build_lua
fetch_imgui
fetch_menu_fonts
log "ready in $DEPS_DIR"
