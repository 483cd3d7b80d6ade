// The demo disc as the writer leaves it: every file the play-through reads is there, the opening
// movie's sectors hold whole MDEC frames and sound for every frame, and the sound files parse as the
// sound driver reads them.
#include <SDL3/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <filesystem>
#include <string>
#include <vector>

#include "cd/cd_decompress.h"
#include "cd/cd_disc.h"
#include "cd/cd_queue.h"
#include "core/ps1_memory.h"
#include "cd/cd_disc_root.h"
#include "game/audio/zemo_fixture_disc.h"
#include "game/audio/zemo_test_support.h"
#include "libapi.h"
#include "main/audio/sound_calls.h"
#include "main/audio/zemo_host.h"
#include "main/audio/zemo_state.h"
#include "overlays/screens/screen_sound.h"
#include "ruze/audio_output.h"
#include "ruze/spu.h"
#include "demo_japanese.h"
#include "demo_sound.h"
#include "demo_sound_adpcm.h"
#include "main/audio/zemo_formats.h"
#include "movie/movie_source.h"
#include "movie/movie_test_str.h"
#include "support/run_process.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t u32(const Bytes& b, std::size_t at) {
    std::uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
std::uint16_t u16(const Bytes& b, std::size_t at) { return std::uint16_t(b[at] | b[at + 1] << 8); }

class DemoDisc : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = std::filesystem::temp_directory_path() / ("sov-demo-disc-" + std::to_string(getpid()));
        const ProcessResult run =
            run_process(SOV_DEMO_DISC_TOOL, {"--movie", SOV_DEMO_CLIP_RGB, SOV_DEMO_CLIP_PCM, root_.string()});
        written_ = run.exit_code == 0;
        if (!written_) std::fprintf(stderr, "%s", run.err.c_str());
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(root_); }
    void SetUp() override { ASSERT_TRUE(written_) << "the writer failed"; }

    static Bytes file(const char* relative) { return movie_test::read_file(root_ / relative); }

    // The two sections of a sound container, checked against the file's size.
    static void sections(const Bytes& f, Bytes& first, Bytes& second) {
        ASSERT_GE(f.size(), 12u);
        const std::uint32_t a = u32(f, 4), b = u32(f, 8);
        ASSERT_EQ(u32(f, 0), 2u);
        ASSERT_LE(a, b);
        ASSERT_LE(b, f.size());
        first.assign(f.begin() + a, f.begin() + b);
        second.assign(f.begin() + b, f.end());
    }

    // A bank: its size agrees with its counts, every record points at a looping sample inside it.
    static void check_bank(const Bytes& bank, std::uint32_t first_slot) {
        ASSERT_GE(bank.size(), sizeof(ZemoBankHeader));
        ZemoBankHeader h;
        std::memcpy(&h, bank.data(), sizeof h);
        EXPECT_EQ(h.header.magic, ZEMO_MAGIC);
        EXPECT_EQ(h.bank_id, first_slot);
        EXPECT_EQ(h.spu_dest_addr % 8, 0u);
        EXPECT_GE(h.spu_dest_addr, 0x2900u + 0x800u) << "clear of the primer and the streamed buffers";
        ASSERT_EQ(bank.size(), 64 + 16 * h.articulation_count + h.sample_size);
        EXPECT_EQ(h.articulation_count, demo_sound::kInstruments);
        const std::size_t samples = 64 + 16 * h.articulation_count;
        for (std::uint32_t n = 0; n < h.articulation_count; ++n) {
            ZemoArticulation a;
            std::memcpy(&a, bank.data() + 64 + 16 * n, sizeof a);
            ASSERT_LT(a.loop_addr, h.sample_size);
            EXPECT_EQ(a.loop_addr % 16, 0u);
            EXPECT_EQ(bank[samples + a.loop_addr + 1], demo_sound::kAdpcmLoopStart) << "instrument " << n;
            // The sample runs to a block that ends and repeats.
            std::size_t at = samples + a.loop_addr;
            while (at < bank.size() && (bank[at + 1] & demo_sound::kAdpcmEnd) == 0) at += 16;
            ASSERT_LT(at, bank.size()) << "instrument " << n << " never ends";
            EXPECT_EQ(bank[at + 1], demo_sound::kAdpcmEnd | demo_sound::kAdpcmRepeat);
            SovSpuAdpcmState state{};
            std::int16_t pcm[SOV_MOVIE_AUDIO_HALF_SAMPLES];
            const std::size_t count = decode_spu_adpcm(bank.data() + samples + a.loop_addr, at + 16 - samples - a.loop_addr, &state, pcm);
            int peak = 0;
            for (std::size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(int(pcm[i])));
            EXPECT_GT(peak, 4000) << "instrument " << n << " is heard";
        }
    }

    static std::filesystem::path root_;
    static bool written_;
};

