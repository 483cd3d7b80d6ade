// The field's sound effects: effects by id, effects of the scene's effect set and of the two
// weapon tables, effect data from buffers, and the voice groups they play in.
#include <cstddef>
#include <cstring>

#include "cd/cd_queue.h"
#include "core/game_diagnostic.h"
#include "main/audio/sound_calls.h"
#include "main/audio/zemo_extents.h"
#include "overlays/field/audio/field_audio.h"
#include "overlays/field/audio/field_audio_private.h"
#include "overlays/field/field_session.h"

namespace {

// A set id or weapon type is added to its base to give the resource number: set 3 is read from
// resource 84, weapon type 2 from resource 133.
constexpr std::int32_t k_sfx_set_resource = 81;
constexpr std::int32_t k_weapon_sfx_resource = 131;
constexpr std::int32_t k_sfx_set_count = 44;
constexpr std::int32_t k_voice_groups = 8;
constexpr std::int32_t k_effect_volume = 127;
// The two load calls return at once on -2, so the tables already loaded stay in use; -1 clears
// them and reads nothing.
constexpr std::int32_t k_keep = -2;
constexpr std::int32_t k_none = -1;

// Copies the bytes out, so the table need not be word-aligned. `index` counts words and is not
// checked here: callers first make sure that the word lies inside their data.
std::uint32_t word(const std::uint8_t* data, std::uint32_t index) {
    std::uint32_t value;
    std::memcpy(&value, data + 4 * index, sizeof value);
    return value;
}

// Effect `index` of a table copied into `room` bytes: the data of offset index + 1, or none. The
// last offset is the table's size, so `limit` effects of the n offsets name data.
const std::uint8_t* effect_of(const std::uint8_t* table, std::uint32_t room, std::int32_t index,
                              std::uint32_t limit) {
    // The room check comes first because reading the count needs four bytes.
    if (room < 4 || index < 0) return nullptr;
    const std::uint32_t n = word(table, 0);
    // Words 0 to n must all fit in the room. With n = 3 the callers pass a limit of 2: indices 0
    // and 1 read words 1 and 2, and index 2 is refused because word 3 holds the table's size.
    if (static_cast<std::uint32_t>(index) >= limit || n > room / 4 - 1) return nullptr;
    const std::uint32_t offset = word(table, static_cast<std::uint32_t>(index) + 1);
    return offset < room ? table + offset : nullptr;
}

std::uint8_t* cd_buffer(void) { return g_field_cd_buffer; }

// The sound driver reads the banks there only as far as the bytes read.
std::uint32_t read_into_cd_buffer(std::int32_t resource) {
    const std::int32_t size = cdrom_queue_read(static_cast<std::uint16_t>(resource), cd_buffer());
    // Callers parse the buffer as soon as this returns, so the read has to be finished here. Each
    // call overwrites what the previous one left in the buffer.
    cdrom_wait_queue_empty();
    if (size <= 0) return 0;
    sov_native_zemo_declare_data(cd_buffer(), static_cast<std::size_t>(size), static_cast<std::size_t>(size));
    return static_cast<std::uint32_t>(size);
}

void play_set_effect(std::int32_t index, std::int32_t pan, std::int32_t group) {
    // The offset counts from the start of the whole structure, not from `table_data`, so a table
    // in use never starts below 12, the size of the three words in front.
    const std::int32_t at = g_field_sfx_tables.active_table_offset;
    if (at == 0) return;
    constexpr auto k_room = static_cast<std::int32_t>(sizeof g_field_sfx_tables);
    if (at < 12 || at >= k_room) return;
    const auto* table = reinterpret_cast<const std::uint8_t*>(&g_field_sfx_tables) + at;
    const std::uint32_t n = word(table, 0);
    // Must come before the limit below: n - 1 would wrap to a huge value for n = 0 and let every
    // index through.
    if (n == 0) return;
    if (const std::uint8_t* data = effect_of(table, static_cast<std::uint32_t>(k_room - at), index, n - 1))
        field_play_in_voice_group(data, pan, group);
}

}  // namespace

bool field_split_effect_table(const std::uint8_t* data, std::uint32_t size, FieldSoundSpan* table,
                              FieldSoundSpan* bank) {
    if (size < 4) return false;
    const std::uint32_t n = word(data, 0);
    // Keeps word n readable: n = 3 needs words 0 to 3, so 16 bytes, and 16 / 4 - 1 is just 3. It
    // also bounds n, so that 4 * (n + 1) below can't overflow.
    if (n == 0 || n > size / 4 - 1) return false;
    const std::uint32_t table_bytes = word(data, n);
    // The table must at least cover its own n + 1 words. A table that fills all `size` bytes is
    // accepted and gives an empty bank.
    if (table_bytes < 4 * (n + 1) || table_bytes > size) return false;
    *table = {data, table_bytes};
    *bank = {data + table_bytes, size - table_bytes};
    return true;
}

void field_play_sound(int sound_id, int pan) { sov_sound_play_effect(sound_id, 0, pan, k_effect_volume); }
void field_play_sound_half_pan(std::int32_t sound_id, std::int32_t pan) { field_play_sound(sound_id, pan * 2); }

void field_play_in_voice_group(const void* data, std::int32_t pan, std::int32_t group) {
    // Eight groups of three end at voice 23, which keeps the shift below inside 31 bits.
    if (group < 0 || group >= k_voice_groups) return;
    for (std::int32_t voice = 3 * group; voice < 3 * group + 3; ++voice) {
        // One bit per voice: group 2 tries the tags 0x40, 0x80 and 0x100 in turn. The tag goes
        // along with the effect so that the playing test and field_release_sfx_group find it
        // again. With all three busy the new effect is dropped and nothing is cut off.
        const std::int32_t tag = 1 << voice;
        if (sov_sound_effect_playing(tag) != 0) continue;
        sov_sound_play_effect_data(data, tag, pan, k_effect_volume);
        return;
    }
}

