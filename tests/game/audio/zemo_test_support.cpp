/*
 * Gives the driver tests a known starting state, replaceable dispatch tables, sound files built in
 * memory and a way to run ticks. reset_driver clears the driver's globals, while FakeTables
 * separately swaps out the handler tables for as long as it lives. The builders write
 * little-endian files that begin with the same magic word and find their parts through offsets,
 * each counted from a base that depends on the table. The last two functions copy the driver's
 * register image and the emulator's registers into the same form, so a test can compare them.
 */
#include "game/audio/zemo_test_support.h"

#include <cstring>

#include "main/audio/zemo_host.h"
#include "ruze/audio_output.h"
#include "ruze/spu.h"

namespace zemo_test {
namespace {

// Stores the low 16 bits, low byte first, and drops the rest without notice. The vector must
// already reach at + 1, as nothing here grows it.
void put16(std::vector<std::uint8_t>& v, std::size_t at, std::uint32_t x) {
    v[at] = static_cast<std::uint8_t>(x);
    v[at + 1] = static_cast<std::uint8_t>(x >> 8);
}
void put32(std::vector<std::uint8_t>& v, std::size_t at, std::uint32_t x) {
    put16(v, at, x);
    put16(v, at + 2, x >> 16);
}
// Rounds the size up to a multiple of four and fills with zeros: 70 becomes 72, and 72 stays.
void align4(std::vector<std::uint8_t>& v) { v.resize((v.size() + 3) & ~std::size_t{3}); }
template <class T>
void zero(T& object) {
    // The parameter is a reference, so for an array sizeof covers the whole array. Passing a
    // pointer variable would clear just the pointer.
    std::memset(static_cast<void*>(&object), 0, sizeof object);
}

}  // namespace

// Puts the driver's state back to idle between tests. Handler and opcode tables are not included;
// FakeTables looks after those.
void reset_driver(void) {
    zero(g_zemo_seq_channels);
    zero(g_sfx_channels);
    zero(g_zemo_suspended_channels);
    zero(g_zemo_seq_master_state);
    zero(g_zemo_suspended_song);
    zero(g_zemo_dispatch_params);
    zero(g_zemo_seq_sfx_params);
    zero(g_zemo_cmd_params);
    zero(g_zemo_xa_tracker);
    zero(g_zemo_voice_owners);
    zero(g_zemo_xa_program_staging);
    zero(g_zemo_voice_allocations);
    zero(g_zemo_articulation_slots);
    zero(g_zemo_bank_slot_keys);
    zero(g_zemo_bank_staging);
    zero(g_zemo_sfx_control);
    zero(g_zemo_driver_flags);
    zero(g_zemo_effect_voice_masks);
    zero(g_zemo_song_match_words);
    zero(g_zemo_cdmix);
    zero(g_zemo_irq_timing);
    zero(g_zemo_streaming_state);
    g_zemo_bank_prog_base = g_zemo_bank_region_b = g_zemo_bank_region_c = nullptr;
    g_zemo_cdvol_acc = g_zemo_mastervol_acc = g_zemo_master_tempo_modifier_acc = 0;
    g_zemo_cdvol_fade_ticks = g_zemo_cdvol_step = g_zemo_cdvol_tick = 0;
    g_zemo_mastervol_fade_ticks = g_zemo_mastervol_step = 0;
    g_zemo_master_tempo_modifier_fade_ticks = g_zemo_master_tempo_modifier_step = 0;
    g_zemo_muted_channel_mask = g_zemo_driver_mode_flags = 0;
    g_zemo_irq_frame_counter = 0;
    g_zemo_irq_timing_total = g_zemo_rcnt2_event = 0;
    g_zemo_seq_pending_ticks = g_zemo_spu_xfer_pending = 0;
    g_zemo_jitter_index = 0;
    // Cleared memory is not enough here: the primary song and its channels are reached through
    // pointers that must name the built-in storage. The secondary pointers go back to null, since
    // a song switch leaves them on the suspended slot.
    g_zemo_seq_channel0 = &g_zemo_seq_master_state;
    g_zemo_seq_channels_base = g_zemo_seq_channels;
    g_zemo_seq_channel1 = nullptr;
    g_zemo_pending_channels = nullptr;
    // The count is in 16-bit words, hence the factor of two for bytes.
    std::memset(sov_native_spu_registers, 0, 2 * ZEMO_SPU_REGISTER_WORDS);
}

FakeTables::FakeTables() {
    std::memcpy(commands_.data(), g_zemo_command_handlers, sizeof g_zemo_command_handlers);
    std::memcpy(opcodes_.data(), g_zemo_opcode_handlers, sizeof g_zemo_opcode_handlers);
    std::memcpy(opcodes_ext_.data(), g_zemo_opcode_handlers_ext, sizeof g_zemo_opcode_handlers_ext);
    std::memcpy(lengths_.data(), g_zemo_opcode_len_table, sizeof g_zemo_opcode_len_table);
    std::memcpy(lengths_ext_.data(), g_zemo_opcode_len_table_ext, sizeof g_zemo_opcode_len_table_ext);
    // With the saved copies made, the tables are emptied, so only the handlers a test installs are
    // present. The copies have to come first or the destructor would restore zeros.
    std::memset(g_zemo_command_handlers, 0, sizeof g_zemo_command_handlers);
    std::memset(g_zemo_opcode_handlers, 0, sizeof g_zemo_opcode_handlers);
    std::memset(g_zemo_opcode_handlers_ext, 0, sizeof g_zemo_opcode_handlers_ext);
    std::memset(g_zemo_opcode_len_table, 0, sizeof g_zemo_opcode_len_table);
    std::memset(g_zemo_opcode_len_table_ext, 0, sizeof g_zemo_opcode_len_table_ext);
}

// Runs even when a failed ASSERT leaves the test early, so later tests in the same process get the
// original tables back.
FakeTables::~FakeTables() {
    std::memcpy(g_zemo_command_handlers, commands_.data(), sizeof g_zemo_command_handlers);
    std::memcpy(g_zemo_opcode_handlers, opcodes_.data(), sizeof g_zemo_opcode_handlers);
    std::memcpy(g_zemo_opcode_handlers_ext, opcodes_ext_.data(), sizeof g_zemo_opcode_handlers_ext);
    std::memcpy(g_zemo_opcode_len_table, lengths_.data(), sizeof g_zemo_opcode_len_table);
    std::memcpy(g_zemo_opcode_len_table_ext, lengths_ext_.data(), sizeof g_zemo_opcode_len_table_ext);
}

void FakeTables::command(int command, ZemoCommandHandler handler) {
    // Only the low byte of the command number picks the slot, so higher bits in it are ignored.
    // The handler is stored under the table's common type and has to be cast back before it is
    // called.
    g_zemo_command_handlers[command & 0xFF] = reinterpret_cast<SovUnitCode>(handler);
}

void FakeTables::opcode(int byte, ZemoOpcodeHandler handler, std::uint8_t length) {
    // Opcodes start at 0xA0, so 0xA0 uses slot 0 and 0xA5 slot 5. A smaller byte would index
    // before the table.
    g_zemo_opcode_handlers[byte - 0xA0] = reinterpret_cast<SovUnitCode>(handler);
    g_zemo_opcode_len_table[byte - 0xA0] = length;
}

void FakeTables::opcode_ext(int index, ZemoOpcodeHandler handler, std::uint8_t length) {
    // Extended opcodes are given by table index, with no base to subtract.
    g_zemo_opcode_handlers_ext[index] = reinterpret_cast<SovUnitCode>(handler);
    g_zemo_opcode_len_table_ext[index] = length;
}

SongBuilder& SongBuilder::channel(int channel, std::vector<std::uint8_t> code) {
    // A second call for the same channel replaces its code. The order of calls does not matter,
    // because build() lays channels out by number.
    code_[channel] = std::move(code);
    channel_mask_ |= 1u << channel;
    return *this;
}
SongBuilder& SongBuilder::reverb_type(std::uint16_t type) { return reverb_type_ = type, *this; }
SongBuilder& SongBuilder::match_value(std::int32_t value) { return match_value_ = value, *this; }
SongBuilder& SongBuilder::low_mask(std::int32_t mask) { return low_mask_ = mask, *this; }
SongBuilder& SongBuilder::static_mask(std::int32_t mask) { return static_mask_ = mask, *this; }
SongBuilder& SongBuilder::key_map_area(std::vector<std::uint8_t> bytes) { return key_maps_ = std::move(bytes), *this; }
SongBuilder& SongBuilder::note_table(std::vector<ZemoNoteArticulationSlot> slots) { return notes_ = std::move(slots), *this; }

// Writes the head, the channel offset table, the key maps, the note table and then the channel
// code. It also records where each channel's code begins, so those positions are known only after
// a build.
std::vector<std::uint8_t> SongBuilder::build(void) const {
    std::vector<std::uint8_t> v(ZEMO_SONG_DESCRIPTOR_HEAD);
    put32(v, 0, ZEMO_MAGIC);
    put16(v, 4, id_);
    put16(v, 8, reverb_type_);
    put32(v, 20, static_cast<std::uint32_t>(match_value_));
    put32(v, 32, channel_mask_);
    put32(v, 36, static_cast<std::uint32_t>(low_mask_));
    put32(v, 40, static_cast<std::uint32_t>(static_mask_));
    std::vector<int> channels;
    // The offset table has entries only for channels in use, in ascending order: channels 0 and 5
    // take entries 0 and 1.
    for (int n = 0; n < 32; ++n)
        if ((channel_mask_ >> n & 1u) != 0) channels.push_back(n);
    // Space for the table is reserved now and filled in later, once the code positions are known.
    v.resize(v.size() + 2 * channels.size());
    align4(v);
    if (!key_maps_.empty()) {
        // The offset counts from its own field at byte 48, so an area at byte 80 is stored as 32.
        // Without key maps the field stays 0. The note table uses byte 52 the same way.
        put32(v, 48, static_cast<std::uint32_t>(v.size() - 48));
        v.insert(v.end(), key_maps_.begin(), key_maps_.end());
        align4(v);
    }
    if (!notes_.empty()) {
        put32(v, 52, static_cast<std::uint32_t>(v.size() - 52));
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(notes_.data());
        v.insert(v.end(), bytes, bytes + notes_.size() * sizeof(ZemoNoteArticulationSlot));
    }
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const int n = channels[i];
        const std::size_t entry = ZEMO_SONG_DESCRIPTOR_HEAD + 2 * i;
        channel_at_[n] = static_cast<std::uint32_t>(v.size());
        // Each entry counts from its own position. With four channels, 40 key map bytes and a head
        // that is a multiple of four, entry 0 stores 48; entry 1 lies two bytes later and so does
        // its two-byte-later code, so it stores 48 too. The distance must fit in 16 bits.
        put16(v, entry, static_cast<std::uint32_t>(v.size() - entry));
        v.insert(v.end(), code_[n].begin(), code_[n].end());
    }
    align4(v);
    return v;
}

