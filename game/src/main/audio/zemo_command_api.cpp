// The driver's public functions: each packs its arguments into the command parameters and sends.
#include "main/audio/zemo_commands.h"

#include <bit>

namespace {

// All four parameters are written each time, so those a command does not use are 0 and not left
// over from an earlier call. Entries 4 and 5 are not touched.
std::int32_t send(std::int32_t command, std::int32_t p0 = 0, std::int32_t p1 = 0, std::int32_t p2 = 0, std::int32_t p3 = 0) {
    g_zemo_cmd_params[0].value = p0;
    g_zemo_cmd_params[1].value = p1;
    g_zemo_cmd_params[2].value = p2;
    g_zemo_cmd_params[3].value = p3;
    return zemo_send_command(command);
}

std::int32_t send_song(std::int32_t command, const void* data, std::int32_t p1, std::int32_t p2) {
    g_zemo_cmd_params[0].data = data;
    g_zemo_cmd_params[1].value = p1;
    g_zemo_cmd_params[2].value = p2;
    return zemo_send_command(command);
}

// Keeps the low eight bits without clamping: 300 becomes 44 and -1 becomes 255.
std::int32_t byte(std::int32_t v) { return v & 0xFF; }
// Wraps rather than clamps: 127 stays 127, but 128 becomes 0, which is silence and not full
// volume.
std::int32_t volume7(std::int32_t v) { return v & 0x7F; }

}  // namespace

std::int32_t zemo_play_song(const void* data) {
    g_zemo_cmd_params[0].data = data;
    return zemo_send_command(ZEMO_CMD_PLAY_SONG);
}

namespace {

/// True when the self-relative offset at byte `field` of the block, if set, lands inside it.
bool offset_inside(std::uint32_t size, std::uint32_t field, std::int64_t offset) {
    // 0 stands for no table. The sum is signed and 64 bits wide, so an offset may point backwards
    // without wrapping. With size 100 and field 40, an offset of 59 lands on 99 and passes, while
    // 60 and -50 are refused.
    if (offset == 0) return true;
    const std::int64_t target = std::int64_t{field} + offset;
    return target >= 0 && target < std::int64_t{size};
}

}  // namespace

std::int32_t zemo_play_song_sized(const void* data, std::uint32_t size) {
    // The size is tested before the magic check so that the descriptor head is known to be present
    // when it is read.
    if (data == nullptr || size < ZEMO_SONG_DESCRIPTOR_HEAD || zemo_check_magic(data) != 0) return -1;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    const auto* song = static_cast<const ZemoSongDescriptor*>(data);
    // The head is followed by one 16-bit offset for each bit set in the channel mask, so a mask of
    // 0x0F means four entries in eight bytes.
    const auto channels = static_cast<std::uint32_t>(std::popcount(static_cast<std::uint32_t>(song->channel_mask)));
    // The whole offset table must lie inside the block before the loop reads from it.
    if (ZEMO_SONG_DESCRIPTOR_HEAD + 2 * channels > size) return -1;
    for (std::uint32_t i = 0; i < channels; ++i) {
        const std::uint32_t field = ZEMO_SONG_DESCRIPTOR_HEAD + 2 * i;
        // Built from single bytes, low byte first, so the table needs no alignment: 0x34 then 0x12
        // gives 0x1234.
        const std::uint16_t offset = static_cast<std::uint16_t>(bytes[field] | bytes[field + 1] << 8);
        // A channel offset is unsigned and counts from its own entry, so it can only point forward
        // and only the upper end needs a test.
        if (std::uint64_t{field} + offset >= size) return -1;
    }
    // These tests cover where each table starts, not how far it runs, so a table that begins near
    // the end of the block still passes.
    if (!offset_inside(size, offsetof(ZemoSongDescriptor, key_map_offset), song->key_map_offset) ||
        !offset_inside(size, offsetof(ZemoSongDescriptor, note_table_offset), song->note_table_offset))
        return -1;
    return zemo_play_song(data);
}

// `measures` travels in parameter 1 and reaches the handler as dispatch entry 4.
std::int32_t zemo_play_song_with_ticks(const void* data, std::int32_t measures) {
    g_zemo_cmd_params[0].data = data;
    g_zemo_cmd_params[1].value = measures;
    return zemo_send_command(ZEMO_CMD_PLAY_SONG_WITH_TICKS);
}

// The 0 fills parameter 2, which becomes the measure count in dispatch entry 4, so no count from
// an earlier call is picked up.
std::int32_t zemo_start_song_channels(const void* data, std::int32_t channel_mask) {
    return send_song(ZEMO_CMD_START_SONG_CHANNELS, data, channel_mask, 0);
}

std::int32_t zemo_switch_song(const void* data, std::int32_t volume) {
    g_zemo_cmd_params[0].data = data;
    // Kept for the return value, because the volume command sent next yields 0 and would hide the
    // song id or the -1.
    const std::int32_t result = zemo_send_command(ZEMO_CMD_SWITCH_SONG);
    // The console code follows the switch with command 192 but leaves the volume in parameter 0,
    // where command 192 reads the song handle. The volume is meant for the new song: handle 0 (the
    // primary, which the switch just started) with the volume in parameter 1.
    send(ZEMO_CMD_SET_SONG_VOLUME, 0, volume7(volume), 0, 0);
    return result;
}

