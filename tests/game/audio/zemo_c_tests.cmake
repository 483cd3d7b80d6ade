# Tests of the driver's sound effects, sample banks and streamed samples. The fakes stand in for
# the other parts of the driver, which the linked libraries also define: the program's own objects
# come first, so the fakes win.
sov_test(zemo_c_tests
  SOURCES zemo_c_fakes.cpp zemo_sfx_test.cpp zemo_sfx_stop_test.cpp zemo_banks_test.cpp zemo_bank_stream_test.cpp
          zemo_xa_test.cpp
  DEPS zemo_test_support sov_game_base
  ENV SDL_AUDIO_DRIVER=dummy)
sov_game_link_all(zemo_c_tests us)
target_link_options(zemo_c_tests PRIVATE -Wl,--allow-multiple-definition)