std::filesystem::path DemoDisc::root_;
bool DemoDisc::written_ = false;

TEST_F(DemoDisc, EveryFileThePlayThroughReadsIsThere) {
    for (const int resource : {int(CD_RES_SLUS_047_29), int(CD_RES_FIELD_FONT), int(CD_RES_MOVIE_BIN), int(CD_RES_TITLE_BIN),
                               int(CD_RES_SOUND_EFFECT_SET), int(CD_RES_MSC_DATA), int(CD_RES_MENU_BIN), 0x16A0}) {
        const char* name = sov_native_cd_resource_name(resource);
        ASSERT_NE(name, nullptr) << resource;
        EXPECT_TRUE(std::filesystem::is_regular_file(root_ / name)) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(root_ / "SLPS_039.58")) << "one edition's resident only";
}

// The field's window textures decode whole: four 16-colour palettes, then the 4,096 bytes of the
// window picture. Each field ring menu's icon sheet (a TIM read as it is) holds, at byte 500, the
// word that describes it: icons that fit the sheet's picture, as many palettes as icons at least,
// and a ring radius.
TEST_F(DemoDisc, TheFieldsWindowTexturesAndRingSheetsAreWhole) {
    const Bytes window = file("MAP/FDATA/WINDOW.TIM");
    std::size_t length = 0;
    ASSERT_EQ(decompressed_length(window.data(), window.size(), &length), 0);
    EXPECT_EQ(length, 128u + 4096u);
    for (int menu = 0; menu < 9; ++menu) {
        const char* name = sov_native_cd_resource_name(3048 + menu);
        ASSERT_NE(name, nullptr);
        const Bytes sheet = file(name);
        ASSERT_GE(sheet.size(), 504u) << name;
        const std::uint32_t word = u32(sheet, 500);
        const std::uint32_t icon_w = 8 * (word & 31), icon_h = 8 * (word >> 5 & 31), icons = word >> 10 & 31;
        EXPECT_GT(icons, 0u) << name;
        EXPECT_GT(8 * (word >> 16 & 31), 0u) << name;
        ASSERT_GT(icon_w * icon_h, 0u) << name;
        const std::uint32_t palettes = u16(sheet, 16) * u16(sheet, 18) / 16;
        EXPECT_GE(palettes, icons) << name;
        const std::size_t picture = 8 + u32(sheet, 8);
        ASSERT_LE(picture + 12, sheet.size()) << name;
        const std::uint32_t width = 4u * u16(sheet, picture + 8), height = u16(sheet, picture + 10);  // 4-bit pixels
        EXPECT_LE(icons, (width / icon_w) * (height / icon_h)) << name;
        EXPECT_EQ(sheet.size(), picture + 12 + width * height / 2) << name;
    }
}

