include(GoogleTest)

# Every test's temporary files go into one folder for the run (TMPDIR): the fixture's setup test
# makes it empty before the first test and its cleanup test removes it after the last, so a test
# that crashes or runs out of time leaves nothing in the machine's temporary folder either. The
# cleanup names what the tests left there.
set(SOV_TEST_TEMP_DIR ${CMAKE_BINARY_DIR}/test-temp)
set(SOV_TEST_TEMP_PROPERTIES ENVIRONMENT "TMPDIR=${SOV_TEST_TEMP_DIR}" FIXTURES_REQUIRED sov_test_temp)

# sov_test_temp(TEST ...) — tests made by add_test use the run's temporary folder.
function(sov_test_temp)
  foreach(test IN LISTS ARGN)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "TMPDIR=${SOV_TEST_TEMP_DIR}")
    set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED sov_test_temp)
  endforeach()
endfunction()

# The fixture's two tests (called once, from tests/CMakeLists.txt).
function(sov_test_temp_fixture)
  foreach(mode setup cleanup)
    add_test(NAME sov_test_temp_${mode}
      COMMAND ${CMAKE_COMMAND} -DFOLDER=${SOV_TEST_TEMP_DIR} -DMODE=${mode} -P ${PROJECT_SOURCE_DIR}/cmake/SovTestTemp.cmake)
  endforeach()
  set_tests_properties(sov_test_temp_setup PROPERTIES FIXTURES_SETUP sov_test_temp)
  set_tests_properties(sov_test_temp_cleanup PROPERTIES FIXTURES_CLEANUP sov_test_temp)
endfunction()

# sov_test(NAME SOURCES ... [DEPS ...] [LABELS ...] [ENV VAR=value ...] [TIMEOUT seconds]) — one
# GoogleTest program, its cases registered with ctest (TIMEOUT: each case's own limit, for the few
# that play a whole session).
function(sov_test name)
  cmake_parse_arguments(A "" "TIMEOUT" "SOURCES;DEPS;LABELS;ENV" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${SOV_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    SOV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Programs that open the GPU device (they run with SDL_VIDEO_DRIVER set) keep the driver loaded
  # under the leak checker, which would otherwise take its blocks for leaks (support/gpu_driver.h).
  if(A_ENV MATCHES "SDL_VIDEO_DRIVER")
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/gpu_sanitizer_options.cpp)
  endif()
  # The environment goes on the command line through env(1): a test property can carry only one
  # variable through test discovery.
  if(A_ENV)
    set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR /usr/bin/env ${A_ENV})
  endif()
  set(props PROPERTIES ${SOV_TEST_TEMP_PROPERTIES})
  if(A_LABELS)
    list(JOIN A_LABELS "," _labels)
    list(APPEND props LABELS "${_labels}")
  endif()
  if(A_TIMEOUT)
    list(APPEND props TIMEOUT ${A_TIMEOUT})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 ${props})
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

