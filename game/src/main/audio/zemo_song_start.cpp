// Starting a song on the primary channel set, and resuming the suspended song from a fresh copy.
#include <bit>
#include <cstdint>
#include <cstdio>

#include "main/audio/zemo_b_internal.h"
#include "main/audio/zemo_commands.h"
#include "main/audio/zemo_extents.h"
#include "main/audio/zemo_sequencer.h"
#include "main/audio/zemo_voices.h"

namespace {

/// Flag bits 5 and 6: whether the descriptor's match value equals song-match word 1 (the layout
/// streamed samples use).
void set_match_flags(ZemoSongState* song, const ZemoSongDescriptor* descriptor) {
    // Clearing both bits first leaves exactly one of them set, whatever the previous song had.
    song->flags &= ~(ZEMO_SONG_MATCH_DIFFERS | ZEMO_SONG_MATCHES);
    const bool matches = static_cast<std::uint32_t>(descriptor->match_value) == g_zemo_song_match_words[1];
    song->flags |= matches ? ZEMO_SONG_MATCHES : ZEMO_SONG_MATCH_DIFFERS;
}

// An extent of 0 goes with the silent sequence, which is not part of any song's data. Callers
// choose the counts: 3 and 1 on a start, 4 and 2 on a resume.
void park_channel(ZemoChannelState* c, std::uint16_t note_ticks, std::uint16_t gate_ticks) {
    c->seq_cursor = g_zemo_silent_sequence;
    c->extent = 0;
    c->note_ticks = note_ticks;
    c->gate_ticks = gate_ticks;
}

// Sets up everything a fresh channel needs except its voice, which the caller clears. The motion
// reset comes first and covers pitch, pan and LFO state; the lines after it set position, levels
// and fades.
void start_channel(ZemoChannelState* c, const std::uint8_t* code, bool is_static, std::uint32_t extent) {
    zemo_channel_reset_motion(c);
    c->seq_cursor = code;
    // Byte code that starts past the song's data reads as its end: the channel ends at once.
    c->extent = extent;
    c->note_ticks = 4;
    c->gate_ticks = 2;
    c->volume = 0x7F00;
    c->expression = 0x3FFF0000;
    c->volume_scale = 0x4000;
    // Zero counts keep slides and fades left from the channel's last song from running on over the
    // new levels.
    c->pitch_slide_duration = 0;
    c->pan_fade_ticks = 0;
    c->volume_fade_ticks = c->expression_fade_ticks = c->note_expression_ticks = 0;
    c->pitch_lfo_depth_fade_ticks = c->volume_lfo_depth_fade_ticks = c->pan_lfo_depth_fade_ticks = 0;
    // Assigned rather than or-ed, so flags of the channel's previous use do not survive.
    c->flags = is_static ? 0 : ZEMO_CHANNEL_FULL_GATE;
    c->is_sfx_channel = 0;
}

// Keeps a pointer's offset while its base changes: with the old copy at 0x1000 and the new one at
// 0x5000, delta is 0x4000 and 0x1120 becomes 0x5120. Null means unset and stays null.
template <class T>
T* moved(T* pointer, std::intptr_t delta) {
    if (pointer == nullptr) return nullptr;
    // The sum is done on integers because the two copies are separate blocks, between which
    // pointer arithmetic is not defined.
    return reinterpret_cast<T*>(reinterpret_cast<std::intptr_t>(pointer) + delta);
}

// Checks in two steps, because the table's size depends on channel_mask, which may be read only
// once the head is known to fit. The table takes two bytes per set bit: mask 0xB has three bits
// and needs the head plus 6 bytes.
bool descriptor_inside(const std::uint8_t* data, std::uint32_t extent) {
    // No data at all (a command slot the image re-pointed at the song start, say) is no song.
    if (data == nullptr || !zemo_extent_holds(extent, data, ZEMO_SONG_DESCRIPTOR_HEAD)) return false;
    const auto mask = static_cast<std::uint32_t>(reinterpret_cast<const ZemoSongDescriptor*>(data)->channel_mask);
    return zemo_extent_holds(extent, data, ZEMO_SONG_DESCRIPTOR_HEAD + 2 * std::popcount(mask));
}

}  // namespace

