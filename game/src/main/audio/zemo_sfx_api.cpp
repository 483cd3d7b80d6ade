// The public effect functions: each packs the command parameters and sends one command.
#include "main/audio/zemo_c_internal.h"
#include "main/audio/zemo_commands.h"
#include "main/audio/zemo_extents.h"
#include "main/audio/zemo_formats.h"
#include "main/audio/zemo_host.h"
#include "main/audio/zemo_sfx.h"

namespace {

// Turns each public call into one driver command: arguments are cut to their bit ranges, written
// to the shared g_zemo_cmd_params and sent by number. Parameters a command does not use are
// written as 0, so nothing from an earlier command stays in them. The effect-list call fills the
// parameters itself because its first one is a pointer. The two tag queries send no command and
// read the effect channels directly.
std::int32_t send(std::int32_t command, std::int32_t p0, std::int32_t p1 = 0, std::int32_t p2 = 0, std::int32_t p3 = 0) {
    g_zemo_cmd_params[0].value = p0;
    g_zemo_cmd_params[1].value = p1;
    g_zemo_cmd_params[2].value = p2;
    g_zemo_cmd_params[3].value = p3;
    return zemo_send_command(command);
}

// Signed copy of the tag mask, so that masking a tag stays in the parameters' own type.
constexpr std::int32_t kTag = static_cast<std::int32_t>(ZEMO_SFX_TAG_MASK);

}  // namespace

std::int32_t zemo_play_sfx(std::int32_t id, std::int32_t tag, std::int32_t pan, std::int32_t volume) {
    // Values wrap rather than clamp: id 1025 plays program 1, and volume 200 becomes 72.
    return send(ZEMO_CMD_PLAY_SFX, id & 0x3FF, tag & kTag, pan & 0xFF, volume & 0x7F);
}

std::intptr_t zemo_play_sfx_from_buffer(const void* data, std::int32_t tag, std::int32_t pan, std::int32_t volume) {
    // The header must lie inside its data before the magic is read. Null skips this test and is
    // left to zemo_check_magic.
    if (data != nullptr && !zemo_extent_holds(zemo_extent_of(data), data, sizeof(ZemoSfxListHeader))) return -1;
    const std::int32_t magic = zemo_check_magic(data);
    if (magic != 0) return magic;
    g_zemo_cmd_params[0].data = data;
    g_zemo_cmd_params[1].value = tag & kTag;
    g_zemo_cmd_params[2].value = pan & 0xFF;
    g_zemo_cmd_params[3].value = volume & 0x7F;
    zemo_send_command(ZEMO_CMD_PLAY_SFX_LIST);
    // The caller gets the list's address, which, cut to 32 bits, is also the id its effects run
    // under.
    return reinterpret_cast<std::intptr_t>(data);
}

// Only the id is sent; the handler adds the system tag, pan 128 and volume 127.
std::int32_t zemo_play_sound(std::int32_t id) { return send(ZEMO_CMD_PLAY_SOUND, id & 0x3FF); }
// The id is not cut to 10 bits as in zemo_play_sfx, since effects started from a list carry an
// address as their id and would no longer match.
std::int32_t zemo_stop_sfx(std::int32_t id, std::int32_t tag_mask) { return send(ZEMO_CMD_STOP_SFX, id, tag_mask & kTag); }

