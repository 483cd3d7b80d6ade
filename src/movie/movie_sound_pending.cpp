#include "movie/movie_sound_driver.h"

// Until the sound driver is built its output is stereo: the movie plays at 16,256 (0.992) per side.
SovMovieAudioGains sov_native_zemo_movie_audio_gains(void) { return {16256, 0, 0, 16256}; }
void sov_native_menu_movie_stream(SDL_AudioStream*) {}