// Leaves the cursor, volume, expression and channel flags alone, so a caller that starts a channel
// must set those itself.
void zemo_channel_reset_motion(ZemoChannelState* c) {
    c->transpose = 0;
    c->detune = 0;
    c->portamento_speed = 0;
    c->note_flags = 0;
    c->pitch_slide_ticks = c->pitch_slide_delta = 0;
    c->pitch_slide_step = c->pitch_slide_acc = 0;
    c->note_duration_adjust = 0;
    c->detune_pitch_delta = 0;
    c->pitch_lfo_value = c->volume_lfo_value = c->pan_lfo_value = 0;
    c->pitch_lfo_depth = ZemoPitchLfoDepth{};
    c->volume_lfo_depth = c->pan_lfo_depth = 0;
    c->noise_toggle_ticks = c->pitch_mod_toggle_ticks = 0;
    c->loop_depth = 0;
    c->pitch_scale = 0;
    c->pan = 0x8000;
    c->articulation = 0;
}

// Rebuilds the master song in place. start_mask can only narrow the descriptor's channels, and
// song_id is left for the caller to store.
void zemo_seq_start_song(const std::uint8_t* data, std::int32_t start_mask) {
    ZemoSongState* song = &g_zemo_seq_master_state;
    ZemoChannelState* channels = g_zemo_seq_channels_base;
    const auto* descriptor = reinterpret_cast<const ZemoSongDescriptor*>(data);
    // A song whose head or channel table lies past its data starts as a song of no channels.
    const std::uint32_t extent = zemo_extent_of(data);
    const bool inside = descriptor_inside(data, extent);
    if (!inside) {
        // The message is printed once per run, so repeated starts do not fill the log.
        static bool noted = false;
        if (!noted) std::fprintf(stderr, "[sov-native] ZEMO: a song's head runs past its sound data; it plays no channel\n");
        noted = true;
    }
    const ZemoSongState* secondary = g_zemo_seq_channel1;
    // Voices held by the secondary song are passed as the ones to spare; without such a song the
    // mask is 0 and spares none.
    zemo_b::key_off_unheld_voices(secondary != nullptr && g_zemo_pending_channels != nullptr
                                      ? zemo_collect_voice_mask(g_zemo_pending_channels, secondary->masks.active_mask)
                                      : 0);
    song->key_off_mask = 0;
    const std::uint32_t channel_mask = inside ? static_cast<std::uint32_t>(descriptor->channel_mask) : 0;
    // With start_mask 5 and channel_mask 3 only channel 0 starts.
    const std::uint32_t started = static_cast<std::uint32_t>(start_mask) & channel_mask;
    if ((g_zemo_driver_mode_flags & ZEMO_MODE_SONGS_PAUSED) != 0) {
        // While songs are paused the channels are still set up below, but their bits wait in
        // parked_mask instead of active_mask.
        song->masks.active_mask = 0;
        song->parked_mask = static_cast<std::int32_t>(static_cast<std::uint32_t>(song->parked_mask) | started);
    } else {
        song->parked_mask = 0;
        // Channels of the previous song that are not started again keep their active bit; the loop
        // below puts them on the silent sequence, where they run out.
        song->masks.active_mask |= started;
    }
    song->masks.voice_alloc_low_mask = inside ? static_cast<std::uint32_t>(descriptor->voice_alloc_low_mask) : 0;
    song->masks.static_voice_mask = inside ? static_cast<std::uint32_t>(descriptor->static_voice_mask) : 0;
    song->flags &= ~(ZEMO_SONG_NO_VOICE | ZEMO_SONG_VOICE_SHORTAGE);
    if (inside) set_match_flags(song, descriptor);
    song->song_data = data;
    song->key_map_base = inside ? zemo_song_key_map_area(descriptor) : nullptr;
    song->note_table = inside ? zemo_song_note_table(descriptor) : nullptr;
    song->voice_alloc_base = 0;
    for (int n = 0; n < ZEMO_SONG_CHANNELS; ++n) {
        ZemoChannelState* c = &channels[n];
        const std::uint32_t bit = 1u << n;
        if ((started & bit) != 0) {
            // The descriptor can be read here because a set bit in started implies inside; a
            // rejected song has mask 0 and parks every channel. static_voice_mask must already
            // hold the new song's value.
            start_channel(c, zemo_song_channel_data(descriptor, n), (song->masks.static_voice_mask & bit) != 0, extent);
        } else {
            park_channel(c, 3, 1);
            c->update_flags |= ZEMO_UPDATE_RELEASE_MODE | ZEMO_UPDATE_RELEASE_RATE;
            // Release shift 5, linear: the voice fades out quickly once the channel lets go.
            c->spu_adsr_high = static_cast<std::uint16_t>((c->spu_adsr_high & 0xFFC0) | 5);
        }
        c->voice = ZEMO_VOICE_NONE;
    }
    song->tempo = 0xFFFF0000u;
    song->tempo_acc = 1;
    song->tempo_fade_ticks = 0;
    song->reverb_depth_fade_ticks = 0;
    song->reverb_depth = 0;
    song->beat = song->tick = song->ticks_per_beat = song->measure = 0;
    song->noise_mask = song->reverb_mask = song->pitch_mod_mask = 0;
    song->condition = 0;
    song->masks.key_on_mask = 0;
    song->note_on_mask = 0;
    // Assigned rather than or-ed: driver updates still pending from before the start are dropped.
    g_zemo_driver_flags.update_flags = ZEMO_DRIVER_EFFECT_VOICES;
}

