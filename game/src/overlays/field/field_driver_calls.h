#pragma once
// Calls into the sound driver and movie playback that the field makes.
#include <cstdint>

#include "main/audio/sound_calls.h"
#include "movie/movie.h"
#include "movie/movie_scene.h"