// The third argument is ignored; only the index, pan and group have an effect.
void field_play_set_sfx(int sfx_index, int pan, int, int channel_group) {
    play_set_effect(sfx_index, pan, channel_group);
}
void field_play_set_sfx_group0(std::int32_t sfx_index, std::int32_t pan, std::int32_t) {
    play_set_effect(sfx_index, pan, 0);
}

void field_play_sfx_buffer(ZemoHeader* data, std::int32_t pan, std::int32_t channel_group) {
    field_play_in_voice_group(data, pan, channel_group);
}

// The table index doubles as the voice group, so table 0 plays in voices 0 to 2 and table 1 in
// voices 3 to 5.
void field_play_weapon_sfx(std::int32_t sfx_index, std::int32_t pan, std::int32_t table_index) {
    if (table_index < 0 || table_index > 1) return;
    const std::uint8_t* table = g_field_sound_tables[table_index];
    const std::uint32_t n = word(table, 0);
    // Index n - 1 would name the table's end rather than an effect: it plays nothing.
    if (n == 0) return;
    if (const std::uint8_t* data = effect_of(table, field_weapon_table_bytes, sfx_index, n - 1))
        field_play_in_voice_group(data, pan, table_index);
}

void field_release_sfx_group(std::int32_t channel_group) {
    if (channel_group < 0 || channel_group >= k_voice_groups) return;
    // The mask joins the group's three tags: 7 << 6 = 0x1C0 for group 2. It must match the tags
    // given out in field_play_in_voice_group.
    sov_sound_stop_effect(0, 7 << (3 * channel_group));
}

void field_load_sfx_tables(std::int32_t set_id) {
    if (set_id == k_keep) return;
    // Cleared before the read, so a set that fails to load leaves no table in use and
    // play_set_effect stays silent.
    g_field_sfx_tables.active_table_offset = 0;
    g_field_sfx_tables.reserved_0 = 0;
    g_field_sfx_tables.reserved_1 = 0;
    if (set_id == k_none || set_id < 0) return;
    const std::uint32_t size = read_into_cd_buffer(k_sfx_set_resource + set_id);
    const std::uint8_t* set = cd_buffer();
    if (size < 4) return;
    const auto entries = static_cast<std::int32_t>(word(set, 0));
    if (entries <= 0) return;
    const bool slots = set_id < k_sfx_set_count && g_field_sfx_set_uses_slots[set_id] != 0;
    auto* base = reinterpret_cast<std::uint8_t*>(&g_field_sfx_tables);
    std::uint32_t at = offsetof(FieldSfxTableBuffer, table_data);
    for (std::int32_t i = 0; i < entries; ++i) {
        // Offset i is word i + 1, which needs 4 * (i + 2) bytes read: 8 for the first entry. When
        // it is missing, `size` stands in and the test below refuses the entry.
        const std::uint32_t entry_at = 4u * (static_cast<std::uint32_t>(i) + 2) <= size ? word(set, i + 1) : size;
        FieldSoundSpan table{}, bank{};
        if (entry_at >= size || !field_split_effect_table(set + entry_at, size - entry_at, &table, &bank)) {
            sov_native_note_undefined_path("field_load_sfx_tables: effect table outside the set read");
            return;
        }
        // `at` is a multiple of 4 and never passes 8,192, so the subtraction can't wrap.
        if (table.size > sizeof g_field_sfx_tables - at) {
            sov_native_note_undefined_path("field_load_sfx_tables: effect tables beyond the 8,180-byte buffer");
            return;
        }
        // Set anew for each entry, so the last table copied is the one that plays. A refusal at a
        // later entry leaves the one before it in use.
        g_field_sfx_tables.active_table_offset = static_cast<std::int32_t>(at);
        std::memcpy(base + at, table.data, table.size);
        // The set's effects are read only inside the tables copied.
        sov_native_zemo_declare_data(base, sizeof g_field_sfx_tables, at + table.size);
        // Each table starts on a word so that the offset in use names exactly the table copied.
        at += (table.size + 3) & ~3u;
        // Without upper slots only the set's first entry is loaded; with them entry i's bank goes
        // to slot i.
        if (!slots) {
            sov_sound_upload_bank(bank.data, 1);
            return;
        }
        sov_sound_load_upper_bank_slot(bank.data, i, 1);
    }
}

void field_load_weapon_sfx_table(std::int32_t slot, std::int32_t weapon_type) {
    if (weapon_type == k_keep || slot < 0 || slot > 1) return;
    std::uint8_t* table = g_field_sound_tables[slot];
    // A zero count makes field_play_weapon_sfx return early, so the slot stays silent for a
    // negative type or a refused table. The rest of the old table is left in place.
    std::memset(table, 0, 4);
    if (weapon_type < 0) return;
    const std::uint32_t size = read_into_cd_buffer(k_weapon_sfx_resource + weapon_type);
    FieldSoundSpan part{}, bank{};
    // A failed read gives size 0, which the split refuses, so it ends here too.
    if (!field_split_effect_table(cd_buffer(), size, &part, &bank) || part.size > field_weapon_table_bytes) {
        sov_native_note_undefined_path("field_load_weapon_sfx_table: table outside the slot or the bytes read");
        return;
    }
    std::memcpy(table, part.data, part.size);
    sov_native_zemo_declare_data(table, field_weapon_table_bytes, part.size);
    sov_sound_load_bank_slot(bank.data, slot, 1);
}
