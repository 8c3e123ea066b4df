# The browser build: Emscripten's own toolchain file, found beside emcc, so that
# `cmake --preset web` works with or without emcmake.
find_program(VELORA_EMCC emcc REQUIRED)
get_filename_component(_emcc "${VELORA_EMCC}" REALPATH)
get_filename_component(_emroot "${_emcc}" DIRECTORY)
include("${_emroot}/cmake/Modules/Platform/Emscripten.cmake")
