// The note path: lengths and gate, key-on and key-off requests, pitch, LFO restarts and slides.
#include "main/audio/zemo_a_internal.h"
#include "main/audio/zemo_sequencer.h"

namespace {

// Turns one note byte into timing, key requests and pitch. zemo_seq_play_note looks ahead to the
// next note, sets length and gate, then splits: a rest ends the note and returns, a tie byte goes
// straight to any pending slide, and a real note passes through sound_note first. Results are left
// in the channel and in key and note masks shared by all channels of the song or of the effects.
constexpr int k_last_real_note = 131;

// Gate and length of the note from its length index and the class `next` of the note after it.
void set_lengths(ZemoChannelState* channel, int length_index, int next) {
    // Read only after the look-ahead has run, because that walk clears these flags when it meets a
    // rest or certain opcodes.
    const bool full_gate = (channel->note_flags & ZEMO_NOTE_GATE_FLAGS) != 0;
    if (channel->note_duration_adjust != 0 || channel->note_ticks != 0) {
        if (channel->note_duration_adjust != 0) channel->note_ticks = channel->gate_ticks = channel->note_duration_adjust;
        // A rest costs two ticks whatever the gate flags say, a real note only without them, and a
        // tie nothing. An adjust of 48 before a rest gives 48 note ticks and a gate of 46.
        if (next >= ZEMO_NOTE_REST_FIRST || (next <= k_last_real_note && !full_gate)) channel->gate_ticks -= 2;
        return;
    }
    channel->note_ticks = g_zemo_note_duration_table[length_index];
    const bool tie_follows = next >= ZEMO_NOTE_TIE_FIRST && next < ZEMO_NOTE_REST_FIRST;
    channel->gate_ticks = tie_follows || full_gate ? channel->note_ticks : static_cast<std::uint16_t>(channel->note_ticks - 2);
}

// Used for rests: with the tied flag gone, the next real note requests a fresh key-on, and without
// a portamento speed it does not glide.
void clear_note_motion(ZemoChannelState* channel) {
    channel->portamento_speed = 0;
    channel->pitch_lfo_value = 0;
    channel->volume_lfo_value = 0;
    channel->note_flags &= static_cast<std::uint16_t>(~ZEMO_NOTE_TIED);
}

// Key-on (and a retrigger key-off when the channel's note still sounds) for a note that is not tied.
void request_key_on(ZemoChannelState* channel, std::uint32_t channel_bit, int key) {
    // Effects need only the key-on bit; the key map, retrigger and expression preset below apply
    // to songs.
    if (channel->is_sfx_channel) {
        g_zemo_sfx_control.key_on_mask |= static_cast<std::int32_t>(channel_bit);
        return;
    }
    ZemoSongState* song = g_zemo_seq_channel0;
    // Done before sound_note works out the pitch, so that note_pitch reads the articulation as
    // this call leaves it.
    if ((channel->flags & ZEMO_CHANNEL_KEY_MAP) != 0) zemo_bind_articulation_for_key(channel, key);
    song->masks.key_on_mask |= channel_bit;
    // sound_note sets the note-on bit later, so here it still describes the previous note.
    if ((song->note_on_mask & channel_bit) != 0 && channel->voice != ZEMO_VOICE_NONE) song->key_off_mask |= channel_bit;
    if (channel->note_expression_ticks != 0) {
        channel->expression = channel->expression_preset;
        channel->expression_step = channel->expression_preset_step;
        channel->expression_fade_ticks = channel->note_expression_ticks;
    }
}

std::int32_t note_pitch(ZemoChannelState* channel, std::int32_t* delta) {
    // The cast brings back the sign after 16-bit wrap: a sum of 65533 becomes note -3.
    const int note = static_cast<std::int16_t>(channel->note_key + channel->transpose);
    return zemo_compute_pitch(&g_zemo_articulation_slots[channel->articulation & 0xFF], note, channel->detune, delta);
}

// The pitch jitter: a table value of 128 and up lowers the pitch, below raises it.
std::int32_t jitter(const ZemoChannelState* channel, std::int32_t pitch) {
    if (channel->pitch_scale == 0) return pitch;
    const std::int32_t factor = g_zemo_pitch_jitter_table[g_zemo_jitter_index];
    // With scale 64 and pitch 4096 the base is 1024: factor 64 raises the pitch by 512, factor 128
    // lowers it by 256.
    const std::int32_t depth = ((channel->pitch_scale * pitch) >> 8) * factor;
    return factor >= 128 ? pitch - (depth >> 9) : pitch + (depth >> 7);
}

void restart_lfos(ZemoChannelState* channel, bool tied) {
    if ((channel->flags & ZEMO_CHANNEL_PITCH_LFO) != 0) {
        const std::uint16_t raw = channel->pitch_lfo_depth.raw;
        // The top bit picks the whole pitch as range, otherwise 15/256 of it; the next seven bits
        // scale that by n/128. For pitch 4096, raw 0x4000 gives 240 * 64 / 128 = 120.
        const std::int32_t range = (raw & 0x8000) != 0 ? channel->pitch : (channel->pitch * 15) >> 8;
        channel->pitch_lfo_depth.scaled = static_cast<std::uint16_t>((((raw >> 8) & 0x7F) * range) >> 7);
        // A tied note gets a depth for its new pitch, but its waveform runs on without a new
        // delay.
        if (!tied) {
            channel->pitch_lfo_cursor = g_zemo_lfo_waveforms[channel->pitch_lfo_waveform & 0xF];
            channel->pitch_lfo_delay_ticks = channel->pitch_lfo_delay;
            channel->pitch_lfo_restart = 1;
        }
    }
    if ((channel->flags & ZEMO_CHANNEL_VOLUME_LFO) != 0 && !tied) {
        channel->volume_lfo_cursor = g_zemo_lfo_waveforms[channel->volume_lfo_waveform & 0xF];
        channel->volume_lfo_delay_ticks = channel->volume_lfo_delay;
        channel->volume_lfo_restart = 1;
    }
    channel->pitch_lfo_value = 0;
    channel->volume_lfo_value = 0;
    channel->pitch_slide_acc = 0;
}

// Tied here means the flag left by the note before, not a tie byte, which never reaches this
// function.
void sound_note(ZemoChannelState* channel, std::uint32_t channel_bit, int key) {
    const bool tied = (channel->note_flags & ZEMO_NOTE_TIED) != 0;
    std::int32_t pitch = 0;
    if ((channel->flags & ZEMO_CHANNEL_DRUM_MODE) != 0) {
        zemo_channel_start_note(channel, channel_bit, key);
        // Read back so that the common store below keeps the pitch the drum path left in the
        // channel.
        pitch = channel->pitch;
    } else {
        if (!tied) {
            request_key_on(channel, channel_bit, key);
            channel->pitch_slide_ticks = 0;
        }
        // The note starts at the old sounding key and slides to the new one. From key 60 without
        // transpose to key 64 with transpose 2, note_key is 58 and the delta 6. A prev_key of 0
        // means there is nothing to glide from.
        if (channel->portamento_speed != 0 && channel->prev_key != 0) {
            channel->pitch_slide_duration = channel->portamento_speed;
            const int previous = channel->prev_key + channel->prev_transpose;
            channel->note_key = static_cast<std::uint16_t>(previous - static_cast<std::int16_t>(channel->transpose));
            channel->pitch_slide_delta = static_cast<std::uint16_t>(key + static_cast<std::int16_t>(channel->transpose) - previous);
        } else {
            channel->note_key = static_cast<std::uint16_t>(key);
        }
        pitch = jitter(channel, note_pitch(channel, &channel->detune_pitch_delta));
    }
    channel->pitch = pitch;
    if (channel->is_sfx_channel)
        g_zemo_sfx_control.note_on_mask |= channel_bit;
    else
        g_zemo_seq_channel0->note_on_mask |= channel_bit;
    channel->update_flags |= ZEMO_UPDATE_VOLUME | ZEMO_UPDATE_PITCH;
    restart_lfos(channel, tied);
}

// A slide set by the byte code or by portamento starts now, towards the pitch `delta` semitones on.
void start_pending_slide(ZemoChannelState* channel) {
    if (channel->pitch_slide_delta == 0) return;
    // note_key moves to the target at once, while channel->pitch stays at the start of the slide.
    channel->note_key = static_cast<std::uint16_t>(channel->note_key + channel->pitch_slide_delta);
    std::int32_t unused_delta = 0;
    const std::int32_t target = note_pitch(channel, &unused_delta);
    // A zero duration would divide by zero; the slide opcodes read 0 as 256.
    const std::uint32_t duration = channel->pitch_slide_duration != 0 ? channel->pitch_slide_duration : 256;
    channel->pitch_slide_ticks = static_cast<std::uint16_t>(duration);
    channel->pitch_slide_delta = 0;
    // Both pitches are in 16.16 fixed point, and the accumulator adds the fraction already slid.
    // From 4096 to 4608 over 256 ticks the step is 131072, or 2.0 a tick.
    const auto distance = static_cast<std::int32_t>((static_cast<std::uint32_t>(target) << 16) -
                                                    ((static_cast<std::uint32_t>(channel->pitch) << 16) +
                                                     static_cast<std::uint32_t>(channel->pitch_slide_acc)));
    channel->pitch_slide_step = distance / static_cast<std::int32_t>(duration);
}

}  // namespace

