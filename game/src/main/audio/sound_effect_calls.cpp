// The game's sound-effect calls; the remastered effects hear of effect data and of stops first.
#include "main/audio/sound_calls.h"
#include "main/audio/sound_d_internal.h"
#include "main/audio/zemo_sfx.h"
#include "remaster/remaster_effects.h"

// Forwards the game's effect calls to the driver's zemo_ functions with their arguments in the
// same order. Plain calls give sov_sound_call a call code, two values for the record, and the
// driver function with its arguments. Where the remastered effects must hear of the call, the
// steps are spelled out instead: report, remaster hook, then driver.
void sov_sound_play_effect(std::int32_t id, std::int32_t tag, std::int32_t pan, std::int32_t volume) {
    sov_sound_call(SOV_SOUND_PLAY_EFFECT, id, tag, zemo_play_sfx, id, tag, pan, volume);
}

void sov_sound_play_effect_data(const void* data, std::int32_t tag, std::int32_t pan, std::int32_t volume) {
    // Data has no id, so the tag and volume are reported in its place; pan reaches the driver
    // only.
    sov_sound_report(SOV_SOUND_PLAY_EFFECT_DATA, tag, volume);
    sov_remaster_effects_data(data);
    zemo_play_sfx_from_buffer(data, tag, pan, volume);
}

void sov_sound_play_sound(std::int32_t id) { sov_sound_call(SOV_SOUND_PLAY_SOUND, id, 0, zemo_play_sound, id); }

void sov_sound_stop_effect(std::int32_t id, std::int32_t tag_mask) {
    sov_sound_report(SOV_SOUND_STOP_EFFECT, id, tag_mask);
    // The hook takes no arguments, so it learns that something stops but not which id or tags.
    sov_remaster_effects_stopped();
    zemo_stop_sfx(id, tag_mask);
}

std::int32_t sov_sound_effect_playing(std::int32_t tag) {
    return sov_sound_call(SOV_SOUND_EFFECT_PLAYING, tag, 0, zemo_is_sfx_playing, tag);
}

void sov_sound_fade_effect_volume(std::int32_t id, std::int32_t tag_mask, std::int32_t ticks, std::int32_t volume) {
    // The report holds the id and the final volume; the tag mask and the length go to the driver
    // alone.
    sov_sound_call(SOV_SOUND_FADE_EFFECT_VOLUME, id, volume, zemo_fade_sfx_volume, id, tag_mask, ticks, volume);
}

void sov_sound_fade_effect_pan(std::int32_t id, std::int32_t tag_mask, std::int32_t ticks, std::int32_t pan) {
    sov_sound_call(SOV_SOUND_FADE_EFFECT_PAN, id, pan, zemo_fade_sfx_pan, id, tag_mask, ticks, pan);
}

void sov_sound_set_all_effects_volume(std::int32_t volume) {
    sov_sound_call(SOV_SOUND_SET_ALL_EFFECTS_VOLUME, volume, 0, zemo_set_all_sfx_volume, volume);
}

void sov_sound_fade_all_effects_volume(std::int32_t ticks, std::int32_t volume) {
    sov_sound_call(SOV_SOUND_FADE_ALL_EFFECTS_VOLUME, ticks, volume, zemo_fade_all_sfx_volume, ticks, volume);
}

void sov_sound_release_all_effects(void) {
    sov_sound_report(SOV_SOUND_RELEASE_ALL_EFFECTS, 0, 0);
    // The same hook as for a single stop, again ahead of the driver.
    sov_remaster_effects_stopped();
    zemo_release_all_sfx();
}
