#pragma once
// The sequencer core: one driver tick, song tempo and channel stepping, the note path and
// look-ahead, pitch computation and articulation binding.
#include <cstdint>

#include "main/audio/zemo_state.h"

/// Which song set zemo_seq_tick_channels works on.
enum ZemoSongRole : int {
    ZEMO_SONG_PRIMARY = 0,
    ZEMO_SONG_SECONDARY = 1,
};

/// Returned by the look-ahead when no note follows (end, loop exit or an opcode it cannot skip).
constexpr int ZEMO_LOOKAHEAD_NONE = 160;

/// The driver's work for one tick: key-offs, song promotion, voice flush, songs, effects, fades.
void zemo_irq_handler(void);
/// Advances one song's tempo and steps its active channels; `role` picks the primary's extras.
void zemo_seq_tick_channels(ZemoSongState* song, ZemoChannelState* channels, ZemoSongRole role);
/// Runs a channel's opcodes up to its next note and plays it (at most 65,536 steps).
void zemo_seq_step_opcode(ZemoChannelState* channel, std::uint32_t channel_bit);
/// Steps the active effect channels once when the effect tempo passes a beat (tick step 7).
void zemo_seq_tick_sfx_channels(void);
/// Plays note byte `note` (0-153: class x 11 + length index) read at the cursor.
void zemo_seq_play_note(ZemoChannelState* channel, std::uint32_t channel_bit, int note);
/// The class of the next note after the cursor without executing anything (160 when none).
int zemo_seq_skip_to_next_note(ZemoChannelState* channel);
/// Sound-processor pitch of `note` on `articulation` with `detune`; the detune delta goes to `delta`.
std::uint16_t zemo_compute_pitch(const ZemoArticulation* articulation, int note, std::int32_t detune, std::int32_t* delta);
/// Starts drum note `key` from the song's drum note table.
void zemo_channel_start_note(ZemoChannelState* channel, std::uint32_t channel_bit, int key);
/// Binds articulation slot `slot`: addresses, both envelope words, update bits 7-16.
void zemo_channel_set_articulation(ZemoChannelState* channel, int slot);
/// As zemo_channel_set_articulation with a given sample start address.
void zemo_channel_load_articulation_fields(ZemoChannelState* channel, int articulation, std::uint32_t sample_addr);
/// Picks the key-map entry for `key` and binds its articulation, envelope and volume scale.
void zemo_bind_articulation_for_key(ZemoChannelState* channel, int key);
/// The envelope words of a key-map entry or drum slot over `articulation`'s words.
void zemo_channel_apply_envelope(ZemoChannelState* channel, const ZemoArticulation* articulation, std::uint8_t attack_rate,
                                 std::uint8_t sustain_rate, std::uint8_t sustain_mode, std::uint8_t release_rate);
/// Host address of a byte-code or LFO cursor: values below 0x200000 are console RAM offsets.
const std::uint8_t* zemo_resolve_cursor(const void* cursor);

/// The disc's handler for opcode byte 0xA0 + `index` (0-95), or null.
inline ZemoOpcodeHandler zemo_opcode_handler(int index) {
    return reinterpret_cast<ZemoOpcodeHandler>(g_zemo_opcode_handlers[index]);
}
/// The disc's handler for extended opcode `index` (0-31), or null.
inline ZemoOpcodeHandler zemo_opcode_handler_ext(int index) {
    return reinterpret_cast<ZemoOpcodeHandler>(g_zemo_opcode_handlers_ext[index]);
}

/// The start values song and effect channels share: no transpose, detune, portamento, tie, slide,
/// fixed length, LFO output or depth, toggle, loop level or jitter; pan centred; articulation 0.
void zemo_channel_reset_motion(ZemoChannelState* channel);
