# The browser build: the C libraries come from the prefix tools/web.sh builds
# (VELORA_WEB_DEPS); the resources from a native build (VELORA_NATIVE_BUILD),
# since they are the same files on every host and made by native generators.
set(VELORA_WEB_DEPS "" CACHE PATH "Prefix of the libraries built for WebAssembly (tools/web.sh deps)")
set(VELORA_NATIVE_BUILD "${PROJECT_SOURCE_DIR}/build" CACHE PATH "Native build folder whose Velora/ and fonts/ are packaged")
if(NOT VELORA_WEB_DEPS OR NOT EXISTS "${VELORA_WEB_DEPS}/lib/libcairo.a")
  message(FATAL_ERROR "VELORA_WEB_DEPS does not hold the WebAssembly libraries: build with tools/web.sh build")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${VELORA_WEB_DEPS}")
set(ENV{PKG_CONFIG_LIBDIR} "${VELORA_WEB_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
# Without it every catch in the core would be dead code and a throw an abort.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Emscripten 3.1.6's libc++ 13 lacks a few C++20 pieces the core uses.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/web/compat)
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${PROJECT_SOURCE_DIR}/web/compat/LibraryGaps.h>")
