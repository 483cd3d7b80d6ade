// Per-effect and all-effect volume, pan and pitch bend, set at once or faded by the fade tick.
#include "main/audio/zemo_c_internal.h"
#include "main/audio/zemo_sfx.h"

namespace {

// Volume, pan and pitch bend of running effects are kept as 16-bit values with the whole number in
// the high byte and a fraction in the low byte. A set command writes the value and cancels its
// fade, while a fade command stores only a step and a tick count. zemo_sfx_tick_fades then adds
// the step once per call until the count is 0. Changes reach the voice through the channel's
// update flags, which the set path raises at once and the fade path raises as the value moves.
enum class Field { Volume, Pan, Bend };

// Puts the value in the high byte: volume 100 becomes 0x6400. The cast drops anything above 16
// bits, so pan 0x180 becomes 0x8000.
std::uint16_t target_of(Field field, std::int32_t value) {
    switch (field) {
    case Field::Volume: return static_cast<std::uint16_t>((value & 0x7F) << 8);
    case Field::Pan: return static_cast<std::uint16_t>(value << 8);
    case Field::Bend: return static_cast<std::uint16_t>(value << 8);
    }
    return 0;
}

void set_field(ZemoChannelState& c, Field field, std::int32_t value) {
    const std::uint16_t v = target_of(field, value);
    switch (field) {
    case Field::Volume:
        c.volume_scale = v;
        // Without clearing the count, a fade still running would move the new value away on the
        // next tick.
        c.volume_scale_fade_ticks = 0;
        c.update_flags |= ZEMO_UPDATE_VOLUME;
        break;
    case Field::Pan:
        c.pan_bias = v;
        c.pan_bias_fade_ticks = 0;
        // Pan shares the volume flag; only bend uses the pitch flag.
        c.update_flags |= ZEMO_UPDATE_VOLUME;
        break;
    case Field::Bend:
        c.sfx_pitch_bend = v;
        c.sfx_pitch_bend_fade_ticks = 0;
        c.update_flags |= ZEMO_UPDATE_PITCH;
        break;
    }
}

// Fades step in 16-bit arithmetic; 0 ticks count as 1.
void fade_field(ZemoChannelState& c, Field field, std::int32_t ticks, std::int32_t value) {
    // Keeps the divisions below from dividing by zero; a fade of 0 ticks reaches its target on the
    // next fade tick.
    if (ticks == 0) ticks = 1;
    const std::int32_t target = target_of(field, value);
    const auto fade_ticks = static_cast<std::uint16_t>(ticks);
    switch (field) {
    case Field::Volume:
        // A downward step is stored wrapped and still works, because the tick adds in 16 bits.
        // From 0x6400 to 0 over 100 ticks the step is -256, stored as 0xFF00, and 100 additions
        // end at 0.
        c.volume_scale_step = static_cast<std::uint16_t>((target - c.volume_scale) / ticks);
        c.volume_scale_fade_ticks = fade_ticks;
        break;
    case Field::Pan:
        // A large one-tick jump also wraps correctly: from 0 to 0xFF00 the step becomes -256, and
        // adding it to 0 gives 0xFF00.
        c.pan_bias_step = static_cast<std::int16_t>((target - c.pan_bias) / ticks);
        c.pan_bias_fade_ticks = fade_ticks;
        break;
    case Field::Bend:
        // The step is sign-extended to 32 bits, so -256 is held as 0xFFFFFF00; the tick masks the
        // sum back to 16 bits.
        c.sfx_pitch_bend_step = static_cast<std::uint32_t>(
            static_cast<std::int16_t>((target - static_cast<std::int32_t>(c.sfx_pitch_bend & 0xFFFF)) / ticks));
        c.sfx_pitch_bend_fade_ticks = fade_ticks;
        break;
    }
}

// Running effects picked by tag (when `tag_mask` is non-zero) or by id; or all but system sounds.
template <typename Apply>
void for_selected(ZemoCommandParam* params, Apply apply) {
    const auto id = static_cast<std::uint32_t>(params[0].value);
    const auto tag_mask = static_cast<std::uint32_t>(params[1].value);
    for (int bit = ZEMO_SFX_FIRST_BIT; bit < ZEMO_SFX_FIRST_BIT + ZEMO_SFX_CHANNELS; ++bit) {
        if (!(g_zemo_sfx_control.active_mask & (1u << bit))) continue;
        ZemoChannelState& c = zemo_sfx_channel_of_bit(bit);
        // A non-zero tag mask overrides the id, and one shared bit is enough. By id, both channels
        // of a two-sequence effect match, as does every entry of a list, since they start with the
        // same id.
        if (tag_mask ? (c.sfx_tag & tag_mask) != 0 : c.sfx_id == id) apply(c);
    }
}

template <typename Apply>
void for_unsuppressed(Apply apply) {
    for (int bit = ZEMO_SFX_FIRST_BIT; bit < ZEMO_SFX_FIRST_BIT + ZEMO_SFX_CHANNELS; ++bit) {
        if (!(g_zemo_sfx_control.active_mask & (1u << bit))) continue;
        ZemoChannelState& c = zemo_sfx_channel_of_bit(bit);
        // System sounds keep their own volume, pan and bend when all effects are changed.
        if (!(c.sfx_tag & ZEMO_SFX_TAG_SYSTEM)) apply(c);
    }
}

void set_selected(ZemoCommandParam* params, Field field) {
    // Parameters 0 and 1 hold the id and tag mask, so the value is parameter 2; a fade has its
    // ticks there and the value in parameter 3.
    for_selected(params, [&](ZemoChannelState& c) { set_field(c, field, params[2].value); });
}
void fade_selected(ZemoCommandParam* params, Field field) {
    for_selected(params, [&](ZemoChannelState& c) { fade_field(c, field, params[2].value, params[3].value); });
}
void set_all(ZemoCommandParam* params, Field field) {
    // With no id or tag to carry, the value is parameter 0; a fade has ticks in 0 and the value in
    // 1.
    for_unsuppressed([&](ZemoChannelState& c) { set_field(c, field, params[0].value); });
}
void fade_all(ZemoCommandParam* params, Field field) {
    for_unsuppressed([&](ZemoChannelState& c) { fade_field(c, field, params[0].value, params[1].value); });
}

}  // namespace

