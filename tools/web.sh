#!/usr/bin/env bash
# The app in a browser.
#   tools/web.sh build        the C libraries for WebAssembly (once, cached outside
#                             the checkout), the resources natively, then the app
#   tools/web.sh serve [PORT] serves build-web/site on 127.0.0.1 (default 8080)
#   tools/web.sh test         the browser tests in headless Chromium
# VELORA_WEB_CACHE overrides the cache folder; VELORA_JOBS the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
export CCACHE_BASEDIR="$root"
jobs="${VELORA_JOBS:-6}"
# Emscripten's optimiser needs Debian's acorn, which a node not from Debian
# does not look for by itself.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

packages=(
  emscripten node-acorn binaryen
  # Debian's source packages unpacked with their patches; a current config.sub.
  dpkg-dev autotools-dev
  # SQLite's amalgamation is generated with tclsh; ICU's data cut with icupkg;
  # the CJK face cut to the app's texts with fontTools.
  tcl icu-devtools python3-fonttools
  # Header-only libraries copied into the prefix from Debian's packages.
  nlohmann-json3-dev libstb-dev libutfcpp-dev
  chromium python3
)

install_packages() {
  command -v node >/dev/null && command -v npm >/dev/null || packages+=(nodejs npm)
  local missing=() p sudo=""
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Source packages of the libraries, in build order.
sources=(zlib libpng1.6 libjpeg-turbo freetype pixman cairo sqlite3 sqlitecpp icu expat geographiclib pugixml taglib)

# apt-get source needs deb-src lines for the suites the machine already uses.
ensure_deb_src() {
  apt-cache showsrc --only-source zlib 2>/dev/null | grep -q '^Version:' && return 0
  local sudo="" list=/etc/apt/sources.list.d/velora-deb-src.sources
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $sudo tee "$list" >/dev/null
  else
    grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $sudo tee "${list%.sources}.list" >/dev/null
  fi
  $sudo apt-get update -qq
}

source_version() {
  apt-cache showsrc --only-source "$1" | sed -n 's/^Version: //p' | sort -V | tail -1
}

# The cache key: every source version and the compiler. Each library's stamp
# holds a hash of its recipe, so a changed recipe rebuilds that library alone.
cache_key() {
  {
    local s
    for s in "${sources[@]}"; do echo "$s $(source_version "$s")"; done
    emcc --version | head -1
  } | sha256sum | cut -c1-16
}

# Our own patches to a library (tools/web-patches/NAME-*.patch), in name order.
patches_of() {
  find "$root/tools/web-patches" -name "$1-*.patch" 2>/dev/null | sort
}

recipe_hash() {
  { declare -f "build_$1"; echo "$emu_flags ${cmake_cross[*]}"; patches_of "$1" | xargs -r cat; } \
    | sha256sum | cut -c1-16
}

apply_patches() {
  local p
  for p in $(patches_of "$1"); do patch -p1 --forward <"$p"; done
}

emu_flags="-O2"
# Emscripten's own emulator line breaks CMake's try-run checks under node 20.
cmake_cross=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch")

fresh_config_sub() {
  local f
  for f in $(find . -name config.sub -o -name config.guess); do
    cp "/usr/share/misc/$(basename "$f")" "$f"
  done
}

# Debian's patches leave Makefile.am newer than Makefile.in: settle the
# timestamps so make does not re-run automake.
settle_autotools() {
  find . -name '*.m4' -exec touch {} +
  sleep 1
  find . \( -name configure -o -name 'config.h.in' -o -name Makefile.in \) -exec touch {} +
}

build_zlib() {
  CFLAGS="$emu_flags" emconfigure ./configure --static --prefix="$prefix"
  emmake make -j"$jobs" libz.a
  emmake make install
}

build_libpng1.6() {
  fresh_config_sub
  settle_autotools
  emconfigure ./configure --host=wasm32-unknown-emscripten --prefix="$prefix" \
    --disable-shared --enable-static --disable-hardware-optimizations \
    CFLAGS="$emu_flags" CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib"
  emmake make -j"$jobs" install
}

build_libjpeg-turbo() {
  emcmake cmake -S . -B web-build "${cmake_cross[@]}" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
    -DCMAKE_C_FLAGS="$emu_flags" >/dev/null
  cmake --build web-build --parallel "$jobs" --target jpeg-static
  mkdir -p "$prefix/lib/pkgconfig"
  cp web-build/libjpeg.a "$prefix/lib/"
  cp jpeglib.h jmorecfg.h jerror.h web-build/jconfig.h "$prefix/include/"
  cp web-build/pkgscripts/libjpeg.pc "$prefix/lib/pkgconfig/" 2>/dev/null || true
}

build_freetype() {
  emcmake cmake -S . -B web-build "${cmake_cross[@]}" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_REQUIRE_ZLIB=ON -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" \
    -DCMAKE_C_FLAGS="$emu_flags" >/dev/null
  cmake --build web-build --parallel "$jobs"
  cmake --install web-build >/dev/null
}

# Every frame is composited by pixman: its plain C paths vectorised for
# WebAssembly's SIMD, which every current browser runs, and its SSE2 paths
# (most of a frame's compositing) with the SSE2 intrinsics Emscripten translates
# to that SIMD. Its SSSE3 paths need MMX, which Emscripten lacks.
build_pixman() {
  apply_patches pixman
  fresh_config_sub
  settle_autotools
  emconfigure ./configure --host=wasm32-unknown-emscripten --prefix="$prefix" \
    --disable-shared --enable-static --disable-openmp --disable-loongson-mmi --disable-mmx \
    --enable-sse2 --disable-ssse3 --disable-vmx --disable-arm-simd --disable-arm-neon \
    --disable-arm-a64-neon --disable-arm-iwmmxt --disable-mips-dspr2 --disable-gtk \
    --disable-libpng --disable-timers CFLAGS="$emu_flags -O3 -msimd128" SSE2_CFLAGS="-msse2 -msimd128"
  emmake make -j"$jobs" -C pixman
  emmake make -C pixman install
  emmake make install-pkgconfigDATA
}

build_cairo() {
  apply_patches cairo
  fresh_config_sub
  settle_autotools
  # A cross build cannot run its float order probe; WebAssembly is little-endian.
  ax_cv_c_float_words_bigendian=no \
    emconfigure ./configure --host=wasm32-unknown-emscripten \
    --prefix="$prefix" --disable-shared --enable-static \
    --disable-xlib --disable-xlib-xrender --disable-xcb --disable-xlib-xcb --disable-xcb-shm \
    --disable-qt --disable-quartz --disable-win32 --disable-os2 --disable-beos --disable-drm \
    --disable-gallium --disable-gl --disable-glesv2 --disable-glesv3 --disable-cogl \
    --disable-directfb --disable-vg --disable-egl --disable-glx --disable-wgl \
    --disable-script --enable-ft --disable-fc --enable-png --disable-ps --disable-pdf \
    --disable-svg --disable-tee --disable-xml --disable-gobject --disable-trace \
    --disable-interpreter --disable-symbol-lookup --disable-valgrind --disable-full-testing \
    --without-x CFLAGS="$emu_flags -Werror=cast-function-type" CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib"
  emmake make -j"$jobs" -C src libcairo.la
  emmake make -C src install-libLTLIBRARIES install-cairoincludeHEADERS install-nodist_cairoincludeHEADERS install-pkgconfigDATA
}

build_sqlite3() {
  # The amalgamation is made natively; only sqlite3.c is compiled for the browser.
  mkdir -p native && (cd native && ../configure >/dev/null && make -j"$jobs" sqlite3.c >/dev/null)
  emcc $emu_flags -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_ENABLE_COLUMN_METADATA \
    -c native/sqlite3.c -o sqlite3.o
  emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
  cp native/sqlite3.h native/../src/sqlite3ext.h "$prefix/include/" 2>/dev/null || cp native/sqlite3.h "$prefix/include/"
  cat > "$prefix/lib/pkgconfig/sqlite3.pc" <<EOF
prefix=$prefix
Name: SQLite
Description: SQL database engine
Version: $(cat VERSION)
Libs: -L\${prefix}/lib -lsqlite3
Cflags: -I\${prefix}/include
EOF
}

build_sqlitecpp() {
  emcmake cmake -S . -B web-build "${cmake_cross[@]}" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DSQLITECPP_INTERNAL_SQLITE=OFF -DSQLITECPP_RUN_CPPLINT=OFF -DSQLITECPP_RUN_CPPCHECK=OFF \
    -DSQLITECPP_BUILD_TESTS=OFF -DSQLITECPP_BUILD_EXAMPLES=OFF -DSQLITECPP_USE_STACK_PROTECTION=OFF \
    -DSQLITE_ENABLE_COLUMN_METADATA=ON \
    -DSQLite3_INCLUDE_DIR="$prefix/include" -DSQLite3_LIBRARY="$prefix/lib/libsqlite3.a" \
    -DCMAKE_CXX_FLAGS="$emu_flags -fexceptions" >/dev/null
  cmake --build web-build --parallel "$jobs"
  cmake --install web-build >/dev/null
}

build_icu() {
  # Only the common library, compiled straight from its sources; its data is cut
  # to the break rules with Debian's native icupkg and linked in as an array.
  local src=source/common major
  major="$(sed -n 's/^#define U_ICU_VERSION_MAJOR_NUM \([0-9]*\).*/\1/p' $src/unicode/uvernum.h)"
  mkdir -p web-obj
  find $src -name '*.cpp' | sed 's|.*/||; s|\.cpp$||' | sort >web-obj/units
  local flags="$emu_flags -std=c++17 -I$src -DU_COMMON_IMPLEMENTATION -DU_STATIC_IMPLEMENTATION -DU_ENABLE_DYLOAD=0 -DU_HAVE_MMAP=0"
  xargs -P"$jobs" -I{} em++ $flags -c $src/{}.cpp -o web-obj/{}.o <web-obj/units
  emar rcs "$prefix/lib/libicuuc.a" web-obj/*.o
  mkdir -p "$prefix/include/unicode"
  cp $src/unicode/*.h "$prefix/include/unicode/"
  local dat
  dat="$(find source/data/in -name 'icudt*l.dat' | head -1)"
  # The core breaks text into characters and lines: the locales' tables, the
  # character and the line rules; the other rules and the dictionaries are left
  # out on purpose. icupkg reads a list only from a file named .txt.
  icupkg -l "$dat" | grep -E '^brkitr/(.*\.res|char\.brk|line\.brk)$' >web-obj/keep.txt
  rm -rf web-obj/data && mkdir -p web-obj/data
  icupkg -x web-obj/keep.txt -d web-obj/data "$dat"
  icupkg --ignore-deps -a web-obj/keep.txt -s web-obj/data new "web-obj/icudt${major}l.dat"
  # The array under the name ICU's loader looks for.
  genccode -d web-obj "web-obj/icudt${major}l.dat"
  sed -i "s/icudt${major}l_dat/icudt${major}_dat/" "web-obj/icudt${major}l_dat.c"
  emcc $emu_flags -I$src -c "web-obj/icudt${major}l_dat.c" -o web-obj/icudata.o
  emar rcs "$prefix/lib/libicudata.a" web-obj/icudata.o
  cat > "$prefix/lib/pkgconfig/icu-uc.pc" <<EOF
prefix=$prefix
Name: icu-uc
Description: International Components for Unicode: common library
Version: $major
Libs: -L\${prefix}/lib -licuuc -licudata
Cflags: -I\${prefix}/include -DU_STATIC_IMPLEMENTATION
EOF
}

build_expat() {
  cd expat
  # Its config header defines XML_DTD empty, which its own "#if XML_DTD == 1"
  # cannot read: give the flags a value.
  sed -i 's/^#cmakedefine XML_DTD$/#cmakedefine XML_DTD 1/; s/^#cmakedefine XML_NS$/#cmakedefine XML_NS 1/' expat_config.h.cmake
  emcmake cmake -S . -B web-build "${cmake_cross[@]}" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF \
    -DEXPAT_BUILD_DOCS=OFF -DCMAKE_C_FLAGS="$emu_flags" >/dev/null
  cmake --build web-build --parallel "$jobs"
  cmake --install web-build >/dev/null
}

build_geographiclib() {
  emcmake cmake -S . -B web-build "${cmake_cross[@]}" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DGEOGRAPHICLIB_LIB_TYPE=STATIC -DBUILD_DOCUMENTATION=OFF -DBUILD_MANPAGES=OFF \
    -DCMAKE_CXX_FLAGS="$emu_flags -fexceptions" >/dev/null
  # The library alone: its command-line tools are of no use in a page.
  cmake --build web-build --parallel "$jobs" --target GeographicLib_STATIC
  mkdir -p "$prefix/include/GeographicLib"
  cp include/GeographicLib/*.hpp web-build/include/GeographicLib/Config.h "$prefix/include/GeographicLib/"
  cp web-build/src/libGeographicLib.a "$prefix/lib/"
  sed "s|^prefix=.*|prefix=$prefix|" web-build/cmake/geographiclib.pc >"$prefix/lib/pkgconfig/geographiclib.pc"
}

build_pugixml() {
  emcmake cmake -S . -B web-build "${cmake_cross[@]}" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DPUGIXML_BUILD_TESTS=OFF -DCMAKE_CXX_FLAGS="$emu_flags -fexceptions" >/dev/null
  cmake --build web-build --parallel "$jobs"
  cmake --install web-build >/dev/null
}

build_taglib() {
  emcmake cmake -S . -B web-build "${cmake_cross[@]}" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_BINDINGS=OFF \
    -DHAVE_SIZEOF_WCHAR_T=TRUE -DSIZEOF_WCHAR_T=4 \
    -DCMAKE_CXX_FLAGS="$emu_flags -fexceptions -I/usr/include/utf8cpp" >/dev/null
  cmake --build web-build --parallel "$jobs"
  cmake --install web-build >/dev/null
}

build_headers() {
  cp -r /usr/include/nlohmann /usr/include/stb "$prefix/include/"
  # Debian builds stb's implementations into a library; so do we, from its headers.
  printf '#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n#define STB_IMAGE_RESIZE_IMPLEMENTATION\n#include <stb_image_resize.h>\n' >"$prefix/stb.c"
  emcc $emu_flags -I"$prefix/include/stb" -c "$prefix/stb.c" -o "$prefix/stb.o"
  emar rcs "$prefix/lib/libstb.a" "$prefix/stb.o"
  rm "$prefix/stb.c" "$prefix/stb.o"
  cp /usr/lib/x86_64-linux-gnu/pkgconfig/stb.pc "$prefix/lib/pkgconfig/" 2>/dev/null \
    || printf 'Name: stb\nDescription: stb\nVersion: 0\nCflags: -I%s/include/stb\n' "$prefix" >"$prefix/lib/pkgconfig/stb.pc"
  sed -i "s|^prefix=.*|prefix=$prefix|; s|^libdir=.*|libdir=$prefix/lib|; s|/usr/include|$prefix/include|g" "$prefix/lib/pkgconfig/stb.pc"
}

build_deps() {
  ensure_deb_src
  local key cache
  key="$(cache_key)"
  cache="${VELORA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velora-web}/$key"
  prefix="$cache/prefix"
  # emconfigure sets its own pkg-config folders and adds this one.
  export EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
  mkdir -p "$prefix/lib/pkgconfig" "$prefix/include" "$cache/src" "$cache/logs"
  local s dir
  for s in "${sources[@]}"; do
    [ "$(cat "$cache/done-$s" 2>/dev/null)" = "$(recipe_hash "$s")" ] && continue
    echo "web: building $s for WebAssembly (log: $cache/logs/$s.log)"
    rm -rf "$cache/src/$s" && mkdir -p "$cache/src/$s"
    (cd "$cache/src/$s" && { apt-get source -qq --only-source "$s" >/dev/null 2>&1 || true; })
    dir="$(find "$cache/src/$s" -mindepth 1 -maxdepth 1 -type d | head -1)"
    if [ -z "$dir" ]; then
      # A missing Debian diff: the original tarball is enough.
      (cd "$cache/src/$s" && tar xf ./*.orig.tar.*) || { echo "web: no source for $s" >&2; exit 1; }
      dir="$(find "$cache/src/$s" -mindepth 1 -maxdepth 1 -type d | head -1)"
    fi
    local rc=0
    # In the background, so that set -e holds inside the recipe.
    (set -e; cd "$dir"; "build_$s") >"$cache/logs/$s.log" 2>&1 &
    wait $! || rc=$?
    if [ "$rc" -ne 0 ]; then
      tail -30 "$cache/logs/$s.log"
      echo "web: $s did not build; see $cache/logs/$s.log" >&2
      exit 1
    fi
    recipe_hash "$s" >"$cache/done-$s"
    # Built and installed: its sources are no longer needed (most of the cache's size).
    rm -rf "$cache/src/$s"
  done
  if [ "$(cat "$cache/done-headers" 2>/dev/null)" != "$(recipe_hash headers)" ]; then
    (set -e; build_headers) >"$cache/logs/headers.log" 2>&1 &
    wait $! || { cat "$cache/logs/headers.log"; exit 1; }
    recipe_hash headers >"$cache/done-headers"
  fi
  export VELORA_WEB_DEPS="$prefix"
}

build_app() {
  # The resources (databases, texts, pictures, fonts) are the same files as the
  # desktop's: built natively, then packaged.
  bash tools/install-deps.sh
  [ -f build/build.ninja ] || cmake --preset release >/dev/null
  cmake --build --preset release --parallel "${VELORA_JOBS:-4}" --target velora
  emcmake cmake --preset web >/dev/null
  cmake --build --preset web --parallel "${VELORA_JOBS:-4}"
}

serve() {
  local port="${1:-8080}"
  [ -f build-web/site/index.html ] || { echo "web: nothing built; run tools/web.sh build" >&2; exit 1; }
  echo "Serving http://127.0.0.1:$port/"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/site
}

main() {
  case "${1:-}" in
    build) install_packages; build_deps; build_app ;;
    deps) install_packages; build_deps; echo "$VELORA_WEB_DEPS" ;;
    serve) serve "${2:-}" ;;
    test) install_packages; build_deps; build_app; bash web/tests/run.sh ;;
    *) echo "usage: tools/web.sh build | serve [PORT] | test" >&2; exit 2 ;;
  esac
}
# Read whole before it runs, so editing this file mid-build is harmless.
main "$@"; exit $?
