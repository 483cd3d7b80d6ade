#include "demo_sound.h"

#include <cmath>
#include <cstring>

#include "demo_sound_adpcm.h"
#include "demodisc/demo_bytes.h"
#include "demodisc/demo_files.h"
#include "game/audio/zemo_fixture_disc.h"
#include "game/audio/zemo_test_support.h"
#include "main/audio/zemo_formats.h"

namespace demo_sound {

namespace {

namespace op = zemo_fixture::op;

// Attack at the fastest rate to full level; the level then holds; linear release, shift 10.
constexpr std::uint16_t kAdsrLow = 0x000F;
constexpr std::uint16_t kAdsrHigh = 0x1FCA;

// One period of instrument `n`: a sine (a soft flute) or a sine with its third harmonic (a reed).
std::vector<std::int16_t> period(std::uint32_t n) {
    const double pi = std::acos(-1.0);
    std::vector<std::int16_t> samples(kPeriodSamples);
    for (std::uint32_t i = 0; i < kPeriodSamples; ++i) {
        const double phase = 2 * pi * i / kPeriodSamples;
        const double value = n == 0 ? std::sin(phase) : 0.7 * std::sin(phase) + 0.3 * std::sin(3 * phase);
        samples[i] = static_cast<std::int16_t>(std::lround(12000 * value));
    }
    return samples;
}

// The ADPCM of one instrument: its first block is the loop start, its last ends and repeats.
std::vector<std::uint8_t> looped_sample(std::uint32_t n) {
    const std::vector<std::int16_t> samples = period(n);
    SovSpuAdpcmState history{};
    std::vector<std::uint8_t> adpcm = encode_adpcm(samples.data(), samples.size(), history, true);
    adpcm[1] = kAdpcmLoopStart;
    adpcm[adpcm.size() - kAdpcmBlockBytes + 1] = kAdpcmEnd | kAdpcmRepeat;
    return adpcm;
}

// An effect bank instrument's note (see note_program).
std::vector<std::uint8_t> effect_note(std::uint8_t instrument, std::uint8_t octave, std::uint8_t pitch, std::uint8_t length) {
    return note_program(kEffectFirstSlot + instrument, octave, pitch, length);
}

// A channel's code: set-up (instrument `slot`, `effects` after the volume), then `notes` (pitch
// class, steps) played over and over.
std::vector<std::uint8_t> looping_line(std::uint32_t slot, std::uint8_t octave, std::uint8_t volume,
                                       std::initializer_list<std::pair<std::uint8_t, std::uint8_t>> notes,
                                       bool sets_tempo, std::initializer_list<std::uint8_t> effects = {}) {
    std::vector<std::uint8_t> code;
    if (sets_tempo) code.insert(code.end(), {op::kSetTempo, 0x00, 0x40});  // one step every 4 ticks: 60 a second
    code.insert(code.end(), {op::kSetArticulation, std::uint8_t(slot), op::kSetOctave, octave, op::kSetVolume, volume});
    code.insert(code.end(), effects);
    code.push_back(op::kLoopStart);
    for (const auto& [pitch, steps] : notes) code.insert(code.end(), {std::uint8_t(0xF0 + pitch), steps});
    code.push_back(op::kRepeatLoop);
    return code;
}

}  // namespace

std::vector<std::uint8_t> instrument_bank(std::uint32_t key, std::uint32_t spu_addr, std::uint32_t first_slot) {
    std::vector<ZemoArticulation> records;
    std::vector<std::uint8_t> samples;
    for (std::uint32_t n = 0; n < kInstruments; ++n) {
        const auto at = static_cast<std::uint32_t>(samples.size());
        records.push_back(ZemoArticulation{at, at, 0, kRootKey, kAdsrLow, kAdsrHigh});
        const std::vector<std::uint8_t> adpcm = looped_sample(n);
        samples.insert(samples.end(), adpcm.begin(), adpcm.end());
    }
    std::vector<std::uint8_t> bank =
        zemo_test::make_bank(key, spu_addr, first_slot, records, static_cast<std::uint32_t>(samples.size()));
    std::memcpy(bank.data() + bank.size() - samples.size(), samples.data(), samples.size());
    return bank;
}

// The key goes off two ticks before the note's end and the driver's release fades it.
std::vector<std::uint8_t> note_program(std::uint32_t slot, std::uint8_t octave, std::uint8_t pitch, std::uint8_t length) {
    return {op::kSetArticulation, std::uint8_t(slot), op::kSetOctave, octave, op::kSetVolume, 0x7F,
            std::uint8_t(pitch * 11 + length), op::kEnd};
}

std::vector<std::uint8_t> note_list(std::uint32_t slot, std::uint8_t octave, std::uint8_t pitch, std::uint8_t length,
                                    std::uint32_t bank_key) {
    return zemo_test::make_effect_list({{note_program(slot, octave, pitch, length), {}, 0}}, static_cast<std::int32_t>(bank_key));
}

std::vector<std::uint8_t> tune_list(std::uint32_t slot, std::uint8_t octave, const std::vector<std::uint8_t>& pitches,
                                    std::uint8_t length, std::uint8_t repeats, std::uint32_t bank_key) {
    std::vector<std::uint8_t> code = {op::kSetArticulation, std::uint8_t(slot), op::kSetOctave, octave, op::kSetVolume, 0x70,
                                      op::kLoopStart};
    for (std::uint8_t pitch : pitches) code.push_back(std::uint8_t(pitch * 11 + length));
    code.insert(code.end(), {op::kLoopEnd, repeats, op::kEnd});
    return zemo_test::make_effect_list({{code, {}, 0}}, static_cast<std::int32_t>(bank_key));
}

std::vector<std::uint8_t> sound_container(const std::vector<std::uint8_t>& first, const std::vector<std::uint8_t>& second) {
    constexpr std::size_t kFirstAt = 16;  // the 12-byte table, kept 8-byte aligned
    std::vector<std::uint8_t> file(kFirstAt, 0);
    demo_disc::set32(file, 0, 2);
    demo_disc::set32(file, 4, kFirstAt);
    demo_disc::set32(file, 8, static_cast<std::uint32_t>(kFirstAt + first.size()));
    file.insert(file.end(), first.begin(), first.end());
    file.insert(file.end(), second.begin(), second.end());
    return file;
}

std::vector<std::uint8_t> effect_set_file(void) {
    std::vector<zemo_test::SfxProgram> programs(kEffectPrograms);
    // Length indexes 3, 4 and 10 are 12, 6 and 8 ticks in the resident's table.
    programs[kFirstEffect + 0].first = effect_note(1, 5, 0, 3);   // confirm: a bright C
    programs[kFirstEffect + 1].first = effect_note(0, 5, 7, 4);   // cursor: a short high G
    programs[kFirstEffect + 2].first = effect_note(1, 5, 4, 10);  // accept: E
    programs[kFirstEffect + 3].first = effect_note(0, 4, 0, 10);  // cancel: a low C
    // The field's battle sounds: a drop picked up, the battle closing, the unlock list and the
    // other results screens opening.
    programs[kPickupEffect].first = effect_note(1, 6, 0, 4);      // a short, high C
    programs[kBattleCloseEffect].first = effect_note(0, 4, 7, 3);  // a low G
    programs[kUnlockEffect].first = effect_note(1, 5, 9, 3);      // A
    programs[kResultsEffect].first = effect_note(1, 5, 2, 4);     // D
    return sound_container(zemo_test::make_effect_set(programs),
                           instrument_bank(kEffectBankKey, kEffectBankAddress, kEffectFirstSlot));
}

std::vector<std::uint8_t> song_file(std::uint16_t id) {
    const std::vector<std::uint8_t> sequence =
        zemo_test::SongBuilder(id)
            .channel(0, looping_line(kSongFirstSlot, 5, 0x70,
                                     {{0, 15}, {4, 15}, {7, 15}, {4, 15}, {2, 15}, {5, 15}, {9, 15}, {5, 15}}, true))
            .channel(1, looping_line(kSongFirstSlot + 1, 3, 0x50, {{0, 60}, {2, 60}}, false))
            .build();
    return sound_container(sequence, instrument_bank(0x00020001u + id, kSongBankAddress, kSongFirstSlot));
}

std::vector<std::uint8_t> world_map_song(void) {
    // Waveform 1 is the resident's triangle: one sample every 15 ticks sweeps the melody from side
    // to side once a second, about a fifth of the way out at full depth.
    const std::initializer_list<std::uint8_t> pan_sweep = {op::kStartPanLfo, 15, 1, op::kSetPanLfoDepth, 0xFF};
    return zemo_test::SongBuilder(kWorldMapSongId)
        .channel(0, looping_line(kWorldMapFirstSlot, 5, 0x68,
                                 {{7, 30}, {4, 30}, {0, 30}, {4, 30}, {5, 30}, {9, 30}, {7, 60}}, true, pan_sweep))
        .channel(1, looping_line(kSharedFirstSlot + 1, 3, 0x50, {{0, 120}, {5, 120}}, false))
        .build();
}

bool write_demo_sound(const std::filesystem::path& disc_root) {
    return demo_disc::write_disc_file(disc_root, "SOUND/EFFECT.SET", effect_set_file()) &&
           demo_disc::write_disc_file(disc_root, "SOUND/MSC_DATA.DAT", song_file(kTitleSongId)) &&
           demo_disc::write_disc_file(disc_root, "SND_SOTO/MUSICS00.SET", song_file(kFieldSongId));
}

}  // namespace demo_sound
