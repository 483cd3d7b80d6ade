// Helpers shared by the voice layer, the opcode handlers and the command handlers.
#include "main/audio/zemo_b_internal.h"

#include "main/audio/zemo_sequencer.h"
#include "main/audio/zemo_voices.h"

namespace zemo_b {

// Supplies the small steps that sequencer code repeats: reading operands, scaling pitch, walking
// LFO samples, and finding the masks or song a change applies to. An LFO cursor rests one past the
// sample last read, and the three sample readers rely on that convention. Mask changes follow the
// song in g_zemo_seq_channel0, while handles are matched against the primary and secondary songs.
Operands::Operands(ZemoChannelState* ch) : channel(ch), at(zemo_resolve_cursor(ch->seq_cursor)) {}

void Operands::jump(void) {
    // Saved before s16 moves on, since the offset counts from its own first byte: 0 leads back to
    // the operand, 2 to the byte after it. The cursor is stored here, so no finish is needed.
    const std::uint8_t* operand = at;
    const std::int16_t offset = s16();
    channel->seq_cursor = operand + offset;
    at = channel->seq_cursor;
}

EffectMasks effect_masks(const ZemoChannelState* channel) {
    if (channel->is_sfx_channel != 0)
        return {&g_zemo_sfx_control.noise_mask, &g_zemo_sfx_control.reverb_mask, &g_zemo_sfx_control.pitch_mod_mask};
    ZemoSongState* song = g_zemo_seq_channel0;
    return {&song->noise_mask, &song->reverb_mask, &song->pitch_mod_mask};
}

std::uint16_t scaled_pitch_lfo_depth(std::uint16_t raw, std::int32_t pitch) {
    const std::int32_t depth = (raw >> 8) & 0x7F;
    // For pitch 4096, raw 0x4000 (depth 64) has range 240 and gives 120; raw 0xC000 takes the
    // whole pitch and gives 2048.
    const std::int32_t range = (raw & 0x8000) != 0 ? pitch : (pitch * 15) >> 8;
    return static_cast<std::uint16_t>((depth * range) >> 7);
}

std::int32_t detune_pitch_delta(std::int32_t pitch, std::int16_t detune) {
    const std::int32_t factor = detune & 0xFF;
    // For pitch 4096, detune 64 gives +2048 and detune -1 (low byte 255) gives 4080 - 4096 = -16.
    return detune < 0 ? ((pitch * factor) >> 8) - pitch : (pitch * factor) >> 7;
}

std::int32_t apply_pitch_factor(std::int32_t pitch, std::uint32_t factor) {
    const std::int32_t f = static_cast<std::int32_t>(factor & 0xFF);
    // For pitch 4096, factor 128 gives 2048, 255 gives 4080 and 64 gives 6144; 0 leaves the pitch
    // alone.
    if (f >= 128) return (f * pitch) >> 8;
    if (f >= 1) return pitch + ((f * pitch) >> 7);
    return pitch;
}

namespace {
// A (0, 0) pair is a loop marker: the s16 after it moves the read position, counted from the marker.
const ZemoLfoSample* follow_loop_marker(const ZemoLfoSample* cursor) {
    // The offset counts samples, not bytes: -8 in a marker at index 8 leads to index 0. A marker
    // found at the destination is not followed again.
    return cursor[0] == 0 && cursor[1] == 0 ? cursor + cursor[2] : cursor;
}
}  // namespace

std::int16_t lfo_read_next(const ZemoLfoSample*& cursor) {
    if (cursor == nullptr) return 0;
    cursor = follow_loop_marker(cursor);
    return *cursor++;
}

// Needs at least one read since the cursor was set to a waveform's start, as it looks one sample
// back.
std::int16_t lfo_current(const ZemoLfoSample* cursor) { return cursor == nullptr ? 0 : cursor[-1]; }

std::int16_t lfo_at_cursor(const ZemoLfoSample* cursor) {
    return cursor == nullptr ? 0 : *follow_loop_marker(cursor);
}

const ZemoLfoSample* lfo_waveform(std::uint32_t index) {
    // The byte code's waveform number is a full byte; the table has 16 entries.
    return g_zemo_lfo_waveforms[index % ZEMO_LFO_WAVEFORMS];
}

const ZemoChannelState* previous_channel(const ZemoChannelState* channel) {
    // The first record of a set has no predecessor inside the set; its side-chain source reads as 0.
    if (channel == &g_zemo_seq_channels[0] || channel == &g_zemo_suspended_channels[0] || channel == &g_sfx_channels[0])
        return nullptr;
    return channel - 1;
}

void flag_channels(ZemoChannelState* channels, std::uint32_t mask, std::int32_t bits) {
    // Stops after the highest set bit; mask 5 flags channels 0 and 2, and the set must have a
    // record for each bit.
    for (int n = 0; mask != 0; ++n, mask >>= 1)
        if ((mask & 1u) != 0) channels[n].update_flags |= bits;
}

void write_cd_volume(void) {
    const auto v = static_cast<std::uint16_t>(g_zemo_cdvol_acc >> 16);
    zemo_spu_register(ZEMO_SPU_CD_VOLUME_LEFT) = v;
    zemo_spu_register(ZEMO_SPU_CD_VOLUME_RIGHT) = v;
}

void key_off_unheld_voices(std::uint32_t kept) {
    // Adds to key-offs already waiting rather than replacing them.
    g_zemo_sfx_control.key_off_mask |= ZEMO_ALL_VOICES & ~zemo_reserved_voice_mask() & ~kept;
}

// The primary song is tried first. When nothing matches, both output pointers keep their old
// values, so the result must be checked before they are used.
bool song_for_handle(std::int32_t handle, ZemoSongState** song, ZemoChannelState** channels) {
    if (handle == 0 || handle == g_zemo_seq_master_state.song_id) {
        *song = &g_zemo_seq_master_state;
        *channels = g_zemo_seq_channels_base;
        return true;
    }
    if (g_zemo_seq_channel1 != nullptr && g_zemo_seq_channel1->song_id == handle) {
        *song = g_zemo_seq_channel1;
        *channels = g_zemo_pending_channels;
        return true;
    }
    return false;
}

}  // namespace zemo_b