// The screens draw their normal text in colour 4 and what is not chosen or cannot be afforded in
// colour 5, the dim one (the Yes/No prompts' other answer, the shop's prices out of reach, the
// crafting rows that cannot be picked): in both text palettes of the window textures (the windows'
// text at row 508, sprite text at row 511) colour 5's ink is darker than colour 4's in every channel.
TEST_F(DemoDisc, TheDimTextColourIsDarkerThanTheNormalOne) {
    const Bytes window = file("MAP/FDATA/WINDOW.TIM");
    Bytes image(128 + 4096);
    std::size_t length = 0;
    ASSERT_EQ(sov_cd_unpack(window.data(), window.size(), image.data(), image.size(), &length), 0);
    // Colour c draws its ink with entry 2 + 2c of a palette.
    const auto ink = [&](int palette, int colour) {
        return u16(image, static_cast<std::size_t>(palette * 32 + (2 + 2 * colour) * 2));
    };
    for (const int palette : {0, 3}) {
        const std::uint16_t normal = ink(palette, 4), dim = ink(palette, 5);
        for (const int shift : {0, 5, 10})
            EXPECT_LT(dim >> shift & 31, normal >> shift & 31)
                << "palette " << palette << " channel " << shift / 5 << std::hex << ": " << dim << " against " << normal;
    }
}

TEST_F(DemoDisc, TheOpeningMovieHasWholeFramesAndSoundForItsFullLength) {
    const Bytes str = file("MOVIE/OPEN.STR");
    ASSERT_EQ(str.size() % 2048, 0u);
    std::uint32_t frame = 0, sound_sectors = 0, loud_sectors = 0;
    std::size_t expected_parts = 0, parts = 0;
    for (std::size_t at = 0; at < str.size(); at += 2048) {
        ASSERT_EQ(u16(str, at), 0x0160u);
        if (u16(str, at + 2) == 0x8001) {
            const std::uint16_t index = u16(str, at + 4), count = u16(str, at + 6);
            if (index == 0) {
                ASSERT_EQ(parts, expected_parts) << "frame " << frame << " was cut short";
                EXPECT_EQ(u32(str, at + 8), ++frame);
                // The frame's MDEC header: 0x3800, a quantiser scale of 1-63, version 2.
                EXPECT_EQ(u16(str, at + 32 + 2), 0x3800u);
                EXPECT_GE(u16(str, at + 32 + 4), 1u);
                EXPECT_LE(u16(str, at + 32 + 4), 63u);
                EXPECT_EQ(u16(str, at + 32 + 6), 2u);
                EXPECT_LE(u32(str, at + 12), 2016u * count);
                expected_parts = count;
                parts = 0;
            }
            ASSERT_EQ(u32(str, at + 8), frame);
            ++parts;
            continue;
        }
        ASSERT_EQ(std::memcmp(&str[at + 128], "ZEMO", 4), 0);
        EXPECT_EQ(u32(str, at + 8), frame);
        EXPECT_EQ(u32(str, at + 160), 1680u);
        SovSpuAdpcmState state{};
        std::int16_t pcm[SOV_MOVIE_AUDIO_HALF_SAMPLES];
        ASSERT_EQ(decode_spu_adpcm(&str[at + 208], 1680, &state, pcm), SOV_MOVIE_AUDIO_HALF_SAMPLES);
        int peak = 0;
        for (const std::int16_t s : pcm) peak = std::max(peak, std::abs(int(s)));
        ++sound_sectors;
        if (peak > 1000) ++loud_sectors;
    }
    EXPECT_EQ(frame, movie_test::kOpeningFrames) << "the player wants the opening movie's full length";
    EXPECT_EQ(sound_sectors, 2 * movie_test::kOpeningFrames);
    EXPECT_GT(loud_sectors, sound_sectors * 9 / 10) << "the tone is heard all through";
}

