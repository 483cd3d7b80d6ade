#pragma once

/// Plays a full-screen movie; -1 when playback failed.
int sov_native_movie_play(int movie_index);
/// Stops the in-scene movie of the field if one plays.
void sov_native_field_movie_shutdown(void);