// Lays out the header, the articulation records and the sample bytes back to back. Samples count
// up from the seed and wrap at 256, so a seed of 254 gives 254, 255, 0, which makes a misplaced
// upload easy to spot.
std::vector<std::uint8_t> make_bank(std::uint32_t key, std::uint32_t spu_dest_addr, std::uint32_t bank_id,
                                    const std::vector<ZemoArticulation>& articulations, std::uint32_t sample_bytes,
                                    std::uint8_t sample_seed) {
    std::vector<std::uint8_t> v(sizeof(ZemoBankHeader));
    put32(v, 0, ZEMO_MAGIC);
    put32(v, 4, key);
    put32(v, 16, spu_dest_addr);
    put32(v, 20, sample_bytes);
    put32(v, 24, bank_id);
    put32(v, 28, static_cast<std::uint32_t>(articulations.size()));
    const auto* records = reinterpret_cast<const std::uint8_t*>(articulations.data());
    v.insert(v.end(), records, records + articulations.size() * sizeof(ZemoArticulation));
    for (std::uint32_t i = 0; i < sample_bytes; ++i) v.push_back(static_cast<std::uint8_t>(sample_seed + i));
    return v;
}

std::vector<std::uint8_t> make_effect_set(const std::vector<SfxProgram>& programs) {
    // The initial size already covers the program table and the bank keys, so sequences are simply
    // appended from here on.
    std::vector<std::uint8_t> v(ZEMO_SFX_SET_SEQUENCES);
    put32(v, 0, ZEMO_MAGIC);
    for (std::size_t n = 0; n < programs.size(); ++n) {
        const SfxProgram& p = programs[n];
        const std::size_t entry = ZEMO_SFX_SET_PROGRAMS + 4 * n;
        // Both halves start as "no sequence" because 0 is a real offset, that of the first
        // sequence stored.
        put16(v, entry, ZEMO_SFX_NO_SEQUENCE);
        put16(v, entry + 2, ZEMO_SFX_NO_SEQUENCE);
        if (!p.first.empty()) {
            // Offsets count from the start of the sequence area: a first sequence of 3 bytes at 0
            // puts the second at 3.
            put16(v, entry, static_cast<std::uint32_t>(v.size() - ZEMO_SFX_SET_SEQUENCES));
            v.insert(v.end(), p.first.begin(), p.first.end());
        }
        if (!p.second.empty()) {
            put16(v, entry + 2, static_cast<std::uint32_t>(v.size() - ZEMO_SFX_SET_SEQUENCES));
            v.insert(v.end(), p.second.begin(), p.second.end());
        }
        put16(v, ZEMO_SFX_SET_BANK_KEYS + 2 * n, p.bank_key);
    }
    align4(v);
    return v;
}