// Expects data to be a copy of the suspended song with the same layout, since pointers are moved
// by one common distance.
void zemo_seq_resume_song(const std::uint8_t* data) {
    ZemoSongState* song = &g_zemo_seq_master_state;
    ZemoChannelState* channels = g_zemo_seq_channels_base;
    *song = g_zemo_suspended_song;
    for (int n = 0; n < ZEMO_SONG_CHANNELS; ++n) channels[n] = g_zemo_suspended_channels[n];
    set_match_flags(song, reinterpret_cast<const ZemoSongDescriptor*>(data));
    // The song resumes from a fresh copy of its data: every pointer into the old copy moves with it.
    const std::intptr_t delta = reinterpret_cast<std::intptr_t>(data) - reinterpret_cast<std::intptr_t>(song->song_data);
    // Must follow the computation of delta, which needs the old base still stored here.
    song->song_data = data;
    song->key_map_base = moved(song->key_map_base, delta);
    song->note_table = moved(song->note_table, delta);
    for (int n = 0; n < ZEMO_SONG_CHANNELS; ++n) {
        ZemoChannelState* c = &channels[n];
        if ((song->masks.active_mask >> n & 1u) != 0) {
            c->seq_cursor = moved(c->seq_cursor, delta);
            // The extent belongs to the new copy, so it is looked up again rather than moved.
            c->extent = zemo_extent_of(data);
            c->return_cursor = moved(c->return_cursor, delta);
            c->key_map = moved(c->key_map, delta);
            for (const std::uint8_t*& loop : c->loop_cursor) loop = moved(loop, delta);
            // Both counts grow by the same 2, which keeps the distance between gate end and note
            // end: 10 and 6 become 12 and 8.
            c->note_ticks = static_cast<std::uint16_t>(c->note_ticks + 2);
            c->gate_ticks = static_cast<std::uint16_t>(c->gate_ticks + 2);
            c->update_flags |= 0x1FF93;
        } else {
            park_channel(c, 4, 2);
        }
        c->voice = ZEMO_VOICE_NONE;
    }
    // Notes recorded as on in the suspended copy are keyed again, since the loop above dropped
    // their voices.
    song->masks.key_on_mask = song->note_on_mask;
    song->key_off_mask = 0;
    const ZemoSongState* secondary = g_zemo_seq_channel1;
    // Unlike a fresh start, this spares only voices of secondary channels that are also in
    // voice_alloc_low_mask.
    zemo_b::key_off_unheld_voices(
        secondary != nullptr && g_zemo_pending_channels != nullptr
            ? zemo_collect_voice_mask(g_zemo_pending_channels, secondary->masks.voice_alloc_low_mask & secondary->masks.active_mask)
            : 0);
    // Empties the slot, so the next reload of this id starts the song afresh instead of resuming
    // it twice.
    g_zemo_suspended_song.song_id = 0;
    g_zemo_driver_flags.update_flags |= 0x190;
    // Has to come after the channel loop, which uses active_mask to tell channels to relocate from
    // channels to park.
    if ((g_zemo_driver_mode_flags & ZEMO_MODE_SONGS_PAUSED) != 0) {
        song->parked_mask = static_cast<std::int32_t>(static_cast<std::uint32_t>(song->parked_mask) | song->masks.active_mask);
        song->masks.active_mask = 0;
    }
}
