# Tests of the driver's formats, host glue, tick and sequencer; the voice layer, fades, transfers and
# commands are replaced by recording stand-ins (zemo_a_fakes.cpp), which win at link time.
sov_test(zemo_a_tests
  SOURCES
    zemo_a_fakes.cpp
    zemo_formats_test.cpp
    zemo_host_test.cpp
    zemo_tick_test.cpp
    zemo_sequencer_test.cpp
    zemo_pitch_test.cpp
    zemo_lookahead_test.cpp
  DEPS zemo_test_support sov_game_base
  ENV SDL_AUDIO_DRIVER=dummy)
sov_game_link_all(zemo_a_tests us)
target_link_options(zemo_a_tests PRIVATE -Wl,--allow-multiple-definition)

# The register shadow against a recording sound processor (its own program: the recorder replaces
# the emulator's register access for everything linked with it).
sov_test(zemo_shadow_tests
  SOURCES zemo_shadow_test.cpp
  DEPS zemo_test_support sov_game_base
  ENV SDL_AUDIO_DRIVER=dummy)
sov_game_link_all(zemo_shadow_tests us)
target_link_options(zemo_shadow_tests PRIVATE -Wl,--allow-multiple-definition)

# The data lock against the tick on other threads, with the lock and tick sources alone over the
# emulated audio output; the same program under ThreadSanitizer in the sanitizer and CI builds.
set(ZEMO_LOCK_SOURCES
  zemo_lock_test.cpp
  ${PROJECT_SOURCE_DIR}/game/src/main/audio/zemo_data_lock.cpp
  ${PROJECT_SOURCE_DIR}/game/src/main/audio/zemo_critical_section.cpp
  ${PROJECT_SOURCE_DIR}/game/src/main/audio/zemo_tick.cpp
  ${PROJECT_SOURCE_DIR}/game/src/main/audio/zemo_tick_count.cpp
  ${PROJECT_SOURCE_DIR}/game/src/main/audio/zemo_globals.cpp)
sov_test(zemo_lock_tests
  SOURCES ${ZEMO_LOCK_SOURCES}
  DEPS ruze SDL3::SDL3-static
  ENV SDL_AUDIO_DRIVER=dummy)
target_include_directories(zemo_lock_tests PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/game/src)
sov_tsan_test(zemo_lock_tsan_tests
  SOURCES ${ZEMO_LOCK_SOURCES}
  LIBRARY_SOURCES ruze
  INCLUDE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/game/src
  ENV SDL_AUDIO_DRIVER=dummy)