std::int32_t zemo_set_sfx_volume(std::int32_t id, std::int32_t tag_mask, std::int32_t volume) {
    return send(ZEMO_CMD_SET_SFX_VOLUME, id, tag_mask & kTag, volume & 0x7F);
}
std::int32_t zemo_set_sfx_pan(std::int32_t id, std::int32_t tag_mask, std::int32_t pan) {
    return send(ZEMO_CMD_SET_SFX_PAN, id, tag_mask & kTag, pan & 0xFF);
}
std::int32_t zemo_set_sfx_pitch_bend(std::int32_t id, std::int32_t tag_mask, std::int32_t bend) {
    return send(ZEMO_CMD_SET_SFX_PITCH_BEND, id, tag_mask & kTag, bend & 0xFF);
}
std::int32_t zemo_fade_sfx_volume(std::int32_t id, std::int32_t tag_mask, std::int32_t ticks, std::int32_t volume) {
    // The tick count goes through unmasked; the handler treats 0 as 1.
    return send(ZEMO_CMD_FADE_SFX_VOLUME, id, tag_mask & kTag, ticks, volume & 0x7F);
}
std::int32_t zemo_fade_sfx_pan(std::int32_t id, std::int32_t tag_mask, std::int32_t ticks, std::int32_t pan) {
    return send(ZEMO_CMD_FADE_SFX_PAN, id, tag_mask & kTag, ticks, pan & 0xFF);
}
std::int32_t zemo_fade_sfx_pitch_bend(std::int32_t id, std::int32_t tag_mask, std::int32_t ticks, std::int32_t bend) {
    return send(ZEMO_CMD_FADE_SFX_PITCH_BEND, id, tag_mask & kTag, ticks, bend & 0xFF);
}

// The all-effect calls have no id or tag, so the value, or the tick count of a fade, moves up to
// parameter 0. Values go unmasked here and are reduced by the handler.
std::int32_t zemo_set_all_sfx_volume(std::int32_t volume) { return send(ZEMO_CMD_SET_ALL_SFX_VOLUME, volume); }
std::int32_t zemo_set_all_sfx_pan(std::int32_t pan) { return send(ZEMO_CMD_SET_ALL_SFX_PAN, pan); }
std::int32_t zemo_set_all_sfx_pitch_bend(std::int32_t bend) { return send(ZEMO_CMD_SET_ALL_SFX_PITCH_BEND, bend); }
std::int32_t zemo_fade_all_sfx_volume(std::int32_t ticks, std::int32_t volume) {
    return send(ZEMO_CMD_FADE_ALL_SFX_VOLUME, ticks, volume);
}
std::int32_t zemo_fade_all_sfx_pan(std::int32_t ticks, std::int32_t pan) { return send(ZEMO_CMD_FADE_ALL_SFX_PAN, ticks, pan); }
std::int32_t zemo_fade_all_sfx_pitch_bend(std::int32_t ticks, std::int32_t bend) {
    return send(ZEMO_CMD_FADE_ALL_SFX_PITCH_BEND, ticks, bend);
}
std::int32_t zemo_release_all_sfx(void) { return zemo_send_command(ZEMO_CMD_RELEASE_ALL_SFX); }

// The audio thread ticks effects meanwhile, so the masks are read under the data lock.
std::int32_t zemo_is_sfx_playing(std::int32_t tag) {
    // Untagged effects hold tag 0, so without this test a query for 0 would match them.
    if (tag == 0) return 0;
    std::int32_t playing = 0;
    sov_native_zemo_data_lock();
    // The tag must be equal, unlike the set and fade calls, where one shared bit is enough: an
    // effect tagged 3 is not found by asking for 1. Effects that a pause has moved to paused_mask
    // do not count.
    for (int bit = ZEMO_SFX_FIRST_BIT; bit < ZEMO_SFX_FIRST_BIT + ZEMO_SFX_CHANNELS; ++bit)
        if ((g_zemo_sfx_control.active_mask & (1u << bit)) &&
            zemo_sfx_channel_of_bit(bit).sfx_tag == static_cast<std::uint32_t>(tag))
            playing = 1;
    sov_native_zemo_data_unlock();
    return playing;
}

std::uint32_t zemo_get_active_sfx_tags(void) {
    std::uint32_t tags = 0;
    sov_native_zemo_data_lock();
    for (int bit = ZEMO_SFX_FIRST_BIT; bit < ZEMO_SFX_FIRST_BIT + ZEMO_SFX_CHANNELS; ++bit)
        if (g_zemo_sfx_control.active_mask & (1u << bit)) tags |= zemo_sfx_channel_of_bit(bit).sfx_tag;
    sov_native_zemo_data_unlock();
    return tags & ZEMO_SFX_TAG_MASK;
}
