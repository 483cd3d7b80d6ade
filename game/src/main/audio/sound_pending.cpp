// Placeholders of the game's sound calls and host volumes until they are built.
#include "core/pending.h"
#include "main/audio/sound_calls.h"
#include "main/audio/sound_host.h"

// Gives the sound calls and host volume functions bodies that do nothing, so that callers link and
// run in silence. Calls with a result return 0, and no state is kept between calls. Several of
// these names also have working definitions in the sibling files, so a program can link one set or
// the other but not both.
std::int32_t sov_sound_play_song(const void*) { return 0; }
std::int32_t sov_sound_switch_song(const void*, std::int32_t) { return 0; }
std::int32_t sov_sound_start_song_channels(const void*, std::int32_t, std::int32_t) { return 0; }
void sov_sound_stop_song(std::int32_t) {}
void sov_sound_stop_all_songs(void) {}
void sov_sound_set_song_volume(int, int) {}
void sov_sound_fade_song_volume(std::int32_t, std::int32_t, std::int32_t) {}
void sov_sound_fade_song_volume_from(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void sov_sound_play_effect(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void sov_sound_play_effect_data(const void*, std::int32_t, std::int32_t, std::int32_t) {}
void sov_sound_play_sound(std::int32_t) {}
void sov_sound_stop_effect(std::int32_t, std::int32_t) {}
// With 0 for every tag, a loop that waits for an effect to end leaves at once.
std::int32_t sov_sound_effect_playing(std::int32_t) { return 0; }
void sov_sound_fade_effect_volume(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void sov_sound_fade_effect_pan(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void sov_sound_set_all_effects_volume(std::int32_t) {}
void sov_sound_fade_all_effects_volume(std::int32_t, std::int32_t) {}
void sov_sound_release_all_effects(void) {}
std::int32_t sov_sound_register_bank(const void*) { return 0; }
std::int32_t sov_sound_upload_bank(const void*, std::int32_t) { return 0; }
std::int32_t sov_sound_load_bank_slot(const void*, std::int32_t, std::int32_t) { return 0; }
std::int32_t sov_sound_load_upper_bank_slot(const void*, std::int32_t, std::int32_t) { return 0; }
std::uint32_t sov_sound_stream_bank_chunk(const std::uint8_t*, std::uint32_t, std::int32_t) { return 0; }
std::int32_t sov_sound_bank_transfer_state(void) { return 0; }
std::int32_t sov_sound_reset_bank_transfer(void) { return 0; }
std::int32_t sov_sound_start_xa_stream(const void*, std::uint32_t) { return 0; }
void sov_sound_stop_xa(void) {}
std::uint32_t sov_sound_xa_advance_frame(void) { return 0; }
// The position stays at 0 however often the frame is advanced, so nothing timed by it makes
// progress.
std::uint32_t sov_sound_xa_position(void) { return 0; }
void sov_sound_set_xa_volume(std::int32_t) {}
void sov_sound_set_cd_volume(std::int32_t) {}
void sov_sound_set_cd_mix(std::int32_t) {}
void sov_sound_set_master_volume(std::int32_t) {}
void sov_sound_set_tempo(std::int32_t) {}
void sov_sound_set_mono(std::int32_t) {}
void sov_sound_pause(std::int32_t) {}
void sov_sound_resume(std::int32_t) {}
// Unlike the silent placeholders around it, this one passes a description of what was asked for to
// sov_native_not_built.
void load_and_play_song(int) { sov_native_not_built("the sound driver's songs"); }
void fade_out_current_song(void) {}
void sov_native_sound_started(void) {}
void sov_sound_set_player_volumes(unsigned, unsigned) {}
// The sink is dropped, so the category volumes never reach it from here.
void sov_native_audio_set_category_sink(SovAudioCategorySink) {}
void sov_native_audio_apply_categories(void) {}
int sov_native_audio_category_volume(int) { return 0; }
int sov_native_audio_category_muted(int) { return 0; }
void sov_native_audio_category_set(int, int, int) {}
// Together with the muted state below this reads as volume 0 and not muted, whatever was set
// before.
int sov_native_audio_volume(void) { return 0; }
int sov_native_audio_muted(void) { return 0; }
// Neither the settings record nor a stream gain changes.
void sov_native_audio_set(int, bool) {}
// The stream isn't kept, which leaves the pause call below nothing to act on.
void sov_native_menu_movie_stream(SDL_AudioStream*) {}
void sov_native_menu_pause_movie(bool) {}
