#pragma once
// A synthetic resident executable whose sound-driver tables are fixtures: the command table from
// the command numbers the driver defines, one opcode assignment, note lengths, pitches, pan gains,
// LFO waveforms, the silent sequence and the primer. The code-table slots hold the console
// addresses of the manifest's function rows, so loading the image maps them to the native handlers.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace zemo_fixture {

/// Opcode bytes of the fixture assignment (operands as the handlers read them).
namespace op {
constexpr std::uint8_t kEnd = 0xA0;
constexpr std::uint8_t kSetTempo = 0xA1;         ///< u16 tempo
constexpr std::uint8_t kSetArticulation = 0xA2;  ///< u8 slot
constexpr std::uint8_t kSetOctave = 0xA3;        ///< u8
constexpr std::uint8_t kSetVolume = 0xA6;        ///< u8
constexpr std::uint8_t kSetPan = 0xA7;           ///< u8
constexpr std::uint8_t kSetPitchSlide = 0xA8;    ///< u8 ticks, s8 semitones
constexpr std::uint8_t kStartPitchLfo = 0xA9;    ///< u8 delay (effects: depth), u8 period, u8 waveform
constexpr std::uint8_t kSetPitchLfoDepth = 0xAA; ///< u8
constexpr std::uint8_t kSetTimeSignature = 0xAB; ///< u8 ticks per beat, u8 beats per measure
constexpr std::uint8_t kSetNoteDuration = 0xAC;  ///< u8 ticks
constexpr std::uint8_t kEnableTie = 0xAD;
constexpr std::uint8_t kSlideVolume = 0xAF;      ///< u8 ticks, u8 volume
constexpr std::uint8_t kAllocateReserved = 0xBA; ///< u8 first voice
constexpr std::uint8_t kDisableFullGate = 0xBD;
constexpr std::uint8_t kEnableDeferredStop = 0xC4;
constexpr std::uint8_t kLoopStart = 0xC8;
constexpr std::uint8_t kLoopEnd = 0xC9;          ///< u8 count
constexpr std::uint8_t kRepeatLoop = 0xCA;
constexpr std::uint8_t kSelectKeyMap = 0xD2;     ///< u8 map number
constexpr std::uint8_t kEnableDrums = 0xD3;
constexpr std::uint8_t kStartPanLfo = 0xD4;      ///< u8 period, u8 waveform
constexpr std::uint8_t kSetPanLfoDepth = 0xD5;   ///< u8
constexpr std::uint8_t kDisableDrums = 0xD6;
constexpr std::uint8_t kExtended = 0xFE;
constexpr std::uint8_t kEndAlias = 0xFF;
/// Extended opcodes (after 0xFE).
constexpr std::uint8_t kExtJump = 6;  ///< s16 relative to the operand
}  // namespace op

/// Base pitches by semitone: 0x1000 (the output rate) at semitone 0, equal temperament above.
constexpr std::uint32_t kPitchTable[12] = {4096, 4340, 4598, 4871, 5161, 5468, 5793, 6137, 6502, 6889, 7298, 7732};
/// Note lengths in ticks by length index.
constexpr std::uint16_t kNoteDurations[11] = {96, 48, 24, 12, 6, 72, 36, 18, 9, 144, 8};
/// Pan gain of position i: 128 x i (centre 16,384).
constexpr std::int16_t pan_gain(int i) { return static_cast<std::int16_t>(128 * i); }
/// LFO waveform 0 (and 2 to 15): +0x4000, -0x4000, repeated (a loop marker back to the start).
constexpr std::int16_t kSquareLfo[5] = {0x4000, -0x4000, 0, 0, -2};
/// LFO waveform 1: a triangle of 16 steps between -0x3800 and +0x3800, repeated.
constexpr std::int16_t kTriangleLfo[19] = {0x0800,  0x1800,  0x2800,  0x3800,  0x3800,  0x2800,  0x1800,
                                           0x0800,  -0x0800, -0x1800, -0x2800, -0x3800, -0x3800, -0x2800,
                                           -0x1800, -0x0800, 0,       0,       -16};
/// Console address of the waveforms' own bytes in the resident image: past every table, where
/// nothing decodes or loads over them.
std::uint32_t lfo_waveform_address(void);

/// The resident image (PS-X EXE file) with the fixture tables.
std::vector<std::uint8_t> resident_executable(void);
/// Writes the resident executable into `root` (made if missing) under the name the loader looks
/// for; false when it could not.
bool put_resident(const std::filesystem::path& root);
/// As put_resident, failing the test when it could not.
void write_resident(const std::filesystem::path& root);

}  // namespace zemo_fixture
