#include "core/pending.h"
#include "main/audio/sound_calls.h"

void sov_sound_stop_all_songs(void) {}
void sov_sound_release_all_effects(void) {}
void sov_sound_set_song_volume(int, int) {}
void load_and_play_song(int) { sov_native_not_built("the sound driver's songs"); }
