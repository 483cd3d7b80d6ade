#pragma once
// The demo disc's sounds: banks of generated instruments (looping ADPCM tones), the effect set
// the title and the menus play from (SOUND/EFFECT.SET), a short looping song (the title's
// SOUND/MSC_DATA.DAT and the field's first song), each file a two-section container as the game
// reads it, uncompressed; and the world map's two banks and its song, which it reads as plain files.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace demo_sound {

/// Sound-RAM places and articulation slots of the two banks.
inline constexpr std::uint32_t kEffectBankAddress = 0x4000;
inline constexpr std::uint32_t kSongBankAddress = 0x10000;
inline constexpr std::uint32_t kEffectFirstSlot = 0;
inline constexpr std::uint32_t kSongFirstSlot = 16;
/// The world map's banks: the land's own (WM/SND/WSND01.SET) and the shared one (WSND03.SET), each
/// at a sound-RAM place of its own, clear of the driver's primer at 0x1010 and of the other banks.
inline constexpr std::uint32_t kWorldMapBankAddress = 0x18000;
inline constexpr std::uint32_t kWorldMapFirstSlot = 32;
inline constexpr std::uint32_t kSharedBankAddress = 0x1C000;
inline constexpr std::uint32_t kSharedFirstSlot = 34;
/// The bank key of the effect set's bank (SOUND/EFFECT.SET), which the field keeps loaded.
inline constexpr std::uint32_t kEffectBankKey = 0x00010001;
/// The bank keys of the world map's two banks.
inline constexpr std::uint32_t kWorldMapBankKey = 0x00040001;
inline constexpr std::uint32_t kSharedBankKey = 0x00050001;
/// The instruments of each bank: a soft tone and a brighter one, each one period long.
inline constexpr std::uint32_t kInstruments = 2;
/// Samples of one period of an instrument; at pitch 0x1000 (44,100 Hz) it sounds at 393.75 Hz.
inline constexpr std::uint32_t kPeriodSamples = 112;
/// The key that plays the samples at their own pitch (octave 4, class 7).
inline constexpr std::int16_t kRootKey = 55;
/// Effect programs the title, name entry and menus play: confirm, cursor, accept, cancel.
inline constexpr int kFirstEffect = 124;
inline constexpr int kEffectCount = 4;
/// Effect programs the field plays after a battle: a drop picked up, the battle closing, the
/// results' unlock list and their other screens opening.
inline constexpr int kPickupEffect = 31;
inline constexpr int kBattleCloseEffect = 36;
inline constexpr int kUnlockEffect = 161;
inline constexpr int kResultsEffect = 185;
/// Entries of an effect set's program table (1,536 bytes of two offsets each).
inline constexpr int kEffectPrograms = 384;
inline constexpr std::uint16_t kTitleSongId = 1;
/// The field's song 0 (SND_SOTO/MUSICS00.SET), the song a new game's rooms start.
inline constexpr std::uint16_t kFieldSongId = 2;
/// The world map's song (WM/SND/WSND04.SET). The driver refuses a song whose id is the playing
/// song's, and 0 is that id while none plays.
inline constexpr std::uint16_t kWorldMapSongId = 3;

/// A sample bank of the instruments: bank key `key`, samples at `spu_addr`, records from `first_slot`.
std::vector<std::uint8_t> instrument_bank(std::uint32_t key, std::uint32_t spu_addr, std::uint32_t first_slot);
/// An effect program of one short note of the instrument in articulation slot `slot`, pitch class
/// `pitch` of octave `octave`, `length` an index into the driver's table of lengths.
std::vector<std::uint8_t> note_program(std::uint32_t slot, std::uint8_t octave, std::uint8_t pitch, std::uint8_t length);
/// The same note as effect data a caller plays (an effect list on the bank of `bank_key`).
std::vector<std::uint8_t> note_list(std::uint32_t slot, std::uint8_t octave, std::uint8_t pitch, std::uint8_t length,
                                    std::uint32_t bank_key);
/// Effect data of a little tune: the notes of `pitches` (each `length` long) played `repeats` times.
std::vector<std::uint8_t> tune_list(std::uint32_t slot, std::uint8_t octave, const std::vector<std::uint8_t>& pitches,
                                    std::uint8_t length, std::uint8_t repeats, std::uint32_t bank_key);
/// Two sections in one file: the first runs up to the second, the second to the end.
std::vector<std::uint8_t> sound_container(const std::vector<std::uint8_t>& first, const std::vector<std::uint8_t>& second);
/// SOUND/EFFECT.SET: the effect set (short notes on the effect bank's instruments) and that bank.
std::vector<std::uint8_t> effect_set_file(void);
/// A song file of song `id`: a melody and a bass line that loop for ever, with the song bank.
std::vector<std::uint8_t> song_file(std::uint16_t id);
/// The world map's song (its sequence alone): a melody panned to and fro by a pan LFO on the land's
/// bank, and a bass line on the shared bank.
std::vector<std::uint8_t> world_map_song(void);

/// Writes SOUND/EFFECT.SET, SOUND/MSC_DATA.DAT and SND_SOTO/MUSICS00.SET below `disc_root`; false
/// when a file can't be written.
bool write_demo_sound(const std::filesystem::path& disc_root);

}  // namespace demo_sound
