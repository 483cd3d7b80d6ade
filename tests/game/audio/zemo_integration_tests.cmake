# The whole driver together: formats, tick, sequencer, voices, opcodes, commands, effects, banks,
# streamed samples and song loading over the emulated sound processor, with the driver's tables
# decoded from a fixture resident image. The link taps the processor's register port to record
# what each commit delivered.
add_library(zemo_fixture_disc STATIC zemo_fixture_disc.cpp)
target_compile_options(zemo_fixture_disc PRIVATE ${SOV_WARNINGS})
target_include_directories(zemo_fixture_disc PUBLIC ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(zemo_fixture_disc PUBLIC sov_game_base sov_test_support)

sov_test(zemo_integration_tests
  SOURCES
    zemo_integration_harness.cpp
    zemo_integration_trace_test.cpp
    zemo_integration_sequencer_test.cpp
    zemo_integration_effects_test.cpp
    zemo_integration_render_test.cpp
    song_file_builder.cpp
  DEPS zemo_fixture_disc zemo_test_support sov_game_base sov_sha256
  ENV SDL_AUDIO_DRIVER=dummy)
sov_game_link_all(zemo_integration_tests us)
target_link_options(zemo_integration_tests PRIVATE -Wl,--wrap=_Z13Ruze_SpuWritejt)

# The game program started as a process on a fixture disc (offscreen video, dummy audio).
sov_test(sov_sound_startup_tests
  SOURCES sov_sound_startup_test.cpp
  DEPS zemo_fixture_disc sov_test_support sov_title_test_disc sov_game_base)
sov_game_link_all(sov_sound_startup_tests us)
target_compile_definitions(sov_sound_startup_tests PRIVATE SOV_PROGRAM="$<TARGET_FILE:sov>")
add_dependencies(sov_sound_startup_tests sov)

# Whole-driver benchmarks (CI preset).
sov_benchmark(zemo_driver_benchmark
  SOURCES zemo_driver_benchmark.cpp
  DEPS zemo_fixture_disc zemo_test_support sov_game_base)
if(TARGET zemo_driver_benchmark)
  sov_game_link_all(zemo_driver_benchmark us)
endif()

# The sound files the game reads, fuzzed through its loaders and the whole driver.
add_library(zemo_fuzz_driver STATIC zemo_fuzz_driver.cpp)
target_compile_options(zemo_fuzz_driver PRIVATE ${SOV_WARNINGS})
target_include_directories(zemo_fuzz_driver PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(zemo_fuzz_driver PUBLIC zemo_fixture_disc zemo_test_support sov_game_base)
foreach(fuzzer zemo_song_fuzzer field_sound_effect_fuzzer)
  sov_fuzzer(${fuzzer} SOURCES ${fuzzer}.cpp DEPS zemo_fuzz_driver GAME us ENV SDL_AUDIO_DRIVER=dummy)
endforeach()