TEST_F(DemoDisc, TheSoundFilesParseAsTheDriverReadsThem) {
    Bytes defs, bank;
    ASSERT_NO_FATAL_FAILURE(sections(file("SOUND/EFFECT.SET"), defs, bank));
    EXPECT_EQ(u32(defs, 0), ZEMO_MAGIC);
    ASSERT_GE(defs.size(), ZEMO_SFX_SET_SEQUENCES);
    for (int program = 0; program < demo_sound::kEffectPrograms; ++program) {
        const std::uint16_t first = u16(defs, ZEMO_SFX_SET_PROGRAMS + 4 * program);
        const bool used = (program >= demo_sound::kFirstEffect && program < demo_sound::kFirstEffect + demo_sound::kEffectCount) ||
                          program == demo_sound::kPickupEffect || program == demo_sound::kBattleCloseEffect ||
                          program == demo_sound::kUnlockEffect || program == demo_sound::kResultsEffect;
        if (!used) {
            EXPECT_EQ(first, ZEMO_SFX_NO_SEQUENCE) << program;
            continue;
        }
        ASSERT_LT(ZEMO_SFX_SET_SEQUENCES + first, defs.size()) << program;
        EXPECT_EQ(u16(defs, ZEMO_SFX_SET_BANK_KEYS + 2 * program), 0u) << "effects use the loaded bank (slot 0)";
    }
    check_bank(bank, demo_sound::kEffectFirstSlot);

    Bytes song, song_bank;
    ASSERT_NO_FATAL_FAILURE(sections(file("SOUND/MSC_DATA.DAT"), song, song_bank));
    ASSERT_GE(song.size(), ZEMO_SONG_DESCRIPTOR_HEAD + 4);
    EXPECT_EQ(u32(song, 0), ZEMO_MAGIC);
    EXPECT_EQ(u32(song, 32), 0x3u) << "melody and bass";
    for (int c = 0; c < 2; ++c) {
        const std::size_t entry = ZEMO_SONG_DESCRIPTOR_HEAD + 2 * c;
        EXPECT_LT(entry + u16(song, entry), song.size()) << "channel " << c;
    }
    check_bank(song_bank, demo_sound::kSongFirstSlot);
    EXPECT_NE(u32(song_bank, 4), u32(bank, 4)) << "the two banks have their own keys";

    // The world map's banks and song, read as plain files.
    const Bytes map_bank = file("WM/SND/WSND01.SET"), shared_bank = file("WM/SND/WSND03.SET");
    check_bank(map_bank, demo_sound::kWorldMapFirstSlot);
    check_bank(shared_bank, demo_sound::kSharedFirstSlot);
    // No two banks share sound RAM (each one's samples end before the next one's start).
    std::vector<std::pair<std::uint32_t, std::uint32_t>> spans;
    for (const Bytes* b : std::initializer_list<const Bytes*>{&bank, &song_bank, &map_bank, &shared_bank}) spans.emplace_back(u32(*b, 16), u32(*b, 16) + u32(*b, 20));
    std::sort(spans.begin(), spans.end());
    for (std::size_t i = 1; i < spans.size(); ++i) EXPECT_LE(spans[i - 1].second, spans[i].first) << "bank " << i;
    const Bytes map_song = file("WM/SND/WSND04.SET");
    ASSERT_GE(map_song.size(), ZEMO_SONG_DESCRIPTOR_HEAD + 4);
    EXPECT_EQ(u32(map_song, 0), ZEMO_MAGIC);
    // The driver refuses a song with the playing song's id, and that id is 0 while none plays.
    EXPECT_NE(u16(map_song, 4), 0u);
    EXPECT_NE(u16(map_song, 4), u16(song, 4)) << "the title's song may still play when the map starts its own";
}

// Where the effect set is kept while its effects play (the title keeps it in the console's RAM).
std::uint8_t s_effect_definitions[0x4000];

// The title's effect set loaded as the title loads it, then the cursor's effect played.
void play_cursor_effect(void) {
    ScreenSoundSections sections{};
    if (!screen_sound_read(CD_RES_SOUND_EFFECT_SET, &sections) ||
        !screen_sound_copy_first(CD_RES_SOUND_EFFECT_SET, sections, s_effect_definitions, sizeof s_effect_definitions))
        return;
    sov_sound_register_bank(s_effect_definitions);
    sov_sound_upload_bank(sections.second, 1);
    play_sfx(demo_sound::kFirstEffect + 1, 64);
}

