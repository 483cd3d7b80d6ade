include(GoogleTest)

# sov_test(NAME SOURCES ... [DEPS ...] [LABELS ...] [ENV VAR=value ...]) — one GoogleTest program, its
# cases registered with ctest.
function(sov_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;LABELS;ENV" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${SOV_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    SOV_SOURCE_DIR="${PROJECT_SOURCE_DIR}" SOV_SHARED_DIR="${SOV_SHARED_DIR}")
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  # The GPU driver (Mesa's software Vulkan, loaded and unloaded at run time) leaks a little on
  # its own and its frames can't be symbolised once it is unloaded, so programs that open the GPU
  # device (they run with SDL_VIDEO_DRIVER set) carry leak-checker defaults that skip leaks.
  if(A_ENV MATCHES "SDL_VIDEO_DRIVER")
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/gpu_sanitizer_options.cpp)
  endif()
  set(props)
  if(A_ENV)
    string(REPLACE ";" "\\;" _env "${A_ENV}")
    set(props PROPERTIES ENVIRONMENT "${_env}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 ${props})
  if(A_LABELS)
    set_property(TARGET ${name} APPEND PROPERTY LABELS ${A_LABELS})
  endif()
endfunction()

# sov_benchmark(NAME SOURCES ... [DEPS ...]) — a Google Benchmark program (not run by ctest).
function(sov_benchmark name)
  if(NOT SOV_BUILD_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# sov_fuzzer(NAME SOURCES ... [DEPS ...]) — a libFuzzer target, built only with SOV_FUZZ (clang).
# scripts/fuzz.sh runs every one for a bounded time.
function(sov_fuzzer name)
  if(NOT SOV_FUZZ)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  set_property(GLOBAL APPEND PROPERTY SOV_FUZZERS ${name})
endfunction()
