// Stopping, releasing, pausing and resuming sound effects.
#include "main/audio/zemo_c_internal.h"
#include "main/audio/zemo_sfx.h"
#include "main/audio/zemo_voices.h"

namespace {

// Ends, pauses and resumes effect channels through the bit masks in g_zemo_sfx_control, where a
// channel's bit is kFirstBit plus its effect index. Selective stops match running channels by tag,
// age or id, then release them or, with deferred stop, only record a request. Release wipes a
// channel's mask bits and identity, while pause moves its bit from active_mask to paused_mask so
// that resume can move it back.
constexpr int kFirstBit = ZEMO_SFX_FIRST_BIT;
constexpr int kEndBit = ZEMO_SFX_FIRST_BIT + ZEMO_SFX_CHANNELS;

// An effect with deferred stop enabled only gets the request and ends at its next endless loop.
void stop_channel(int bit) {
    ZemoChannelState& channel = zemo_sfx_channel_of_bit(bit);
    if (channel.flags & ZEMO_CHANNEL_DEFERRED_STOP) {
        channel.flags |= ZEMO_CHANNEL_STOP_REQUESTED;
        return;
    }
    zemo_sfx_release_channel(bit);
}

// The running mask is read once, so releases made during the walk do not change which channels are
// considered.
template <typename Pick>
void stop_where(Pick pick) {
    const std::uint32_t running = zemo_sfx_running_mask();
    for (int bit = kFirstBit; bit < kEndBit; ++bit)
        if ((running & (1u << bit)) && pick(zemo_sfx_channel_of_bit(bit))) stop_channel(bit);
}

void stop_by_id(std::uint32_t id) {
    stop_where([id](const ZemoChannelState& c) { return c.sfx_id == id; });
}

}  // namespace

// Takes the driver-wide bit, not the effect index. A key on still waiting in key_on_mask is
// withdrawn along with the key-off request.
void zemo_sfx_release_channel(int bit) {
    const std::uint32_t m = 1u << bit;
    SfxControl& c = g_zemo_sfx_control;
    c.key_off_mask |= m;
    c.paused_mask &= ~m;
    c.active_mask &= ~m;
    c.key_on_mask &= ~static_cast<std::int32_t>(m);
    c.note_on_mask &= ~m;
    c.noise_mask &= ~m;
    c.reverb_mask &= ~m;
    c.pitch_mod_mask &= ~m;
    ZemoChannelState& channel = zemo_sfx_channel_of_bit(bit);
    // Stops match on tag and id, so both go. Zero flags also drop a deferred-stop request, which
    // must not carry over to the next effect.
    channel.sfx_tag = 0;
    channel.sfx_id = 0;
    channel.flags = 0;
}

// Success is judged by the busy mask, not by whether a stop was asked for: an oldest effect with
// deferred stop only gets its request and keeps its mask bits.
bool zemo_sfx_make_room(void) {
    const std::uint32_t before = zemo_sfx_busy_mask();
    zemo_sfx_stop_channels(0, ZEMO_SFX_STOP_OLDEST_UNTAGGED);
    return zemo_sfx_busy_mask() != before;
}

// Any of the low 28 bits makes mode a tag filter and overrides the selectors: mode 3 stops tags 1,
// 2 and 3 and ignores id.
void zemo_sfx_stop_channels(std::int32_t id, std::uint32_t mode) {
    if (mode & 0x0FFFFFFFu) {
        stop_where([mode](const ZemoChannelState& c) { return (c.sfx_tag & mode) != 0; });
    } else if (mode & ZEMO_SFX_STOP_BY_CHANNEL) {
        // `id` is an effect channel index: stop what it and the channel after it play.
        for (int k = id; k <= id + 1; ++k) {
            if (k < 0 || k >= ZEMO_SFX_CHANNELS) continue;
            // The mask is read again on each pass because the first stop may have released the
            // neighbour too, leaving it with id 0.
            if (zemo_sfx_running_mask() & (1u << (kFirstBit + k))) stop_by_id(g_sfx_channels[k].sfx_id);
        }
    } else if (mode & ZEMO_SFX_STOP_OLDEST_UNTAGGED) {
        // A larger sfx_age is older. Starting at -1 lets age 0 count and leaves -1 when no
        // untagged effect runs.
        std::int32_t oldest = -1;
        const std::uint32_t running = zemo_sfx_running_mask();
        for (int bit = kFirstBit; bit < kEndBit; ++bit) {
            const ZemoChannelState& c = zemo_sfx_channel_of_bit(bit);
            if ((running & (1u << bit)) && c.sfx_tag == 0 && c.sfx_age > oldest) oldest = c.sfx_age;
        }
        // Channels sharing the top age stop together: of ages 7, 7 and 3, both sevens go.
        if (oldest >= 0)
            stop_where([oldest](const ZemoChannelState& c) { return c.sfx_tag == 0 && c.sfx_age == oldest; });
    } else if (id == -1) {
        // Here -1 is a wildcard for every id with its top bit set.
        stop_where([](const ZemoChannelState& c) { return static_cast<std::int32_t>(c.sfx_id) < 0; });
    } else {
        stop_by_id(static_cast<std::uint32_t>(id));
    }
    g_zemo_driver_flags.update_flags |= ZEMO_DRIVER_NOISE_CLOCK | ZEMO_DRIVER_EFFECT_VOICES;
}

void zemo_sfx_stop_channels_from_params(ZemoCommandParam* params) {
    zemo_sfx_stop_channels(params[0].value, static_cast<std::uint32_t>(params[1].value));
}

// Releases directly, so deferred stop does not delay it. Paused channels and system-tagged ones
// are left as they are.
void zemo_sfx_release_all_channels(ZemoCommandParam*) {
    for (int bit = kFirstBit; bit < kEndBit; ++bit) {
        if (!(g_zemo_sfx_control.active_mask & (1u << bit))) continue;
        if (zemo_sfx_channel_of_bit(bit).sfx_tag & ZEMO_SFX_TAG_SYSTEM) continue;
        zemo_sfx_release_channel(bit);
    }
    g_zemo_driver_flags.update_flags |= ZEMO_DRIVER_NOISE_CLOCK | ZEMO_DRIVER_EFFECT_VOICES;
}

void zemo_sfx_silence_unused_voices_and_pause(ZemoCommandParam*) {
    SfxControl& c = g_zemo_sfx_control;
    for (int bit = kFirstBit; bit < kEndBit; ++bit) {
        const std::uint32_t m = 1u << bit;
        if (!(c.active_mask & m) || (zemo_sfx_channel_of_bit(bit).sfx_tag & ZEMO_SFX_TAG_SYSTEM)) continue;
        c.active_mask &= ~m;
        c.paused_mask |= m;
        zemo_silence_voice(bit);
    }
    g_zemo_driver_mode_flags |= ZEMO_MODE_SFX_PAUSED;
}

void zemo_sfx_resume_and_apply_pending_voices(ZemoCommandParam*) {
    SfxControl& c = g_zemo_sfx_control;
    for (int bit = kFirstBit; bit < kEndBit; ++bit)
        if (c.paused_mask & (1u << bit)) zemo_sfx_channel_of_bit(bit).update_flags |= ZEMO_UPDATE_RESUME;
    // Or-ing keeps the channels that stayed active through the pause. The loop above needs
    // paused_mask before it is cleared.
    c.active_mask |= c.paused_mask;
    c.paused_mask = 0;
    g_zemo_driver_flags.update_flags |= ZEMO_DRIVER_EFFECT_VOICES;
    g_zemo_driver_mode_flags &= ~ZEMO_MODE_SFX_PAUSED;
}
