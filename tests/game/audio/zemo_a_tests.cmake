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
  DEPS zemo_test_support sov_game_base
  ENV SDL_AUDIO_DRIVER=dummy)
sov_game_link_all(zemo_a_tests us)
target_link_options(zemo_a_tests PRIVATE -Wl,--allow-multiple-definition)