std::int32_t zemo_stop_song(std::int32_t song_key) { return send(ZEMO_CMD_STOP_SONG, song_key); }
std::int32_t zemo_stop_all_songs(void) { return zemo_send_command(ZEMO_CMD_STOP_ALL_SONGS); }
std::int32_t zemo_suspend_song(void) { return zemo_send_command(ZEMO_CMD_SUSPEND_SONG); }
std::int32_t zemo_mute_song_channels(std::int32_t mask) { return send(ZEMO_CMD_MUTE_SONG_CHANNELS, mask); }
std::int32_t zemo_set_song_condition(std::int32_t value) { return send(ZEMO_CMD_SET_SONG_CONDITION, value); }

// Only the volume is masked; the handle passes through whole, since it selects the song.
std::int32_t zemo_set_song_volume(std::int32_t handle, std::int32_t volume) {
    return send(ZEMO_CMD_SET_SONG_VOLUME, handle, volume7(volume));
}

std::int32_t zemo_fade_song_volume(std::int32_t handle, std::int32_t ticks, std::int32_t volume) {
    return send(ZEMO_CMD_FADE_SONG_VOLUME, handle, ticks, volume7(volume));
}

std::int32_t zemo_fade_song_volume_from(std::int32_t handle, std::int32_t ticks, std::int32_t from, std::int32_t to) {
    return send(ZEMO_CMD_FADE_SONG_VOLUME_FROM, handle, ticks, volume7(from), volume7(to));
}

std::int32_t zemo_set_mono_output(std::int32_t mono) {
    return zemo_send_command(mono == 1 ? ZEMO_CMD_SELECT_MONO : ZEMO_CMD_SELECT_STEREO);
}

std::int32_t zemo_pause_audio(std::int32_t target) {
    const bool one = target >= ZEMO_AUDIO_SONG && target <= ZEMO_AUDIO_XA;
    // Relies on the spacing of the command numbers: 153 plus twice the target gives 155 for songs,
    // 157 for effects and 159 for the streamed pair.
    return zemo_send_command(one ? ZEMO_CMD_PAUSE_ALL + 2 * target : ZEMO_CMD_PAUSE_ALL);
}

std::int32_t zemo_resume_audio(std::int32_t target) {
    const bool one = target >= ZEMO_AUDIO_SONG && target <= ZEMO_AUDIO_XA;
    // The same spacing from 152 gives 154, 156 and 158. Renumbering these commands would break
    // both functions.
    return zemo_send_command(one ? ZEMO_CMD_RESUME_ALL + 2 * target : ZEMO_CMD_RESUME_ALL);
}

// CD volumes are passed on unmasked, unlike song volumes, so any range limit is up to the handler.
std::int32_t zemo_set_cd_volume(std::int32_t volume) { return send(ZEMO_CMD_SET_CD_VOLUME, volume); }
std::int32_t zemo_fade_cd_volume(std::int32_t ticks, std::int32_t volume) { return send(ZEMO_CMD_FADE_CD_VOLUME, ticks, volume); }
std::int32_t zemo_fade_cd_volume_from(std::int32_t ticks, std::int32_t from, std::int32_t volume) {
    return send(ZEMO_CMD_FADE_CD_VOLUME_FROM, ticks, from, volume);
}

std::int32_t zemo_set_master_tempo_modifier(std::int32_t modifier) {
    return send(ZEMO_CMD_SET_MASTER_TEMPO_MODIFIER, byte(modifier));
}
std::int32_t zemo_set_master_volume(std::int32_t value) { return send(ZEMO_CMD_SET_MASTER_VOLUME, byte(value)); }
std::int32_t zemo_set_master_tempo_modifier_and_volume(std::int32_t value) {
    return send(ZEMO_CMD_SET_MASTER_TEMPO_MODIFIER_AND_VOLUME, byte(value));
}

std::int32_t zemo_fade_master_tempo_modifier(std::int32_t ticks, std::int32_t modifier) {
    return send(ZEMO_CMD_FADE_MASTER_TEMPO_MODIFIER, ticks, byte(modifier));
}
std::int32_t zemo_fade_master_volume(std::int32_t ticks, std::int32_t value) {
    return send(ZEMO_CMD_FADE_MASTER_VOLUME, ticks, byte(value));
}
// One tick count and one target serve both fades, so tempo modifier and master volume start
// together and run for the same time.
std::int32_t zemo_fade_master_tempo_modifier_and_volume(std::int32_t ticks, std::int32_t value) {
    return send(ZEMO_CMD_FADE_MASTER_TEMPO_MODIFIER_AND_VOLUME, ticks, byte(value));
}

std::int32_t zemo_fade_master_tempo_modifier_from(std::int32_t ticks, std::int32_t from, std::int32_t modifier) {
    return send(ZEMO_CMD_FADE_MASTER_TEMPO_MODIFIER_FROM, ticks, byte(from), byte(modifier));
}
std::int32_t zemo_fade_master_volume_from(std::int32_t ticks, std::int32_t from, std::int32_t value) {
    return send(ZEMO_CMD_FADE_MASTER_VOLUME_FROM, ticks, byte(from), byte(value));
}
// Parameters 0 to 2 hold ticks, start and target, the same layout as the two single fades, which
// lets the dispatcher run both handlers on one copy.
std::int32_t zemo_fade_master_tempo_modifier_and_volume_from(std::int32_t ticks, std::int32_t from, std::int32_t value) {
    return send(ZEMO_CMD_FADE_MASTER_TEMPO_MODIFIER_AND_VOLUME_FROM, ticks, byte(from), byte(value));
}