void zemo_sfx_set_volume_scale(ZemoCommandParam* params) { set_selected(params, Field::Volume); }
void zemo_sfx_fade_volume_scale(ZemoCommandParam* params) { fade_selected(params, Field::Volume); }
void zemo_sfx_set_pan_bias(ZemoCommandParam* params) { set_selected(params, Field::Pan); }
void zemo_sfx_fade_pan_bias(ZemoCommandParam* params) { fade_selected(params, Field::Pan); }
void zemo_sfx_set_pitch_bend(ZemoCommandParam* params) { set_selected(params, Field::Bend); }
void zemo_sfx_fade_pitch_bend(ZemoCommandParam* params) { fade_selected(params, Field::Bend); }
void zemo_sfx_set_volume_scale_unsuppressed(ZemoCommandParam* params) { set_all(params, Field::Volume); }
void zemo_sfx_fade_volume_scale_unsuppressed(ZemoCommandParam* params) { fade_all(params, Field::Volume); }
void zemo_sfx_set_pan_bias_unsuppressed(ZemoCommandParam* params) { set_all(params, Field::Pan); }
void zemo_sfx_fade_pan_bias_unsuppressed(ZemoCommandParam* params) { fade_all(params, Field::Pan); }
void zemo_sfx_set_pitch_bend_unsuppressed(ZemoCommandParam* params) { set_all(params, Field::Bend); }
void zemo_sfx_fade_pitch_bend_unsuppressed(ZemoCommandParam* params) { fade_all(params, Field::Bend); }

void zemo_sfx_tick_fades(void) {
    for (int bit = ZEMO_SFX_FIRST_BIT; bit < ZEMO_SFX_FIRST_BIT + ZEMO_SFX_CHANNELS; ++bit) {
        // Only active channels advance, so an effect held by a pause keeps its remaining fade
        // ticks.
        if (!(g_zemo_sfx_control.active_mask & (1u << bit))) continue;
        ZemoChannelState& c = zemo_sfx_channel_of_bit(bit);
        if (c.volume_scale_fade_ticks) {
            --c.volume_scale_fade_ticks;
            const std::uint16_t before = c.volume_scale;
            c.volume_scale = static_cast<std::uint16_t>(c.volume_scale + c.volume_scale_step);
            // The voice is updated only when the whole number changes. With a step of 0x40 from
            // 0x6400, three ticks raise no flag and the fourth, reaching 0x6500, does.
            if ((before ^ c.volume_scale) & 0xFF00) c.update_flags |= ZEMO_UPDATE_VOLUME;
        }
        if (c.pan_bias_fade_ticks) {
            --c.pan_bias_fade_ticks;
            const std::uint16_t before = c.pan_bias;
            c.pan_bias = static_cast<std::uint16_t>(c.pan_bias + c.pan_bias_step);
            if ((before ^ c.pan_bias) & 0xFF00) c.update_flags |= ZEMO_UPDATE_VOLUME;
        }
        if (c.sfx_pitch_bend_fade_ticks) {
            --c.sfx_pitch_bend_fade_ticks;
            const std::uint32_t before = c.sfx_pitch_bend;
            // The mask removes the carry that a sign-extended negative step leaves above bit 15:
            // 0x0200 plus 0xFFFFFF00 gives 0x0100.
            c.sfx_pitch_bend = (c.sfx_pitch_bend + c.sfx_pitch_bend_step) & 0xFFFF;
            if ((before ^ c.sfx_pitch_bend) & 0xFF00) c.update_flags |= ZEMO_UPDATE_PITCH;
        }
    }
}
