#pragma once
// What the movie player needs of the sound driver: the gain matrix of the movie's sound for the
// driver's output mode (sov_native_zemo_movie_audio_gains), and the in-game menu's hold on the
// movie's audio stream (sov_native_menu_movie_stream).
#include "main/audio/sound_host.h"
#include "main/audio/zemo_host.h"
