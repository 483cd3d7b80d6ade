# Build options, all in one place.
option(SOV_BUILD_TESTS "Build the tests" ON)
option(SOV_BUILD_LAUNCHER "Build the Qt launcher" ON)
option(SOV_BUILD_BENCHMARKS "Build the Google Benchmark programs" ON)
option(SOV_SANITIZE "Build with address and undefined-behaviour sanitizers" OFF)
option(SOV_FUZZ "Build libFuzzer targets (clang only)" OFF)
option(SOV_TSAN_TESTS "Also build the ThreadSanitizer test programs" OFF)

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

# Fuzz targets learn from coverage of the code they judge, not only of their own sources.
if(SOV_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Warnings for our own code; third-party targets switch them off.
set(SOV_WARNINGS -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
