/*
 * Checks which command numbers and parameters the public sound calls produce, without running any
 * driver command. A recorder sits in each of the 256 command table entries and appends its number
 * and parameters to a shared list. A test makes a public call, then compares that list and the
 * returned value. The fixture clears the list and driver state beforehand, and afterwards requires
 * that every critical section was left again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "game/audio/zemo_b_fakes.h"
#include "game/audio/zemo_test_support.h"
#include "main/audio/zemo_commands.h"

namespace {

// Holds a copy of the parameters, since the dispatch array is overwritten by the next command.
struct Ran {
    int command;
    ZemoCommandParam params[6];
};
std::vector<Ran> g_ran;

// A handler receives parameters but not its command number, so the number is a template argument
// and each table entry gets a function of its own.
template <int N>
void record(ZemoCommandParam* params) {
    Ran r{N, {}};
    for (int i = 0; i < 6; ++i) r.params[i] = params[i];
    g_ran.push_back(r);
}

// Expands to one table assignment per index in the sequence, which is how commands 0 to 255 are
// covered without a run-time loop.
template <std::size_t... N>
void install_recorders(zemo_test::FakeTables& tables, std::index_sequence<N...>) {
    (tables.command(static_cast<int>(N), record<static_cast<int>(N)>), ...);
}

std::vector<int> commands_run(void) {
    std::vector<int> out;
    for (const Ran& r : g_ran) out.push_back(r.command);
    return out;
}

class ZemoCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        zemo_test::reset_driver();
        zemo_b_fakes::reset();
        g_ran.clear();
        install_recorders(tables, std::make_index_sequence<256>{});
    }
    // Runs after each test, so an enter without its leave anywhere in the call is caught even
    // where the test does not look at it.
    void TearDown() override { EXPECT_EQ(zemo_b_fakes::calls().critical_depth, 0); }

    zemo_test::FakeTables tables;
};

TEST_F(ZemoCommandsTest, PublicFunctionsPackTheirParametersAndSendTheirCommands) {
    // Params lists just the leading parameters worth checking; an empty list checks none. When a
    // call sends several commands, the parameters are compared for the first one.
    struct Case {
        const char* name;
        std::function<void()> call;
        std::vector<int> commands;
        std::vector<std::int32_t> params;  // dispatch parameters of the first command run
    };
    // Oversized arguments show how values are cut: song volumes keep 7 bits, so 0x1FF becomes 0x7F
    // and 0x90 becomes 0x10, while master tempo and volume keep 8, so 0x1FF becomes 0xFF. CD
    // volumes pass unchanged. An unknown audio kind, 9, is handled like all kinds and sends three
    // commands.
    const std::vector<Case> cases = {
        {"stop_song", [] { zemo_stop_song(7); }, {17}, {7}},
        {"stop_all_songs", [] { zemo_stop_all_songs(); }, {240}, {}},
        {"suspend_song", [] { zemo_suspend_song(); }, {64}, {}},
        {"mute_song_channels", [] { zemo_mute_song_channels(5); }, {144}, {5}},
        {"set_song_condition", [] { zemo_set_song_condition(3); }, {146}, {3}},
        {"set_song_volume", [] { zemo_set_song_volume(5, 0x1FF); }, {192}, {5, 0x7F}},
        {"fade_song_volume", [] { zemo_fade_song_volume(5, 30, 0x90); }, {193}, {5, 30, 0x10}},
        {"fade_song_volume_from", [] { zemo_fade_song_volume_from(1, 30, 0x80, 0x85); }, {194}, {1, 30, 0, 5}},
        {"mono", [] { zemo_set_mono_output(1); }, {129}, {}},
        {"stereo", [] { zemo_set_mono_output(2); }, {128}, {}},
        {"pause songs", [] { zemo_pause_audio(ZEMO_AUDIO_SONG); }, {155}, {}},
        {"pause effects", [] { zemo_pause_audio(ZEMO_AUDIO_SFX); }, {157}, {}},
        {"pause all", [] { zemo_pause_audio(ZEMO_AUDIO_ALL); }, {155, 157, 159}, {}},
        {"pause unknown", [] { zemo_pause_audio(9); }, {155, 157, 159}, {}},
        {"resume streams", [] { zemo_resume_audio(ZEMO_AUDIO_XA); }, {158}, {}},
        {"resume all", [] { zemo_resume_audio(ZEMO_AUDIO_ALL); }, {154, 156, 158}, {}},
        {"set_cd_volume", [] { zemo_set_cd_volume(0x7FFF); }, {200}, {0x7FFF}},
        {"fade_cd_volume", [] { zemo_fade_cd_volume(4, 100); }, {201}, {4, 100}},
        {"fade_cd_volume_from", [] { zemo_fade_cd_volume_from(4, 100, 200); }, {202}, {4, 100, 200}},
        {"set_master_tempo_modifier", [] { zemo_set_master_tempo_modifier(0x1FF); }, {208}, {0xFF}},
        {"set_master_volume", [] { zemo_set_master_volume(0x140); }, {212}, {0x40}},
        {"set both", [] { zemo_set_master_tempo_modifier_and_volume(0x180); }, {208, 212}, {0x80}},
        {"fade_master_tempo_modifier", [] { zemo_fade_master_tempo_modifier(8, 0x17F); }, {209}, {8, 0x7F}},
        {"fade both", [] { zemo_fade_master_tempo_modifier_and_volume(8, 0x17F); }, {209, 213}, {8, 0x7F}},
        {"fade_master_volume_from", [] { zemo_fade_master_volume_from(10, 0x101, 0x1FE); }, {214}, {10, 1, 0xFE}},
        {"fade both from", [] { zemo_fade_master_tempo_modifier_and_volume_from(10, 0x101, 0x1FE); }, {210, 214}, {10, 1, 0xFE}},
    };
    for (const Case& c : cases) {
        g_ran.clear();
        // Cleared so that a value left by the previous case cannot pass for one this call packed.
        for (ZemoCommandParam& p : g_zemo_dispatch_params) p.value = 0;
        const int entries = zemo_b_fakes::calls().critical_entries;
        c.call();
        EXPECT_EQ(commands_run(), c.commands) << c.name;
        // Stops here if nothing ran, because the next check reads the first entry.
        ASSERT_FALSE(g_ran.empty()) << c.name;
        for (std::size_t i = 0; i < c.params.size(); ++i) EXPECT_EQ(g_ran[0].params[i].value, c.params[i]) << c.name << " " << i;
        // Compared as at least one more, since a call that sends several commands may enter a
        // critical section more than once.
        EXPECT_GE(zemo_b_fakes::calls().critical_entries, entries + 1) << c.name;
    }
}

TEST_F(ZemoCommandsTest, SongCommandsCheckTheDataAndPackTheSong) {
    const std::vector<std::uint8_t> song = zemo_test::SongBuilder(0x21).channel(0, {0xA0}).build();
    std::vector<std::uint8_t> broken = song;
    broken[0] = 'X';
    // Bad magic and null are both refused before a command is sent, hence the empty list below.
    EXPECT_EQ(zemo_play_song(broken.data()), -1);
    EXPECT_EQ(zemo_play_song(nullptr), -1);
    EXPECT_TRUE(g_ran.empty());

    // A successful start returns the song's own id, which is also packed as the third parameter
    // next to the pointer to the song data.
    EXPECT_EQ(zemo_start_song_channels(song.data(), 0), 0x21);
    ASSERT_EQ(commands_run(), std::vector<int>{20});
    EXPECT_EQ(g_ran[0].params[0].data, song.data());
    EXPECT_EQ(g_ran[0].params[2].value, 0x21);
    EXPECT_EQ(g_ran[0].params[3].value, -1);  // mask 0: every channel
    g_ran.clear();
    // Mask 6 names channels 1 and 2; bit 0 is added to it, giving 7.
    zemo_start_song_channels(song.data(), 6);
    EXPECT_EQ(g_ran[0].params[3].value, 7);  // channel 0 always starts
    g_ran.clear();
    zemo_play_song_with_ticks(song.data(), 3);
    EXPECT_EQ(g_ran[0].params[4].value, 3);
}

TEST_F(ZemoCommandsTest, TheSongAlreadyPlayingIsNotRestarted) {
    const std::vector<std::uint8_t> song = zemo_test::SongBuilder(0x21).channel(0, {0xA0}).build();
    // With the same id as primary and no secondary song, the call returns 0, which tells it apart
    // from a refusal (-1) and from a start (the song's id).
    g_zemo_seq_master_state.song_id = 0x21;
    EXPECT_EQ(zemo_play_song(song.data()), 0);
    EXPECT_TRUE(g_ran.empty());
    ZemoSongState secondary{};
    secondary.song_id = 0x30;
    g_zemo_seq_channel1 = &secondary;
    EXPECT_EQ(zemo_play_song(song.data()), 0x21);  // a different secondary: it starts again
    EXPECT_EQ(commands_run(), std::vector<int>{16});
}

// The SPU library's own reverb type (its switch sets the work-area clear bit 0x100 with the type).
TEST_F(ZemoCommandsTest, ADifferentReverbTypeIsSwitchedWithTheWorkAreaClear) {
    g_zemo_host.reverb_mode_type = 4;
    const std::vector<std::uint8_t> same = zemo_test::SongBuilder(1).reverb_type(4).channel(0, {0xA0}).build();
    const std::vector<std::uint8_t> other = zemo_test::SongBuilder(2).reverb_type(3).channel(0, {0xA0}).build();
    zemo_play_song(same.data());
    EXPECT_EQ(g_zemo_host.reverb_mode_type, 4u) << "the same type is not switched again";
    // Going from type 4 to type 3 must leave 0x103, the new type with the clear bit. The equal
    // type before it stayed at plain 4.
    zemo_play_song(other.data());
    EXPECT_EQ(g_zemo_host.reverb_mode_type, 3u | 0x100u);
}

TEST_F(ZemoCommandsTest, SwitchSongSetsTheNewSongsVolume) {
    const std::vector<std::uint8_t> song = zemo_test::SongBuilder(0x44).channel(0, {0xA0}).build();
    EXPECT_EQ(zemo_switch_song(song.data(), 0x1E0), 0x44);
    // The volume command must come second: handle 0 means whichever song is primary, so sent
    // earlier it would reach the old song.
    ASSERT_EQ(commands_run(), (std::vector<int>{25, 192}));
    EXPECT_EQ(g_ran[1].params[0].value, 0);     // handle 0: the new primary
    EXPECT_EQ(g_ran[1].params[1].value, 0x60);  // the volume, 7 bits
}

TEST_F(ZemoCommandsTest, EmptyTableEntriesRunNothing) {
    // A table without handlers takes the place of the fixture's recorders. The calls must cope
    // with a missing handler and still return 0.
    zemo_test::FakeTables empty;
    EXPECT_EQ(zemo_set_song_condition(1), 0);
    EXPECT_EQ(zemo_pause_audio(ZEMO_AUDIO_ALL), 0);
    EXPECT_TRUE(g_ran.empty());
}

TEST_F(ZemoCommandsTest, SizedSongStartRefusesOffsetsOutsideTheBlock) {
    zemo_test::SongBuilder builder(0x52);
    // Two channels make two 16-bit offsets right after the 64-byte header, at 64 and 66, so the
    // table ends at 68. A size of 40 cuts the header and 65 cuts the table.
    builder.channel(0, {0xA0}).channel(3, {0xA0}).key_map_area(std::vector<std::uint8_t>(40, 0)).note_table({{}});
    const std::vector<std::uint8_t> song = builder.build();
    const auto size = static_cast<std::uint32_t>(song.size());
    // Returns a copy of the song with one little-endian field overwritten, so each case differs
    // from the valid block in that field alone.
    auto with = [&](std::size_t at, std::uint32_t value, int bytes) {
        std::vector<std::uint8_t> v = song;
        for (int i = 0; i < bytes; ++i) v[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
        return v;
    };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> data;
        std::uint32_t size;
        std::int32_t result;
    };
    // Offsets count from their own field. At 66, size - 66 lands just past the block and is
    // refused, while size - 67 lands on its last byte and is accepted. At 48, -60 lands 12 bytes
    // before the block. A zero note table offset means there is none, so nothing is refused.
    const std::vector<Case> cases = {
        {"whole block", song, size, 0x52},
        {"header cut", song, 40, -1},
        {"offsets cut", song, 65, -1},
        {"channel past the end", with(66, size - 66, 2), size, -1},
        {"channel at the last byte", with(66, size - 67, 2), size, 0x52},
        {"key map past the end", with(48, size - 48, 4), size, -1},
        {"key map before the block", with(48, static_cast<std::uint32_t>(-60), 4), size, -1},
        {"note table past the end", with(52, 0x10000, 4), size, -1},
        {"no note table", with(52, 0, 4), size, 0x52},
    };
    for (const Case& c : cases) {
        g_ran.clear();
        // If the primary already had id 0x52, the start would return 0 instead of the id, so it is
        // cleared before each case.
        g_zemo_seq_master_state.song_id = 0;
        EXPECT_EQ(zemo_play_song_sized(c.data.data(), c.size), c.result) << c.name;
        // A refusal must come before any command is sent, so the song already playing is left
        // alone.
        EXPECT_EQ(g_ran.size(), c.result == -1 ? 0u : 1u) << c.name;
    }
    EXPECT_EQ(zemo_play_song_sized(nullptr, 100), -1);
}

// Mono puts one reduced level in all four entries, 127 giving 45. Stereo puts the volume itself in
// entries 0 and 2 and zero in 1 and 3, so the channels do not mix.
TEST_F(ZemoCommandsTest, CdMixFoldsBothChannelsInMono) {
    g_zemo_driver_flags.output_mode = ZEMO_OUTPUT_MONO;
    zemo_set_cd_mix(127);
    EXPECT_EQ(std::vector<int>(g_zemo_cdmix, g_zemo_cdmix + 4), (std::vector<int>{45, 45, 45, 45}));
    g_zemo_driver_flags.output_mode = ZEMO_OUTPUT_STEREO;
    zemo_set_cd_mix(100);
    EXPECT_EQ(std::vector<int>(g_zemo_cdmix, g_zemo_cdmix + 4), (std::vector<int>{100, 0, 100, 0}));
}

}  // namespace
