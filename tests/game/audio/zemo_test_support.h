#pragma once
// Fixtures for the sound driver's tests: a raw reset of every driver global, native stand-ins for
// the disc's handler tables, and builders of synthetic sequences, banks, effect sets and lists.
#include <array>
#include <cstdint>
#include <vector>

#include "main/audio/zemo_state.h"

namespace zemo_test {

/// Zeroes every driver global and the register image; the current song is the primary record,
/// the primary channel set is g_zemo_seq_channels and there is no secondary song.
void reset_driver(void);
/// Runs `count` driver ticks the way the audio thread runs them (under the audio lock).
void tick(int count = 1);

/// Fills the disc's handler and length tables for one test and restores them afterwards.
class FakeTables {
public:
    FakeTables();
    ~FakeTables();
    FakeTables(const FakeTables&) = delete;
    FakeTables& operator=(const FakeTables&) = delete;

    /// Handler of command `command` (0-255).
    void command(int command, ZemoCommandHandler handler);
    /// Handler and look-ahead length of opcode byte `byte` (0xA0-0xFF).
    void opcode(int byte, ZemoOpcodeHandler handler, std::uint8_t length = 0);
    /// Handler and look-ahead length of extended opcode `index` (0-31).
    void opcode_ext(int index, ZemoOpcodeHandler handler, std::uint8_t length = 0);

private:
    std::array<SovUnitCode, 256> commands_;
    std::array<SovUnitCode, 96> opcodes_;
    std::array<SovUnitCode, 32> opcodes_ext_;
    std::array<std::uint8_t, 96> lengths_;
    std::array<std::uint8_t, 32> lengths_ext_;
};

/// Song sequence data: the 64-byte descriptor, the channel offsets, key maps, drum notes and the
/// channels' byte code, laid out in that order.
class SongBuilder {
public:
    explicit SongBuilder(std::uint16_t id) : id_(id) {}
    /// Byte code of channel `channel` (0-31); sets its bit of the channel mask.
    SongBuilder& channel(int channel, std::vector<std::uint8_t> code);
    SongBuilder& reverb_type(std::uint16_t type);
    SongBuilder& match_value(std::int32_t value);
    SongBuilder& low_mask(std::int32_t mask);
    SongBuilder& static_mask(std::int32_t mask);
    /// The key-map area's bytes (its u16 table, then the maps from byte 32).
    SongBuilder& key_map_area(std::vector<std::uint8_t> bytes);
    /// The drum note table.
    SongBuilder& note_table(std::vector<ZemoNoteArticulationSlot> slots);
    /// The data, 4-byte aligned in size.
    std::vector<std::uint8_t> build(void) const;
    /// Byte offset of channel `channel`'s code in the last build.
    std::uint32_t channel_offset(int channel) const { return channel_at_[channel]; }

private:
    std::uint16_t id_;
    std::uint16_t reverb_type_ = 0;
    std::int32_t match_value_ = 0;
    std::int32_t low_mask_ = 0;
    std::int32_t static_mask_ = 0;
    std::vector<std::uint8_t> key_maps_;
    std::vector<ZemoNoteArticulationSlot> notes_;
    std::array<std::vector<std::uint8_t>, 32> code_{};
    std::uint32_t channel_mask_ = 0;
    mutable std::array<std::uint32_t, 32> channel_at_{};
};

/// A sample bank: header, `articulations` (bank-relative addresses) and `sample_bytes` bytes of
/// samples counting up from `sample_seed`.
std::vector<std::uint8_t> make_bank(std::uint32_t key, std::uint32_t spu_dest_addr, std::uint32_t bank_id,
                                    const std::vector<ZemoArticulation>& articulations, std::uint32_t sample_bytes,
                                    std::uint8_t sample_seed = 1);

/// One program of an effect set: its two sequences (empty = none) and its bank key.
struct SfxProgram {
    std::vector<std::uint8_t> first;
    std::vector<std::uint8_t> second;
    std::uint16_t bank_key = 0;
};
/// An effect set with program n at table entry n.
std::vector<std::uint8_t> make_effect_set(const std::vector<SfxProgram>& programs);
/// An effect list with `bank_key`, one entry per program (bank keys of the programs ignored).
std::vector<std::uint8_t> make_effect_list(const std::vector<SfxProgram>& programs, std::int32_t bank_key);

/// The register image as words.
std::array<std::uint16_t, 256> register_image(void);
/// The emulated sound processor's registers as words (what a commit delivered).
std::array<std::uint16_t, 256> emulated_registers(void);

}  // namespace zemo_test
