// The driver's work for one tick, in the console's order, and the effect channels' stepping.
#include <cstring>

#include "libapi.h"
#include "main/audio/zemo_a_internal.h"
#include "main/audio/zemo_commands.h"
#include "main/audio/zemo_sequencer.h"
#include "main/audio/zemo_voices.h"

namespace {

constexpr sdk_ulong32 k_tick_counter = ZEMO_TICK_COUNTER;

// Looks at all three sources of key offs: effects, the primary song and, when there is one, the
// secondary song.
bool any_key_off(const ZemoSongState* secondary) {
    return g_zemo_sfx_control.key_off_mask != 0 || g_zemo_seq_channel0->key_off_mask != 0 ||
           (secondary && secondary->key_off_mask != 0);
}

bool any_voice_update(const ZemoSongState* secondary) {
    return g_zemo_seq_channel0->note_on_mask != 0 || g_zemo_driver_flags.update_flags != 0 ||
           g_zemo_sfx_control.note_on_mask != 0 || (secondary && secondary->note_on_mask != 0);
}

// A secondary song (the old song of a switch) takes the primary's place once the primary is idle.
void promote_secondary(void) {
    ZemoSongState* secondary = g_zemo_seq_channel1;
    if (!secondary) return;
    ZemoSongState* primary = g_zemo_seq_channel0;
    // A secondary song that still plays waits until the primary has neither active nor parked
    // channels. One with no active channels is dropped without being copied.
    if (secondary->masks.active_mask != 0) {
        if (primary->masks.active_mask != 0 || primary->parked_mask != 0) return;
        *primary = *secondary;
        // The channel states have to move together with the song state, because the song's masks
        // refer to channels by their position in this array.
        std::memcpy(static_cast<void*>(g_zemo_seq_channels_base), g_zemo_pending_channels,
                    sizeof(ZemoChannelState) * ZEMO_SONG_CHANNELS);
    }
    // Cleared only after the copy, which needs the song number and the active mask; clearing them
    // first would promote an idle song.
    secondary->song_id = 0;
    secondary->masks.active_mask = 0;
    g_zemo_seq_channel1 = nullptr;
}

void record_timing(sdk_long start) {
    sdk_long elapsed = GetRCnt(k_tick_counter) - start;
    // The counter restarts at its target, so a tick that crosses the restart gives a negative
    // difference. From target - 10 to 5 the difference is 15 - target, and adding the target gives
    // 15. Equal readings count as a whole period.
    if (elapsed <= 0) elapsed += ZEMO_TICK_TARGET;
    std::uint32_t total = 0;
    // Moves entries 1-3 down to 0-2 while summing them; with the new entry added, the total covers
    // the last four ticks.
    for (int i = 0; i < 3; ++i) total += g_zemo_irq_timing[i] = g_zemo_irq_timing[i + 1];
    g_zemo_irq_timing[3] = static_cast<std::uint32_t>(elapsed);
    g_zemo_irq_timing_total = total + g_zemo_irq_timing[3];
}

}  // namespace

void zemo_irq_handler(void) {
    const sdk_long start = GetRCnt(k_tick_counter);
    ++g_zemo_irq_frame_counter;
    // Checked before promotion, because a secondary song without active channels is dropped there
    // and its pending key offs would no longer be seen.
    if (any_key_off(g_zemo_seq_channel1)) zemo_flush_voice_key_offs();
    promote_secondary();
    // Reads the secondary pointer again, since promotion may just have cleared it.
    if (any_voice_update(g_zemo_seq_channel1)) zemo_flush_voice_updates();

    ZemoSongState* primary = g_zemo_seq_channel0;
    if (primary->masks.active_mask != 0) zemo_seq_tick_channels(primary, g_zemo_seq_channels_base, ZEMO_SONG_PRIMARY);
    ZemoSongState* secondary = g_zemo_seq_channel1;
    if (secondary && secondary->masks.active_mask != 0) {
        // Opcode handlers reach the current song through this pointer, for example to set its
        // noise clock, so it names the secondary song during its pass. It must be put back
        // afterwards, or the next tick would take the secondary for the primary.
        g_zemo_seq_channel0 = secondary;
        zemo_seq_tick_channels(secondary, g_zemo_pending_channels, ZEMO_SONG_SECONDARY);
        g_zemo_seq_channel0 = primary;
    }
    zemo_seq_tick_sfx_channels();
    if ((g_zemo_irq_frame_counter & 3) == 0) zemo_tick_fades();
    record_timing(start);
}

void zemo_seq_tick_sfx_channels(void) {
    SfxControl& sfx = g_zemo_sfx_control;
    if ((sfx.active_mask & ZEMO_SFX_CHANNEL_BITS) == 0) return;
    // The upper half of the tempo is added each tick, and the channels step when the sum passes
    // 0xFFFF. With the start-up tempo 0x66A80000 that is 26280 a tick: from 1 the sum reaches
    // 78841 on the third tick, the channels step, and 13305 is carried over.
    sfx.tempo_acc += sfx.tempo >> 16;
    if (sfx.tempo_acc <= 0xFFFF && (g_zemo_driver_mode_flags & ZEMO_MODE_STEP_EVERY_TICK) == 0) return;
    sfx.tempo_acc &= 0xFFFF;
    const bool paused = (g_zemo_driver_mode_flags & ZEMO_MODE_SFX_PAUSED) != 0;
    for (int k = 0; k < ZEMO_SFX_CHANNELS; ++k) {
        const std::uint32_t bit = 1u << (ZEMO_SFX_FIRST_BIT + k);
        if ((sfx.active_mask & bit) == 0) continue;
        ZemoChannelState* channel = &g_sfx_channels[k];
        // A paused channel is skipped before its counters change, so its note resumes where it
        // stopped. Channels tagged as system effects go on playing.
        if (paused && (channel->sfx_tag & ZEMO_SFX_TAG_SYSTEM) == 0) continue;
        ++channel->sfx_age;
        --channel->note_ticks;
        --channel->gate_ticks;
        // The end of the note is tested first: when note and gate run out on the same tick, the
        // next opcode is stepped and no key off is requested here.
        if (channel->note_ticks == 0) {
            zemo_seq_step_opcode(channel, bit);
        } else if (channel->gate_ticks == 0) {
            sfx.key_off_mask |= bit;
            // Withdraws a note on that has not been flushed yet, so the next tick does not start
            // the note again after its key off.
            sfx.note_on_mask &= ~bit;
        }
        zemo_tick_channel_effects(channel, bit, 1);
    }
}
