// Starting sound effects: program lookup, channel choice and the start values of an effect channel.
#include <cstring>

#include "main/audio/zemo_c_internal.h"
#include "main/audio/zemo_extents.h"
#include "main/audio/zemo_sequencer.h"
#include "main/audio/zemo_sfx.h"
#include "main/audio/zemo_voices.h"

namespace {

std::uint16_t read_u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// A sequence an effect set or list names: null when it starts past the data `owner` lies in.
const std::uint8_t* inside(const std::uint8_t* owner, const std::uint8_t* sequence) {
    return zemo_extent_holds(zemo_extent_of(owner), sequence, 1) ? sequence : nullptr;
}

// What effect and plain channels share at start: the cursor and a clean playing state.
void reset_playback(ZemoChannelState* channel, const std::uint8_t* data) {
    zemo_channel_reset_motion(channel);
    channel->seq_cursor = data;
    // An effect reads the data its sequence starts in (a set, a table, a list).
    channel->extent = zemo_extent_of(data);
    channel->note_ticks = 2;
    channel->gate_ticks = 1;
    channel->volume = 0x6E00;
    channel->expression = 0x32000000;
    channel->opcode_count = 0xFFFF;
    channel->spu_volume_scale = 0;
    channel->flags = 0;
}

// Highest free channel from 23 down (one sequence) or pair (b, b + 1) from 22 down; -1 when none.
int free_channel(std::uint32_t busy, bool pair) {
    const std::uint32_t need = pair ? 3u : 1u;
    for (int bit = pair ? 22 : 23; bit >= ZEMO_SFX_FIRST_BIT; --bit)
        if (!(busy & (need << bit))) return bit;
    return -1;
}

void fill_params(std::int32_t id, std::int32_t tag, std::int32_t pan, std::int32_t volume, std::int32_t slot) {
    g_zemo_seq_sfx_params[ZEMO_SFX_PARAM_ID] = id;
    g_zemo_seq_sfx_params[ZEMO_SFX_PARAM_TAG] = tag;
    g_zemo_seq_sfx_params[ZEMO_SFX_PARAM_PAN] = pan;
    g_zemo_seq_sfx_params[ZEMO_SFX_PARAM_VOLUME] = volume;
    g_zemo_seq_sfx_params[ZEMO_SFX_PARAM_BANK_SLOT] = slot;
}

// Plays a program of the registered set; nothing while no set is registered.
void play_program(std::int32_t program, std::int32_t tag, std::int32_t pan, std::int32_t volume) {
    if (!g_zemo_bank_prog_base) return;
    program &= static_cast<std::int32_t>(ZEMO_SFX_PROGRAM_MASK);
    const std::uint8_t *first = nullptr, *second = nullptr;
    zemo_resolve_program_data(program, &first, &second);
    // Programs above 383 read their key from the set's later regions, as the console does; a key
    // past the set's data is none.
    const std::uint8_t* key_at = g_zemo_bank_region_b + 2 * program;
    const std::uint16_t key = zemo_extent_holds(zemo_extent_of(g_zemo_bank_prog_base), key_at, 2) ? read_u16(key_at) : 0;
    fill_params(program, tag, pan, volume, zemo_bank_find_slot(key));
    zemo_sfx_play(g_zemo_seq_sfx_params, first, second, 0);
}

}  // namespace

std::int32_t zemo_bank_find_slot(std::uint32_t key) {
    if (key == 0) return 0;
    for (int slot = ZEMO_BANK_SLOTS - 1; slot >= 1; --slot)
        if (g_zemo_bank_slot_keys[slot] == key) return slot;
    return 0;
}

void zemo_resolve_program_data(std::int32_t program, const std::uint8_t** first, const std::uint8_t** second) {
    const std::uint8_t* entry = g_zemo_bank_prog_base + 4 * (program & static_cast<std::int32_t>(ZEMO_SFX_PROGRAM_MASK));
    // A program past the set's data plays nothing.
    if (!zemo_extent_holds(zemo_extent_of(g_zemo_bank_prog_base), entry, 4)) {
        *first = *second = nullptr;
        return;
    }
    const std::uint16_t a = read_u16(entry);
    const std::uint16_t b = read_u16(entry + 2);
    *first = a == ZEMO_SFX_NO_SEQUENCE ? nullptr : inside(g_zemo_bank_prog_base, g_zemo_bank_region_c + a);
    *second = b == ZEMO_SFX_NO_SEQUENCE ? nullptr : inside(g_zemo_bank_prog_base, g_zemo_bank_region_c + b);
}

void zemo_sfx_play(const std::int32_t* params, const std::uint8_t* first, const std::uint8_t* second, int skip_stop) {
    if (!first && !second) return;
    const std::uint32_t tag = static_cast<std::uint32_t>(params[ZEMO_SFX_PARAM_TAG]);
    if (!skip_stop && tag != 0) zemo_sfx_stop_channels(0, tag);
    const bool pair = first && second;
    int bit = free_channel(zemo_sfx_busy_mask(), pair);
    while (bit < 0) {
        if (!zemo_sfx_make_room()) return;
        bit = free_channel(zemo_sfx_busy_mask(), pair);
    }
    const std::uint8_t* sequences[2] = {first ? first : second, pair ? second : nullptr};
    for (int i = 0; i < 2 && sequences[i]; ++i) {
        const int b = bit + i;
        zemo_sfx_start_channel(&zemo_sfx_channel_of_bit(b), params, 1u << b, sequences[i]);
        // The voice is the effect's now: song channels holding it (of either song, so that an old
        // song still sounding after a switch stops writing to it) lose it and their note.
        zemo_unassign_voice(g_zemo_seq_channels_base, static_cast<std::uint32_t>(b));
    }
    // The second voice of a pair may be pitch-modulated by the first.
    if (pair) zemo_sfx_channel_of_bit(bit + 1).flags |= ZEMO_CHANNEL_PITCH_MOD_ALLOWED;
    g_zemo_driver_flags.update_flags |= ZEMO_DRIVER_NOISE_CLOCK | ZEMO_DRIVER_EFFECT_VOICES;
}