std::vector<std::uint8_t> make_effect_list(const std::vector<SfxProgram>& programs, std::int32_t bank_key) {
    const std::size_t table = 16 + 4 * programs.size();
    // The size is at least the point from which entry offsets are counted, so the subtraction
    // below cannot go negative even for a short list.
    std::vector<std::uint8_t> v(std::max<std::size_t>(table, ZEMO_SFX_LIST_ENTRIES));
    align4(v);
    put32(v, 0, ZEMO_MAGIC);
    put32(v, 4, static_cast<std::uint32_t>(programs.size()));
    // One key serves the whole list, and the bank_key of the single programs is not used.
    put32(v, 8, static_cast<std::uint32_t>(bank_key));
    for (std::size_t n = 0; n < programs.size(); ++n) {
        const SfxProgram& p = programs[n];
        const std::size_t entry = v.size();
        put32(v, 16 + 4 * n, static_cast<std::uint32_t>(entry - ZEMO_SFX_LIST_ENTRIES));
        v.resize(entry + 4);
        put16(v, entry, ZEMO_SFX_NO_SEQUENCE);
        put16(v, entry + 2, ZEMO_SFX_NO_SEQUENCE);
        if (!p.first.empty()) {
            // Unlike in the effect set, sequence offsets count from the end of this entry's own
            // four-byte header, so each entry can be read by itself.
            put16(v, entry, static_cast<std::uint32_t>(v.size() - (entry + 4)));
            v.insert(v.end(), p.first.begin(), p.first.end());
        }
        if (!p.second.empty()) {
            put16(v, entry + 2, static_cast<std::uint32_t>(v.size() - (entry + 4)));
            v.insert(v.end(), p.second.begin(), p.second.end());
        }
        // Pads the entry so the next one starts on a word boundary.
        align4(v);
    }
    return v;
}

void tick(int count) {
    for (int i = 0; i < count; ++i) {
        // The lock is taken for each tick rather than the whole run, so the audio side can get in
        // between ticks.
        Ruze_AudioLock();
        zemo_tick();
        Ruze_AudioUnlock();
    }
}

std::array<std::uint16_t, 256> register_image(void) {
    std::array<std::uint16_t, 256> words{};
    std::memcpy(words.data(), sov_native_spu_registers, sizeof words);
    return words;
}

std::array<std::uint16_t, 256> emulated_registers(void) {
    std::array<std::uint16_t, 256> words{};
    // Register offsets count bytes, so word i is read at 2 * i.
    for (std::uint32_t i = 0; i < words.size(); ++i) words[i] = Ruze_SpuRead(2 * i);
    return words;
}

}  // namespace zemo_test
