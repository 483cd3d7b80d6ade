// Command handlers of song volume, CD volume, the master tempo modifier and the master value.
#include "main/audio/zemo_b_internal.h"
#include "main/audio/zemo_commands.h"

using zemo_b::fade_step;

namespace {

/// Fade lengths: 0 counts as 1; the counters are 16-bit.
std::int32_t fade_ticks(std::int32_t ticks) {
    // Only the low 16 bits count: 70000 becomes 4464, and 65536 becomes 0 and therefore 1. The
    // result is always 1-65535, so a fade never starts with an empty counter.
    const auto t = static_cast<std::uint16_t>(ticks);
    return t == 0 ? 1 : t;
}

// The parameters are song handle, length, then the start volume when `from` is set, and last the
// target. A handle that matches no song leaves everything unchanged.
void fade_song_volume(const ZemoCommandParam* params, bool from) {
    ZemoSongState* song = nullptr;
    ZemoChannelState* channels = nullptr;
    if (!zemo_b::song_for_handle(params[0].value, &song, &channels)) return;
    const std::int32_t ticks = fade_ticks(params[1].value);
    // The start volume has to be stored before the step is worked out, because the step is taken
    // from the song's current volume.
    if (from) song->volume = (params[2].value & 0x7F) << 16;
    const std::int32_t target = (params[from ? 3 : 2].value & 0x7F) << 16;
    song->volume_fade_ticks = static_cast<std::uint16_t>(ticks);
    song->volume_step = fade_step(target, song->volume, ticks);
    zemo_seq_flag_song_volume(song, channels);
}

/// A master value: a signed byte at bits 16-23 of its accumulator.
std::int64_t master_value(std::int32_t m) { return std::int64_t{static_cast<std::int8_t>(m)} * 65536; }

// Clearing the fade counter ends a fade in progress, which would otherwise move the value away
// again. The byte is signed: 0xFF counts as -1 and is stored as 0xFFFF0000.
void set_master(std::uint32_t& acc, std::int32_t& fade, std::int32_t m) {
    acc = static_cast<std::uint32_t>(master_value(m));
    fade = 0;
}

// Starts from wherever the accumulator stands, even in the middle of another fade, whose step and
// counter are replaced. The accumulator is read as signed so that negative values fade correctly
// through zero.
void fade_master(std::uint32_t& acc, std::int32_t& step, std::int32_t& fade, std::int32_t ticks, std::int32_t m) {
    const std::int32_t t = fade_ticks(ticks);
    fade = t;
    step = fade_step(master_value(m), static_cast<std::int32_t>(acc), t);
}

void fade_cd(std::int32_t ticks, std::int32_t volume) {
    const std::int32_t t = fade_ticks(ticks);
    g_zemo_cdvol_fade_ticks = t;
    // Multiplies in 64 bits because a volume of 0x8000 times 65536 is already one more than a
    // signed 32-bit number can hold.
    g_zemo_cdvol_step = fade_step(std::int64_t{volume} * 65536, static_cast<std::int32_t>(g_zemo_cdvol_acc), t);
}

}  // namespace

// Only channels in the song's active mask are flagged, so that their volumes are worked out again
// from the new song volume.
void zemo_seq_flag_song_volume(ZemoSongState* song, ZemoChannelState* channels) {
    zemo_b::flag_channels(channels, song->masks.active_mask, ZEMO_UPDATE_VOLUME);
}

// Takes effect without a fade and ends any that is running. Only the low seven bits of the volume
// count, so 0x80 gives 0.
void zemo_seq_set_master_volume(ZemoCommandParam* params) {
    ZemoSongState* song = nullptr;
    ZemoChannelState* channels = nullptr;
    if (!zemo_b::song_for_handle(params[0].value, &song, &channels)) return;
    song->volume = (params[1].value & 0x7F) << 16;
    song->volume_fade_ticks = 0;
    zemo_seq_flag_song_volume(song, channels);
}

void zemo_seq_fade_master_volume(ZemoCommandParam* params) { fade_song_volume(params, false); }
void zemo_seq_fade_master_volume_from(ZemoCommandParam* params) { fade_song_volume(params, true); }

// Writes the registers right away instead of leaving the new level to the next fade step.
void zemo_cd_set_volume(ZemoCommandParam* params) {
    g_zemo_cdvol_acc = static_cast<std::uint32_t>(params[0].value) << 16;
    g_zemo_cdvol_fade_ticks = 0;
    zemo_b::write_cd_volume();
}

void zemo_cd_fade_volume(ZemoCommandParam* params) { fade_cd(params[0].value, params[1].value); }

// The parameters are length, start and target. The start goes into the accumulator first, since
// fade_cd takes its step from there; the registers are not written here.
void zemo_cd_fade_volume_from(ZemoCommandParam* params) {
    g_zemo_cdvol_acc = static_cast<std::uint32_t>(params[1].value) << 16;
    fade_cd(params[0].value, params[2].value);
}

void zemo_master_set_tempo_modifier(ZemoCommandParam* params) {
    set_master(g_zemo_master_tempo_modifier_acc, g_zemo_master_tempo_modifier_fade_ticks, params[0].value);
}

void zemo_master_fade_tempo_modifier(ZemoCommandParam* params) {
    fade_master(g_zemo_master_tempo_modifier_acc, g_zemo_master_tempo_modifier_step, g_zemo_master_tempo_modifier_fade_ticks,
                params[0].value, params[1].value);
}

// The start value is loaded before fade_master reads the accumulator; in the other order the step
// would be measured from the old modifier.
void zemo_master_fade_tempo_modifier_from(ZemoCommandParam* params) {
    g_zemo_master_tempo_modifier_acc = static_cast<std::uint32_t>(master_value(params[1].value));
    fade_master(g_zemo_master_tempo_modifier_acc, g_zemo_master_tempo_modifier_step, g_zemo_master_tempo_modifier_fade_ticks,
                params[0].value, params[2].value);
}

void zemo_master_set_volume(ZemoCommandParam* params) {
    set_master(g_zemo_mastervol_acc, g_zemo_mastervol_fade_ticks, params[0].value);
}

void zemo_master_fade_volume(ZemoCommandParam* params) {
    fade_master(g_zemo_mastervol_acc, g_zemo_mastervol_step, g_zemo_mastervol_fade_ticks, params[0].value, params[1].value);
}

// Same parameter order as the tempo modifier's version: length, start, target.
void zemo_master_fade_volume_from(ZemoCommandParam* params) {
    g_zemo_mastervol_acc = static_cast<std::uint32_t>(master_value(params[1].value));
    fade_master(g_zemo_mastervol_acc, g_zemo_mastervol_step, g_zemo_mastervol_fade_ticks, params[0].value, params[2].value);
}
