// Placeholders of the driver's voices and command interface until they are built.
#include "main/audio/zemo_commands.h"
#include "main/audio/zemo_voices.h"

std::uint32_t zemo_reserved_voice_mask(void) { return 0; }
void zemo_flush_voice_updates(void) {}
void zemo_flush_voice_key_offs(void) {}
void zemo_process_sequence_voice_updates(ZemoChannelState*, std::uint32_t, std::uint32_t, std::uint32_t*) {}
std::uint32_t zemo_find_free_voice(int) { return 0; }
std::uint32_t zemo_steal_quietest_voice(int) { return 0; }
void zemo_refresh_voice_allocation_state(std::uint32_t) {}
void zemo_clear_voice_assignment(ZemoChannelState*, std::uint32_t) {}
void zemo_unassign_voice(ZemoChannelState*, std::uint32_t) {}
std::uint32_t zemo_collect_voice_mask(const ZemoChannelState*, std::uint32_t) { return 0; }
void zemo_collect_channel_voice_mask(const ZemoChannelState*, std::uint32_t*, std::uint32_t, std::uint32_t) {}
void zemo_build_effect_voice_mask(std::uint32_t*, std::uint32_t, std::uint32_t, std::uint32_t) {}
void zemo_tick_channel_effects(ZemoChannelState*, std::uint32_t, int) {}
void zemo_update_sequence_channel_voice(ZemoChannelState*) {}
void zemo_update_sfx_channel_voice(ZemoChannelState*) {}
void zemo_silence_voice(int) {}
void spu_set_key_on(std::uint32_t) {}
void spu_set_key_off(std::uint32_t) {}
void spu_set_reverb_enable(std::uint32_t) {}
void spu_set_noise_enable(std::uint32_t) {}
void spu_set_pitch_modulation_enable(std::uint32_t) {}
void spu_set_voice_volume(int, std::int32_t, std::int32_t, std::uint32_t) {}
void spu_set_voice_pitch(int, std::uint32_t) {}
void spu_set_voice_start_addr(int, std::uint32_t) {}
void spu_set_voice_repeat_addr(int, std::uint32_t) {}
void spu_set_voice_adsr_low(int, std::uint16_t) {}
void spu_set_voice_adsr_high(int, std::uint16_t) {}
void spu_set_voice_attack(int, std::uint32_t, std::uint32_t) {}
void spu_set_voice_decay_shift(int, std::uint32_t) {}
void spu_set_voice_sustain_level(int, std::uint32_t) {}
void spu_set_voice_sustain_mode(int, std::uint32_t, std::uint32_t) {}
void spu_set_voice_release_mode(int, std::uint32_t, std::uint32_t) {}
void spu_write_voice_params(int, const SpuVoiceParams*, std::uint32_t) {}
void spu_apply_voice_updates(int, SpuVoiceParams*) {}
std::int32_t zemo_send_command(std::int32_t) { return 0; }
std::int32_t zemo_play_song(const void*) { return 0; }
std::int32_t zemo_play_song_with_ticks(const void*, std::int32_t) { return 0; }
std::int32_t zemo_start_song_channels(const void*, std::int32_t) { return 0; }
std::int32_t zemo_switch_song(const void*, std::int32_t) { return 0; }
std::int32_t zemo_stop_song(std::int32_t) { return 0; }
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
void zemo_set_cd_mix(std::int32_t) {}
void zemo_seq_start_song(const std::uint8_t*, std::int32_t) {}
void zemo_seq_resume_song(const std::uint8_t*) {}
void zemo_seq_stop_song(ZemoSongState*, ZemoChannelState*, std::int32_t) {}
void zemo_seq_flag_song_volume(ZemoSongState*, ZemoChannelState*) {}
void zemo_tick_fades(void) {}