void zemo_sfx_start_channel(ZemoChannelState* channel, const std::int32_t* params, std::uint32_t channel_bit,
                            const std::uint8_t* sequence) {
    reset_playback(channel, sequence);
    channel->sfx_id = static_cast<std::uint32_t>(params[ZEMO_SFX_PARAM_ID]);
    channel->sfx_tag = static_cast<std::uint32_t>(params[ZEMO_SFX_PARAM_TAG]);
    channel->pan_bias = static_cast<std::uint16_t>(params[ZEMO_SFX_PARAM_PAN] << 8);
    channel->pan_bias_fade_ticks = 0;
    channel->volume_scale = static_cast<std::uint16_t>((params[ZEMO_SFX_PARAM_VOLUME] & 0x7F) << 8);
    channel->volume_scale_fade_ticks = 0;
    channel->sfx_bank = params[ZEMO_SFX_PARAM_BANK_SLOT];
    channel->sfx_pitch_bend = channel->sfx_pitch_bend_step = 0;
    channel->sfx_pitch_bend_fade_ticks = 0;
    channel->sfx_age = -2;
    channel->is_sfx_channel = 1;
    // Effect channel bits equal their voices.
    const int voice = __builtin_ctz(channel_bit);
    channel->voice = static_cast<std::uint32_t>(voice);
    g_zemo_voice_owners[voice] = nullptr;
    spu_set_voice_release_mode(voice, 5, 3);

    SfxControl& c = g_zemo_sfx_control;
    c.active_mask |= channel_bit;
    c.key_off_mask |= channel_bit;
    c.key_on_mask &= ~static_cast<std::int32_t>(channel_bit);
    c.note_on_mask &= ~channel_bit;
    c.noise_mask &= ~channel_bit;
    c.reverb_mask &= ~channel_bit;
    c.pitch_mod_mask &= ~channel_bit;
    if (g_zemo_driver_mode_flags & ZEMO_MODE_SFX_PAUSED) {
        // An effect pause holds every ordinary effect, the new one included.
        for (int b = ZEMO_SFX_FIRST_BIT; b < ZEMO_SFX_FIRST_BIT + ZEMO_SFX_CHANNELS; ++b) {
            const std::uint32_t m = 1u << b;
            if (!(c.active_mask & m) || (zemo_sfx_channel_of_bit(b).sfx_tag & ZEMO_SFX_TAG_SYSTEM)) continue;
            c.active_mask &= ~m;
            c.paused_mask |= m;
        }
    }
}

void zemo_channel_init_state(ZemoChannelState* channel, const std::uint8_t* data) { reset_playback(channel, data); }

void zemo_sfx_play_program_raw(ZemoCommandParam* params) {
    play_program(params[0].value, params[1].value, params[2].value, params[3].value);
}

void zemo_sfx_play_program(ZemoCommandParam* params) {
    play_program(params[0].value, static_cast<std::int32_t>(ZEMO_SFX_TAG_SYSTEM), 128, 127);
}

void zemo_sfx_play_list(ZemoCommandParam* params) {
    const auto* list = static_cast<const std::uint8_t*>(params[0].data);
    // A declared list plays the entries that lie inside its data.
    const std::uint32_t extent = zemo_extent_of(list);
    if (!zemo_extent_holds(extent, list, sizeof(ZemoSfxListHeader))) return;
    ZemoSfxListHeader head;
    std::memcpy(&head, list, sizeof head);
    // The list's address is its effects' id, as on the console.
    const auto id = static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(list));
    fill_params(id, params[1].value, params[2].value, params[3].value,
                zemo_bank_find_slot(static_cast<std::uint32_t>(head.bank_key)));
    const std::uint8_t* offsets = list + offsetof(ZemoSfxListHeader, entry_offsets);
    // A count of 0 or less has no end on the console; it plays nothing here.
    for (std::int32_t i = 0; i < head.entry_count; ++i) {
        const std::uint8_t* field = offsets + 4 * static_cast<std::size_t>(i);
        if (!zemo_extent_holds(extent, field, 4)) return;
        std::int32_t offset;
        std::memcpy(&offset, field, sizeof offset);
        const std::uint8_t* entry = list + ZEMO_SFX_LIST_ENTRIES + offset;
        if (!zemo_extent_holds(extent, entry, 4)) continue;
        const std::uint16_t a = read_u16(entry);
        const std::uint16_t b = read_u16(entry + 2);
        const std::uint8_t* first = a == ZEMO_SFX_NO_SEQUENCE ? nullptr : inside(list, entry + 4 + a);
        const std::uint8_t* second = b == ZEMO_SFX_NO_SEQUENCE ? nullptr : inside(list, entry + 4 + b);
        zemo_sfx_play(g_zemo_seq_sfx_params, first, second, i > 0);
    }
}

void zemo_sfx_play_default(ZemoCommandParam* params) {
    fill_params(1024, static_cast<std::int32_t>(ZEMO_SFX_TAG_DEFAULT), 128, 127, 0);
    zemo_sfx_play(g_zemo_seq_sfx_params, static_cast<const std::uint8_t*>(params[0].data),
                  static_cast<const std::uint8_t*>(params[1].data), 0);
}