// The world map's banks and song, loaded and started as the world map does (into the console RAM
// image, where disc reads land).
void play_world_map_song(void) {
    std::uint8_t* load = sov_native_ram + 0x600000;
    std::uint8_t* music = sov_native_ram + 0x610000;
    for (const int bank : {5214, 5216}) {
        ASSERT_GT(cdrom_queue_read(bank, load), 0);
        cdrom_wait_queue_empty();
        sov_sound_upload_bank(load, 1);
    }
    ASSERT_GT(cdrom_queue_read(5217, music), 0);
    cdrom_wait_queue_empty();
    ASSERT_GT(sov_sound_play_song(music), 0);
    sov_sound_set_song_volume(0, 127);
}

// The songs and an effect through the sound driver over the emulated sound processor, started as
// the title (song 0 of the screens, the cursor's effect), the world map and the field (song 0 of
// the rooms, also after a visit to the world map) start them: the songs sound in every half second,
// their loop keeping them going; the effect sounds in the first half second only. The world map's
// melody is swept across the stereo field by its pan LFO.
TEST_F(DemoDisc, TheSongsLoopAndTheEffectsEnd) {
    constexpr int kRate = 44100;
    constexpr int kHalves = 12;  // past the end of the songs' first loop (4 seconds of notes)
    const struct {
        const char* name;
        void (*start)(void);
        int audible_halves;
    } cases[] = {
        {"title song", [] {
             if (screen_load_song(0, g_resident_song_buffer, sizeof g_resident_song_buffer)) screen_play_song(g_resident_song_buffer);
         }, kHalves},
        {"field song", [] { load_and_play_song(0); }, kHalves},
        {"world map song", play_world_map_song, kHalves},
        {"field song after the world map", [] {
             play_world_map_song();
             sov_sound_stop_all_songs();
             load_and_play_song(0);
         }, kHalves},
        {"cursor effect", play_cursor_effect, 1},
    };
    for (const auto& c : cases) {
        zemo_test::reset_driver();
        Ruze_SpuClearAll();
        Ruze_AudioSetVirtualClock(0);
        ASSERT_EQ(sov_native_zemo_initialize(root_.c_str()), 0);
        Ruze_AudioPause();  // the test pulls the output itself
        ASSERT_EQ(sov_native_cd_set_disc_root(root_.c_str()), 0);
        cdrom_reset();
        c.start();

        const SDL_AudioSpec spec{SDL_AUDIO_S16LE, 2, kRate};
        SDL_AudioStream* stream = SDL_CreateAudioStream(&spec, &spec);
        ASSERT_NE(stream, nullptr);
        ruze_audio_callback(nullptr, stream, kRate * 2 * kHalves, kRate * 2 * kHalves);
        std::vector<std::int16_t> pcm(std::size_t(kRate * kHalves));
        ASSERT_EQ(SDL_GetAudioStreamData(stream, pcm.data(), int(pcm.size() * 2)), int(pcm.size() * 2));
        SDL_DestroyAudioStream(stream);
        cdrom_reset();
        sov_native_zemo_shutdown();
        for (int half = 0; half < kHalves; ++half) {
            int peak = 0;
            for (int i = half * kRate / 2; i < (half + 1) * kRate / 2; ++i) peak = std::max(peak, std::abs(int(pcm[2 * std::size_t(i)])));
            if (half < c.audible_halves)
                EXPECT_GT(peak, 1000) << c.name << ", half second " << half;
            else
                EXPECT_EQ(peak, 0) << c.name << ", half second " << half;
        }
        if (c.start != play_world_map_song) continue;
        // At full depth the triangle's top samples move the melody 55 of the 256 pan places off the
        // centre, to either side: left and right then differ by more than a quarter of the peak.
        int peak = 0, most_left = 0, most_right = 0;
        for (std::size_t i = 0; i < pcm.size() / 2; ++i) {
            const int left = pcm[2 * i], right = pcm[2 * i + 1];
            peak = std::max({peak, std::abs(left), std::abs(right)});
            most_left = std::max(most_left, std::abs(left) - std::abs(right));
            most_right = std::max(most_right, std::abs(right) - std::abs(left));
        }
        EXPECT_GT(most_left * 4, peak) << "the melody is swept to the left";
        EXPECT_GT(most_right * 4, peak) << "the melody is swept to the right";
    }
    EXPECT_EQ(g_zemo_seq_master_state.song_id, 0) << "no song after the effect";
}