# sov_fuzzer(NAME SOURCES ... [DEPS ...] [GAME edition] [OVERRIDES] [ENV VAR=value ...]) — a libFuzzer
# target, built only with SOV_FUZZ (clang); scripts/fuzz.sh runs every one for a bounded time. GAME
# links every game area of the edition, OVERRIDES lets the target's own objects (stand-ins) win over
# the libraries' definitions. With the tests the same sources also build NAME_inputs, which feeds
# every file of tests/fixtures/fuzz/NAME through the same entry (ctest NAME_inputs, no clang needed).
function(sov_fuzzer name)
  cmake_parse_arguments(A "OVERRIDES" "GAME" "SOURCES;DEPS;ENV" ${ARGN})
  set(targets)
  if(SOV_FUZZ)
    add_executable(${name} ${A_SOURCES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_property(GLOBAL APPEND PROPERTY SOV_FUZZERS ${name})
    list(APPEND targets ${name})
  endif()
  if(SOV_BUILD_TESTS)
    add_executable(${name}_inputs ${A_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/fuzz_inputs_main.cpp)
    add_test(NAME ${name}_inputs COMMAND ${name}_inputs ${PROJECT_SOURCE_DIR}/tests/fixtures/fuzz/${name})
    set_tests_properties(${name}_inputs PROPERTIES LABELS fuzz_inputs)
    sov_test_temp(${name}_inputs)
    # Each links the whole game: outside the sanitizer build (where reports want the symbols) the
    # debug sections stay out of the program.
    if(NOT SOV_SANITIZE)
      target_link_options(${name}_inputs PRIVATE -Wl,--strip-debug)
    endif()
    if(A_ENV)
      set_property(TEST ${name}_inputs APPEND PROPERTY ENVIRONMENT "${A_ENV}")
    endif()
    list(APPEND targets ${name}_inputs)
  endif()
  foreach(target IN LISTS targets)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${target} PRIVATE ${A_DEPS})
    if(A_GAME)
      sov_game_link_all(${target} ${A_GAME})
    endif()
    if(A_OVERRIDES)
      target_link_options(${target} PRIVATE -Wl,--allow-multiple-definition)
    endif()
  endforeach()
endfunction()

# sov_tsan_test(NAME SOURCES ... [LIBRARY_SOURCES target ...] [INCLUDE dir ...] [ENV VAR=value ...])
# — in the sanitizer build and wherever SOV_TSAN_TESTS is on (the CI preset): a GoogleTest program built with ThreadSanitizer, together with
# every source of the listed libraries (ThreadSanitizer cannot share objects with the address
# sanitizer the rest of that build uses), registered with ctest under the label "tsan".
function(sov_tsan_test name)
  if(NOT SOV_SANITIZE AND NOT SOV_TSAN_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;LIBRARY_SOURCES;INCLUDE;ENV" ${ARGN})
  set(sources ${A_SOURCES})
  set(includes ${A_INCLUDE} ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  foreach(lib IN LISTS A_LIBRARY_SOURCES)
    list(APPEND sources $<TARGET_PROPERTY:${lib},SOURCES>)
    list(APPEND includes $<TARGET_PROPERTY:${lib},INCLUDE_DIRECTORIES>)
  endforeach()
  add_executable(${name} ${sources})
  foreach(lib IN LISTS A_LIBRARY_SOURCES)
    # Generated sources of the library come first.
    add_dependencies(${name} ${lib})
  endforeach()
  set_property(TARGET ${name} PROPERTY COMPILE_OPTIONS ${SOV_WARNINGS} -fsanitize=thread -fno-omit-frame-pointer)
  set_property(TARGET ${name} PROPERTY LINK_OPTIONS -fsanitize=thread)
  target_include_directories(${name} PRIVATE ${includes})
  target_compile_definitions(${name} PRIVATE
    SOV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE SDL3::SDL3-static Threads::Threads GTest::gtest GTest::gtest_main)
  target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/tsan_options.cpp)
  if(A_ENV)
    set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR /usr/bin/env ${A_ENV})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS tsan ${SOV_TEST_TEMP_PROPERTIES})
endfunction()

# sov_program_fuzzer(IMAGE SOURCES ... [DEPS ...] [OVERRIDES] [INCLUDES ...] [DEFINES ...] [ENV ...]) —
# the fuzz targets of one program image in both editions: IMAGE_program_fuzzer (NTSC-U) and
# IMAGE_program_jp_fuzzer (NTSC-J), built from the same sources with their edition's game and demo
# disc writers; "@" in a dependency's name stands for the edition (sov_demo_town_@). Their sources
# reach the writers' headers as "demodisc/..."; INCLUDES and DEFINES are added to both targets and
# their regression runners.
function(sov_program_fuzzer image)
  cmake_parse_arguments(A "OVERRIDES" "" "SOURCES;DEPS;INCLUDES;DEFINES;ENV" ${ARGN})
  set(options)
  if(A_OVERRIDES)
    list(APPEND options OVERRIDES)
  endif()
  if(A_ENV)
    list(APPEND options ENV ${A_ENV})
  endif()
  foreach(edition us jp)
    if(edition STREQUAL "us")
      set(name ${image}_program_fuzzer)
    else()
      set(name ${image}_program_jp_fuzzer)
    endif()
    string(REPLACE "@" ${edition} deps "${A_DEPS}")
    sov_fuzzer(${name} SOURCES ${A_SOURCES} DEPS ${deps} GAME ${edition} ${options})
    foreach(target ${name} ${name}_inputs)
      if(TARGET ${target})
        target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tools ${A_INCLUDES})
        if(A_DEFINES)
          target_compile_definitions(${target} PRIVATE ${A_DEFINES})
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()
