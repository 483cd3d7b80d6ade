include(GoogleTest)

# sov_test(NAME SOURCES ... [DEPS ...] [LABELS ...] [ENV VAR=value ...]) — one GoogleTest program, its
# cases registered with ctest.
function(sov_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;LABELS;ENV" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${SOV_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    SOV_SOURCE_DIR="${PROJECT_SOURCE_DIR}" SOV_SHARED_DIR="${PROJECT_SOURCE_DIR}/../shared")
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  set(props)
  if(A_ENV)
    set(props PROPERTIES ENVIRONMENT "${A_ENV}")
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
