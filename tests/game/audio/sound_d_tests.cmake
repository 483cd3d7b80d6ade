# The game's sound calls, host volumes and song loading, over stand-ins of the driver's functions.
sov_test(sound_d_tests
  SOURCES
    sound_driver_fakes.cpp
    song_file_builder.cpp
    sound_calls_test.cpp
    sound_host_test.cpp
    song_loading_test.cpp
  DEPS zemo_test_support sov_game_base
  ENV SDL_AUDIO_DRIVER=dummy)
sov_game_link_all(sound_d_tests us)
target_link_options(sound_d_tests PRIVATE -Wl,--allow-multiple-definition)
