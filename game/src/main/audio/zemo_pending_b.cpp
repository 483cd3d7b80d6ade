// Placeholders of the driver's voices and command interface until they are built.
#include "main/audio/zemo_commands.h"


// Accepts song, fade, CD and master-volume requests and drops them: nothing is queued, no state
// changes, and the calls that have a result return 0. The parameters are unnamed, so no range is
// checked and no pointer is read, null included. Calls may come in any order, since none leaves
// anything behind for another.
std::int32_t zemo_send_command(std::int32_t) { return 0; }
std::int32_t zemo_play_song(const void*) { return 0; }
std::int32_t zemo_play_song_with_ticks(const void*, std::int32_t) { return 0; }
std::int32_t zemo_start_song_channels(const void*, std::int32_t) { return 0; }
std::int32_t zemo_switch_song(const void*, std::int32_t) { return 0; }
std::int32_t zemo_stop_song(std::int32_t) { return 0; }
// The 0 is a constant, not a count or a state read back, so it says nothing about which songs are
// active.
std::int32_t zemo_stop_all_songs(void) { return 0; }
std::int32_t zemo_suspend_song(void) { return 0; }
std::int32_t zemo_mute_song_channels(std::int32_t) { return 0; }
std::int32_t zemo_set_song_condition(std::int32_t) { return 0; }
std::int32_t zemo_set_song_volume(std::int32_t, std::int32_t) { return 0; }
std::int32_t zemo_fade_song_volume(std::int32_t, std::int32_t, std::int32_t) { return 0; }
std::int32_t zemo_fade_song_volume_from(std::int32_t, std::int32_t, std::int32_t, std::int32_t) { return 0; }
std::int32_t zemo_set_mono_output(std::int32_t) { return 0; }
std::int32_t zemo_pause_audio(std::int32_t) { return 0; }
std::int32_t zemo_resume_audio(std::int32_t) { return 0; }
std::int32_t zemo_set_cd_volume(std::int32_t) { return 0; }
std::int32_t zemo_fade_cd_volume(std::int32_t, std::int32_t) { return 0; }
std::int32_t zemo_fade_cd_volume_from(std::int32_t, std::int32_t, std::int32_t) { return 0; }
std::int32_t zemo_set_master_tempo_modifier(std::int32_t) { return 0; }
std::int32_t zemo_set_master_volume(std::int32_t) { return 0; }
std::int32_t zemo_set_master_tempo_modifier_and_volume(std::int32_t) { return 0; }
std::int32_t zemo_fade_master_tempo_modifier(std::int32_t, std::int32_t) { return 0; }
std::int32_t zemo_fade_master_volume(std::int32_t, std::int32_t) { return 0; }
std::int32_t zemo_fade_master_tempo_modifier_and_volume(std::int32_t, std::int32_t) { return 0; }
std::int32_t zemo_fade_master_tempo_modifier_from(std::int32_t, std::int32_t, std::int32_t) { return 0; }
std::int32_t zemo_fade_master_volume_from(std::int32_t, std::int32_t, std::int32_t) { return 0; }
std::int32_t zemo_fade_master_tempo_modifier_and_volume_from(std::int32_t, std::int32_t, std::int32_t) { return 0; }
// Has the same signature as the definition in zemo_output_pause.cpp, which fills g_zemo_cdmix and
// calls CdMix; linking both gives a duplicate symbol.
void zemo_set_cd_mix(std::int32_t) {}
void zemo_seq_start_song(const std::uint8_t*, std::int32_t) {}
void zemo_seq_resume_song(const std::uint8_t*) {}
void zemo_seq_stop_song(ZemoSongState*, ZemoChannelState*, std::int32_t) {}
// select_output passes this function to zemo_b::each_song after storing the new mode; with an
// empty body that pass marks no song channel for a volume update.
void zemo_seq_flag_song_volume(ZemoSongState*, ZemoChannelState*) {}
void zemo_tick_fades(void) {}
