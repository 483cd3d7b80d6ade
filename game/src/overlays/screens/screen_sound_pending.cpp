// The sound driver's song, effect and bank calls are not built yet: songs and effects stay silent.
#include "core/pending.h"
#include "overlays/screens/screen_sound.h"

int sov_sound_play_song(const void*) {
    sov_native_not_built("the sound driver's songs");
    return 0;
}
void sov_sound_stop_song(int) {}
void sov_sound_play_effect(int, int, int, int) { sov_native_not_built("the sound driver's effects"); }
void sov_sound_register_bank(const void*) {}
void sov_sound_upload_bank(const void*, int) {}
void sov_sound_set_mono(int) {}
void sov_sound_set_all_effects_volume(int) {}
std::int32_t g_zemo_music_volume = 127;
