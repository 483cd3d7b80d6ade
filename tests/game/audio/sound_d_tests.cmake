# Tests of this part of the sound driver, for example:
#   sov_test(sound_d_tests
#     SOURCES sound_d_formats_test.cpp ...
#     DEPS zemo_test_support sov_game_base
#     ENV SDL_AUDIO_DRIVER=dummy)
#   sov_game_link_all(sound_d_tests us)