// The LFO waveforms lie in the resident image's own bytes: a song loaded into the resident song
// buffer, however long, leaves them as they were.
TEST_F(DemoDisc, TheLfoWaveformsSurviveASongInTheResidentSongBuffer) {
    zemo_test::reset_driver();
    ASSERT_EQ(sov_native_zemo_initialize(root_.c_str()), 0);
    std::memset(g_resident_song_buffer, 0x5A, sizeof g_resident_song_buffer);
    const auto* buffer = reinterpret_cast<const std::uint8_t*>(g_resident_song_buffer);
    for (int w = 0; w < 16; ++w) {
        const auto* wave = reinterpret_cast<const std::uint8_t*>(g_zemo_lfo_waveforms[w]);
        EXPECT_FALSE(wave >= buffer && wave < buffer + sizeof g_resident_song_buffer) << "waveform " << w;
    }
    const auto* square = zemo_fixture::kSquareLfo;
    const auto* triangle = zemo_fixture::kTriangleLfo;
    EXPECT_TRUE(std::equal(square, square + std::size(zemo_fixture::kSquareLfo), g_zemo_lfo_waveforms[0]));
    EXPECT_TRUE(std::equal(triangle, triangle + std::size(zemo_fixture::kTriangleLfo), g_zemo_lfo_waveforms[1]));
    sov_native_zemo_shutdown();
}

TEST(DemoJapanese, TextsConvertToShiftJis) {
    const struct {
        const char* utf8;
        std::string sjis;
    } cases[] = {
        {"ABC 123", "ABC 123"},
        {"\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88", "\x83\x65\x83\x58\x83\x67"},  // katakana "te su to"
        {"\xE6\x9D\x91", "\x91\xBA"},                                             // the kanji for village
        {"\xF0\x9F\x98\x80", ""},                                                  // no Shift-JIS code
        {"\xFF\xFE", ""},                                                            // not UTF-8
    };
    for (const auto& c : cases) EXPECT_EQ(demo_japanese::to_shift_jis(c.utf8), c.sjis) << c.utf8;
}

TEST(DemoJapanese, TheJapaneseWriterWritesTheWholeGameUnderTheJapaneseResidentName) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("sov-demo-disc-jp-" + std::to_string(getpid()));
    const ProcessResult run = run_process(SOV_JP_DEMO_DISC_TOOL, {root.string()});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_TRUE(std::filesystem::is_regular_file(root / "SLPS_039.58"));
    EXPECT_FALSE(std::filesystem::exists(root / "SLUS_047.29"));
    // The title and its sounds, and the game beyond it: field, rooms, world map, battle, the first
    // room's effect and cards.
    for (const char* name : {"SOUND/EFFECT.SET", "SOUND/MSC_DATA.DAT", "MOVIE/OPEN.STR", "BIN/TITLE.BIN", "BIN/FIELD.BIN",
                             "BIN/GNAME.BIN", "BIN/WSEL.BIN", "BIN/WMAP.BIN", "BIN/CARDA.BIN", "BIN/CLOAD.BIN",
                             "MAP/FDATA/FONT.PRS", "ANA/MAPINFO/MI013.IMG", "ANA/MAPINFO/MI014.IMG",
                             "ANA/BTL_OBJ/OB2572.DAT", "ANA/ETC_ETC/ETC1503.DAT", "ANA/EFFECT/BAT_EF/EF0732.STV"})
        EXPECT_TRUE(std::filesystem::is_regular_file(root / name)) << name;
    std::filesystem::remove_all(root);
}

}  // namespace