void zemo_seq_play_note(ZemoChannelState* channel, std::uint32_t channel_bit, int note) {
    ++channel->opcode_count;
    const int next = zemo_seq_skip_to_next_note(channel);
    // The byte packs key and length as key * 11 + length: 40 is key 3 with length index 7, and in
    // octave 4 it sounds key 51.
    set_lengths(channel, note % 11, next);
    if (!channel->is_sfx_channel && (channel->flags & ZEMO_CHANNEL_FULL_GATE) != 0) channel->gate_ticks = channel->note_ticks;
    channel->note_duration = static_cast<std::int16_t>(channel->note_ticks);
    channel->update_flags |= ZEMO_UPDATE_RELEASE_RATE;
    if (note >= ZEMO_NOTE_REST_FIRST) {
        if (!channel->is_sfx_channel) {
            ZemoSongState* song = g_zemo_seq_channel0;
            song->note_on_mask &= ~channel_bit;
            if (channel->voice != ZEMO_VOICE_NONE) song->key_off_mask |= channel_bit;
        }
        clear_note_motion(channel);
        return;
    }
    if (note < ZEMO_NOTE_TIE_FIRST) sound_note(channel, channel_bit, channel->octave * 12 + note / 11);
    // Set after sound_note has read the old flag, so enabling ties joins the next note to this
    // one.
    channel->note_flags = static_cast<std::uint16_t>((channel->note_flags & ~ZEMO_NOTE_TIED) |
                                                     ((channel->note_flags & ZEMO_NOTE_TIE_ENABLED) << 1));
    start_pending_slide(channel);
    // Stored after the slide has moved note_key, so the next portamento starts from the slide's
    // target.
    channel->prev_key = channel->note_key;
    channel->prev_transpose = static_cast<std::int16_t>(channel->transpose);
}
