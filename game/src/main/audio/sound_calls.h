#pragma once
// The sound driver's calls that the game-state machine makes between screens.

/// Stops every song.
void sov_sound_stop_all_songs(void);
/// Releases every sound effect.
void sov_sound_release_all_effects(void);
/// Sets a song's volume (0 to 127).
void sov_sound_set_song_volume(int song, int volume);
/// Reads, uploads and starts song `song_index` at volume 127; nothing for 255.
void load_and_play_song(int song_index);
