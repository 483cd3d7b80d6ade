# Tests of this part of the sound driver, for example:
#   sov_test(zemo_b_tests
#     SOURCES zemo_b_formats_test.cpp ...
#     DEPS zemo_test_support sov_game_base
#     ENV SDL_AUDIO_DRIVER=dummy)
#   sov_game_link_all(zemo_b_tests us)
