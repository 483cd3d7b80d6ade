# Tests of the driver's voices, opcode handlers and command interface. The stand-ins for the other
# parts of the driver come first and win over the libraries' definitions.
sov_test(zemo_b_tests
  SOURCES zemo_b_fakes.cpp zemo_voices_test.cpp zemo_spu_writers_test.cpp zemo_opcodes_test.cpp
          zemo_commands_test.cpp zemo_song_control_test.cpp zemo_fades_test.cpp
  DEPS zemo_test_support sov_game_base
  ENV SDL_AUDIO_DRIVER=dummy)
sov_game_link_all(zemo_b_tests us)
target_link_options(zemo_b_tests PRIVATE -Wl,--allow-multiple-definition)
