// Stand-ins for the driver's other parts (see zemo_b_fakes.h).
#include "game/audio/zemo_b_fakes.h"

#include <bit>

#include "main/audio/zemo_host.h"
#include "main/audio/zemo_sequencer.h"
#include "main/audio/zemo_sfx.h"
#include "main/audio/zemo_xa.h"

namespace zemo_b_fakes {

Calls& calls(void) {
    static Calls c;
    return c;
}

void reset(void) { calls() = Calls{}; }

}  // namespace zemo_b_fakes

using zemo_b_fakes::calls;

// Zero means the magic matches. A null block gives 1, so it reads as a mismatch without being
// dereferenced. The word is read in place, so the block must be word-aligned.
std::int32_t zemo_check_magic(const void* block) {
    if (block == nullptr) return 1;
    return static_cast<std::int32_t>(*static_cast<const std::uint32_t*>(block) - ZEMO_MAGIC);
}

// Offsets count from the address of the field that holds them, not from the start of the song, so
// callers must pass the field inside the song block and never a copy of it.
const std::uint8_t* zemo_self_relative(const void* field, std::int32_t offset) {
    return static_cast<const std::uint8_t*>(field) + offset;
}

// The offset table is packed, with one entry per set mask bit, so the index is the number of
// channels present below this one. With mask 0x9, channel 3 finds one lower bit and uses entry 1,
// while channel 1 has no bit and gets null.
const std::uint8_t* zemo_song_channel_data(const ZemoSongDescriptor* song, int channel) {
    const auto mask = static_cast<std::uint32_t>(song->channel_mask);
    if ((mask >> channel & 1u) == 0) return nullptr;
    const std::uint16_t* entry = &song->channel_offsets[std::popcount(mask & ((1u << channel) - 1))];
    return zemo_self_relative(entry, *entry);
}

const std::uint8_t* zemo_song_key_map_area(const ZemoSongDescriptor* song) {
    return song->key_map_offset != 0 ? zemo_self_relative(&song->key_map_offset, song->key_map_offset) : nullptr;
}

// Offset 0 means the song has no table. Without this test the result would point at the offset
// field itself.
const ZemoNoteArticulationSlot* zemo_song_note_table(const ZemoSongDescriptor* song) {
    if (song->note_table_offset == 0) return nullptr;
    return reinterpret_cast<const ZemoNoteArticulationSlot*>(zemo_self_relative(&song->note_table_offset, song->note_table_offset));
}

// Entries are little-endian 16-bit values put together from bytes, so the area needs no alignment.
// An entry above the limit marks a map that does not exist; others count from the list base, not
// from the start of the area.
const ZemoKeyMapEntry* zemo_key_map_at(const std::uint8_t* area, int map) {
    const std::uint16_t entry = static_cast<std::uint16_t>(area[2 * map] | area[2 * map + 1] << 8);
    if (entry > ZEMO_KEY_MAP_NONE_ABOVE) return nullptr;
    return reinterpret_cast<const ZemoKeyMapEntry*>(area + ZEMO_KEY_MAP_LIST_BASE + entry);
}

// Odd codes 3, 5 and 7 select the two top bits; any other code, 1 included, gives 0.
std::uint16_t zemo_sustain_mode_bits(std::uint8_t code) {
    return code == 3 ? 0x4000 : code == 5 ? 0x8000 : code == 7 ? 0xC000 : 0;
}

const std::uint8_t* zemo_resolve_cursor(const void* cursor) { return static_cast<const std::uint8_t*>(cursor); }

// The sample address comes from the caller while loop address and envelope come from the slot, so
// a channel can start at an address its slot does not hold. The table index is cut to 8 bits, but
// the log keeps the number as passed, so tests can see what was asked for.
void zemo_channel_load_articulation_fields(ZemoChannelState* channel, int articulation, std::uint32_t sample_addr) {
    const ZemoArticulation& a = g_zemo_articulation_slots[articulation & 0xFF];
    channel->articulation = static_cast<std::uint16_t>(articulation);
    channel->spu_sample_addr = static_cast<std::int32_t>(sample_addr);
    channel->spu_loop_addr = static_cast<std::int32_t>(a.loop_addr);
    channel->spu_adsr_low = a.adsr_low;
    channel->spu_adsr_high = a.adsr_high;
    channel->update_flags |= ZEMO_UPDATE_ARTICULATION;
    calls().articulation_slots.push_back(articulation);
    calls().articulation_sample_addrs.push_back(sample_addr);
}

void zemo_channel_set_articulation(ZemoChannelState* channel, int slot) {
    zemo_channel_load_articulation_fields(channel, slot, g_zemo_articulation_slots[slot & 0xFF].sample_addr);
}

// Depth must return to 0 once each enter has its leave; entries only grow, so a test can prove
// that a critical section was taken even after it has closed.
int sov_native_zemo_disable_event(std::uint32_t) {
    ++calls().critical_depth;
    ++calls().critical_entries;
    return 1;
}

int sov_native_zemo_enable_event(std::uint32_t) {
    --calls().critical_depth;
    return 1;
}

void sov_native_zemo_set_reverb_depth(std::int16_t left, std::int16_t right) {
    zemo_spu_register(ZEMO_SPU_REVERB_DEPTH_LEFT) = static_cast<std::uint16_t>(left);
    zemo_spu_register(ZEMO_SPU_REVERB_DEPTH_RIGHT) = static_cast<std::uint16_t>(right);
}

std::int32_t sov_native_zemo_set_noise_clock(std::int32_t clock) { return calls().noise_clock = clock; }

// Parameters are copied because the caller may reuse its array, but the two sequences are kept as
// pointers, so a test can check which data was chosen.
void zemo_sfx_play(const std::int32_t* params, const std::uint8_t* first, const std::uint8_t* second, int) {
    zemo_b_fakes::SfxPlay play{};
    for (int i = 0; i < ZEMO_SFX_PARAM_COUNT; ++i) play.params[i] = params[i];
    play.first = first;
    play.second = second;
    calls().sfx_plays.push_back(play);
}

void zemo_sfx_tick_fades(void) { ++calls().sfx_fade_ticks; }
void zemo_xa_tick_volume_fade(void) { ++calls().xa_fade_ticks; }
