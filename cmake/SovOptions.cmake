# Build options, all in one place.
option(SOV_BUILD_TESTS "Build the tests" ON)
option(SOV_BUILD_LAUNCHER "Build the Qt launcher" ON)
option(SOV_BUILD_BENCHMARKS "Build the Google Benchmark programs" ON)
option(SOV_SANITIZE "Build with address and undefined-behaviour sanitizers" OFF)
option(SOV_FUZZ "Build libFuzzer targets (clang only)" OFF)
option(SOV_TSAN_TESTS "Also build the ThreadSanitizer test programs" OFF)

# Shared hardware tables and oracle vectors live beside the checkout. A git worktree checked out
# elsewhere finds them beside its main checkout.
set(_sov_shared_guess "${CMAKE_SOURCE_DIR}/../shared")
if(NOT EXISTS "${_sov_shared_guess}")
  execute_process(COMMAND git rev-parse --path-format=absolute --git-common-dir
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE _sov_git_common
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(_sov_git_common)
    get_filename_component(_sov_main_checkout "${_sov_git_common}" DIRECTORY)
    set(_sov_shared_guess "${_sov_main_checkout}/../shared")
  endif()
endif()
set(SOV_SHARED_DIR "${_sov_shared_guess}" CACHE PATH "Folder of the shared hardware tables and oracle vectors")

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_C_STANDARD 11)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "" FORCE)
endif()

find_program(SOV_CCACHE ccache)
if(SOV_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER "${SOV_CCACHE}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${SOV_CCACHE}")
endif()

if(SOV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Warnings for our own code; third-party targets switch them off.
set(SOV_WARNINGS -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
