# Shared build settings for every Velora target.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

add_library(velora_options INTERFACE)
target_compile_options(velora_options INTERFACE
  -Wall -Wextra -Wpedantic -Wno-unused-parameter -Wshadow -Wold-style-cast -Wnon-virtual-dtor
  $<$<BOOL:${VELORA_WERROR}>:-Werror>)
# The build folder's resource root is not among them: only the resource lookup
# (platform/CMakeLists.txt) and test code name it, so every other file compiles to
# the same command in any build folder and the compiler cache serves it there.
target_compile_definitions(velora_options INTERFACE VELORA_VERSION="${PROJECT_VERSION}")
add_library(velora_build_resource_root INTERFACE)
target_compile_definitions(velora_build_resource_root INTERFACE
  VELORA_BUILD_RESOURCE_ROOT="${VELORA_RESOURCE_ROOT}")

# velora_resource_root_source(file): that one file of a library of this folder
# names the build folder's resources.
function(velora_resource_root_source file)
  set_property(SOURCE ${file} APPEND PROPERTY COMPILE_DEFINITIONS
    VELORA_BUILD_RESOURCE_ROOT="${VELORA_RESOURCE_ROOT}")
endfunction()

if(VELORA_SANITIZE)
  set(_san -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_compile_options(velora_options INTERFACE ${_san})
  target_link_options(velora_options INTERFACE ${_san})
endif()
if(VELORA_TSAN)
  set(_tsan -fsanitize=thread -fno-omit-frame-pointer)
  # GCC's instrumented code sees a std::variant copy as maybe uninitialised (a false
  # alarm it raises only under this sanitizer), and warnings are errors here.
  target_compile_options(velora_options INTERFACE ${_tsan} -Wno-maybe-uninitialized)
  target_link_options(velora_options INTERFACE ${_tsan})
endif()
# Fuzz builds: every library carries the fuzzer's coverage and AddressSanitizer;
# only the fuzz programs link libFuzzer's main (tests/fuzz).
if(VELORA_FUZZ)
  set(_fuzz -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_compile_options(velora_options INTERFACE ${_fuzz})
  target_link_options(velora_options INTERFACE -fsanitize=address,undefined)
endif()
# Sanitizer builds check every assert; release builds leave them out.
if(VELORA_SANITIZE OR VELORA_TSAN OR VELORA_FUZZ)
  target_compile_options(velora_options INTERFACE -UNDEBUG)
  target_compile_definitions(velora_options INTERFACE VELORA_ASSERTS=1)
else()
  target_compile_definitions(velora_options INTERFACE VELORA_ASSERTS=0)
endif()

# velora_library(name SOURCES... DEPS...): a static library from every .cpp below a
# folder, so adding a file needs no edit here.
function(velora_glob_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_library(${name} STATIC ${_srcs})
  target_link_libraries(${name} PUBLIC velora_options ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# velora_layer_include_root(target folder): the library's include root holds its
# own folder of core/ alone (as a link in the build tree), so "folder/X.h" resolves
# and a header of a layer the library does not link is not found. The layers below
# come with the libraries it links.
function(velora_layer_include_root target folder)
  set(_root ${CMAKE_BINARY_DIR}/include-roots/${folder})
  file(MAKE_DIRECTORY ${_root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/core/${folder} ${_root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${_root})
endfunction()

# velora_test_code(target): test code is compiled for a short compile (it is most
# of a test build) and stays debuggable; the libraries and programs under test keep
# their preset's optimisation and sanitizers. It finds the build's resources.
function(velora_test_code name)
  target_compile_options(${name} PRIVATE $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-Og>)
  target_link_libraries(${name} PRIVATE velora_build_resource_root)
endfunction()

# What every GoogleTest binary is compiled with.
function(velora_test_settings name)
  velora_test_code(${name})
  target_link_libraries(${name} PRIVATE velora_options GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    VELORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VELORA_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
  # ccache serves a file compiled with a precompiled header only when told that
  # the header's macros and __TIME__ need no check of their own.
  if(VELORA_CCACHE)
    set_target_properties(${name} PROPERTIES CXX_COMPILER_LAUNCHER
      "${VELORA_ENV};CCACHE_DEPEND=true;CCACHE_NOHASHDIR=true;CCACHE_SLOPPINESS=pch_defines,time_macros;${VELORA_CCACHE}")
  endif()
endfunction()

# velora_test_headers(): the program that owns the precompiled GoogleTest every test
# binary reuses (parsing it again was a few tenths of a second a file). GCC drops a
# header made with other macros or other -fPIE/-fPIC settings (-Winvalid-pch, an
# error under VELORA_WERROR), so its owner is a test program with only the shared
# settings; a binary may add macros of its own.
function(velora_test_headers)
  set(_src ${CMAKE_CURRENT_BINARY_DIR}/velora_test_headers.cpp)
  file(CONFIGURE OUTPUT ${_src} CONTENT "// Only the precompiled headers.\n")
  add_executable(velora_test_headers ${_src})
  velora_test_settings(velora_test_headers)
  target_precompile_headers(velora_test_headers PRIVATE
    <gtest/gtest.h> <gmock/gmock.h> <filesystem> <fstream> <string> <vector>)
endfunction()

# velora_test(name DIR dir DEPS ...): one GoogleTest binary from every .cpp in a folder.
function(velora_test name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;ENV" ${ARGN})
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(NOT _srcs)
    return()
  endif()
  add_executable(${name} ${_srcs})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  velora_test_settings(${name})
  if(TARGET velora_test_headers)
    target_precompile_headers(${name} REUSE_FROM velora_test_headers)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "${ARG_ENV}")
endfunction()

# velora_add_subfolders(): adds every folder below the current one that has a
# CMakeLists.txt, so a new test, benchmark or generator folder needs no edit here.
function(velora_add_subfolders)
  file(GLOB _children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child ${_children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
