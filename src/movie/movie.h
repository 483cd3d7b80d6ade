#pragma once

/// Plays a full-screen movie; -1 when playback failed.
int sov_native_movie_play(int movie_index);
