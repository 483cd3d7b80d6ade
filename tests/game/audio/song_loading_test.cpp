/*
 * Loads songs through the real load_and_play_song from a temporary folder that serves as the disc,
 * while the sound driver is replaced by logging fakes. A test builds a song file in memory,
 * load_song_2 writes it to the folder and runs the loader, and the test then compares the fakes'
 * log, the printed text and two globals, g_music_sequence and g_current_song_handle. SetUp fills
 * those globals with marker values, so an untouched marker proves that the loader left them alone.
 * The boundary observer is shared as well, so TearDown removes it whichever test installed it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cd/cd_disc.h"
#include "cd/cd_disc_root.h"
#include "core/boundary.h"
#include "core/ps1_memory.h"
#include "game/audio/song_file_builder.h"
#include "game/audio/sound_driver_fakes.h"
#include "main/audio/sound_calls.h"
#include "main/audio/sound_host.h"
#include "main/audio/zemo_formats.h"
#include "support/test_files.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using sound_fakes::call;

// The numbers follow the song number: song 0 is 147 and song 2 is 149. Only song 2 is ever written
// to the folder, which leaves song 0 as the mapped but absent file.
const SovNativeCdResourcePath kSongRows[] = {{147, "SOUND/SONG000.DAT", 0}, {149, "SOUND/SONG002.DAT", 0}};
// Offset in sov_native_ram at which the loaded file is expected; the bank address in the upload
// call is worked out from it.
constexpr std::size_t kWorkArea = 0x600000;
// The faked driver's answer to a play request. It differs from the -7 marker, so finding it in
// g_current_song_handle shows that the answer was stored. The log shows it in decimal, as 49.
constexpr std::int32_t kHandle = 0x31;

std::intptr_t at(const void* pointer) { return reinterpret_cast<std::intptr_t>(pointer); }

int g_file_reads = 0;
// Counts file events only; other boundaries are ignored, so the count stays at zero unless a file
// is touched.
void count_reads(std::int32_t boundary, std::int32_t, std::int32_t, std::int32_t) {
    if (boundary == SOV_BOUNDARY_FILES) ++g_file_reads;
}

class SongLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fresh_test_folder("sov-song");
        ASSERT_EQ(sov_native_cd_set_disc_root(root_.c_str()), 0);
        sov_native_cd_use_resource_table(kSongRows, std::size(kSongRows));
        cdrom_reset();
        // 0xEE marks bytes the loader has not written, both for a refused file and just past the
        // end of a copied sequence.
        std::memset(g_music_sequence, 0xEE, sizeof g_music_sequence);
        g_current_song_handle = -7;
    }
    void TearDown() override {
        sound_fakes::stop();
        cdrom_reset();
        // Drops the test's rows so that later tests in the same process do not resolve files
        // through them.
        sov_native_cd_use_resource_table(nullptr, 0);
        std::filesystem::remove_all(root_);
    }
    void write_song(const Bytes& file) {
        std::filesystem::create_directories(root_ / "SOUND");
        // Truncation matters because one test writes several files of different sizes to this
        // path; a longer earlier file would otherwise leave its tail behind.
        std::ofstream out(root_ / "SOUND/SONG002.DAT", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    }
    // Song 2, with the driver answering kHandle; what reached the driver, and standard error.
    std::string load_song_2(const Bytes& file) {
        write_song(file);
        // Starting the fakes also empties the log, so after each load it holds that load's calls
        // alone. Stopping them later keeps the log for the caller to read.
        sound_fakes::start(kHandle);
        ::testing::internal::CaptureStderr();
        load_and_play_song(2);
        const std::string err = ::testing::internal::GetCapturedStderr();
        sound_fakes::stop();
        return err;
    }
    std::filesystem::path root_;
};

TEST_F(SongLoadingTest, CopiesTheSequenceUploadsTheBankAndPlaysAtFullVolume) {
    const Bytes sequence = song_test::one_note_sequence(9, 120);
    const Bytes file = song_test::make_song_file(sequence, song_test::square_wave_bank(0x10009, 0x11000));
    EXPECT_EQ(load_song_2(file), "");

    // The upload must point into the loaded file itself: the work area, 16 bytes up to the
    // sequence, then the sequence's own length.
    const std::uint8_t* bank = sov_native_ram + kWorkArea + 16 + sequence.size();
    const auto size = static_cast<std::intptr_t>(sequence.size());
    const std::vector<std::string> expected = {
        call("event", {21, 1, 0}),        call("zemo_upload_bank_blocking", {at(bank), 1}),
        call("event", {2, 0, 0}),         call("zemo_play_song_sized", {at(g_music_sequence), size}),
        call("event", {7, kHandle, 127}), call("zemo_set_song_volume", {kHandle, 127})};
    EXPECT_EQ(sound_fakes::log, expected);
    EXPECT_EQ(std::memcmp(g_music_sequence, sequence.data(), sequence.size()), 0);
    // The byte after the sequence keeps its marker, so the copy stopped at exactly the sequence's
    // length.
    EXPECT_EQ(g_music_sequence[sequence.size()], 0xEE);
    EXPECT_EQ(g_current_song_handle, kHandle);
}

TEST_F(SongLoadingTest, SequencesUpToTheSongBufferPlayAndEmptyOnesAreLeftToTheDriver) {
    const Bytes bank = song_test::square_wave_bank(1, 0x11000, 1);
    // The largest length that fits and zero. With zero bytes both section offsets are 16, and the
    // play call still goes out with length 0.
    for (const std::size_t bytes : {std::size_t(SOV_MUSIC_SEQUENCE_BYTES), std::size_t(0)}) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(load_song_2(song_test::make_song_file(Bytes(bytes, 0x5C), bank)), "");
        ASSERT_EQ(sound_fakes::log.size(), 6u);
        // Entry 3 is the play call: the upload's event and call come first, then the play event.
        EXPECT_EQ(sound_fakes::log[3], call("zemo_play_song_sized", {at(g_music_sequence), std::intptr_t(bytes)}));
    }
}

// Overwrites four existing bytes without growing the file, so `at + 4` must not exceed its size.
void put32(Bytes& file, std::size_t at, std::uint32_t value) { std::memcpy(file.data() + at, &value, 4); }

TEST_F(SongLoadingTest, BadContainersPrintALineAndPlayNothing) {
    const Bytes sequence = song_test::one_note_sequence(9, 120);
    const Bytes good = song_test::make_song_file(sequence, song_test::square_wave_bank(1, 0x11000));
    const auto bank_at = static_cast<std::uint32_t>(16 + sequence.size());
    const auto bytes = static_cast<std::uint32_t>(good.size());
    struct Case {
        const char* what;
        Bytes file;
    };
    // Each case starts from a fresh copy of the good file with one field changed, so a refusal can
    // only come from that field. Offset 4 holds the sequence's position and offset 8 the bank's.
    auto with = [&](std::size_t at, std::uint32_t value) {
        Bytes file = good;
        put32(file, at, value);
        return file;
    };
    // The large values also probe 32-bit arithmetic. For example, 0x40000000 records times any
    // record size divisible by 4 is a multiple of 2^32, which a 32-bit product would turn into 0.
    const Case cases[] = {
        {"no section table", Bytes(good.begin(), good.begin() + 8)},
        {"bank offset past the bytes read", with(8, bytes + 1)},
        {"sequence offset past the bytes read", with(4, 0xFFFFFFF0u)},
        {"sequence after the bank", with(4, bank_at + 4)},
        {"sequence larger than the song buffer",
         song_test::make_song_file(Bytes(SOV_MUSIC_SEQUENCE_BYTES + 1, 0), song_test::square_wave_bank(1, 0x11000))},
        {"bank header cut short", Bytes(good.begin(), good.begin() + bank_at + 40)},
        {"bank samples past the bytes read", with(bank_at + offsetof(ZemoBankHeader, sample_size), 0x100000)},
        {"bank records past the bytes read", with(bank_at + offsetof(ZemoBankHeader, articulation_count), 0x40000000)},
    };
    // The markers are not restored between cases, so a case that alters the buffer or the handle
    // makes the following ones fail too.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string err = load_song_2(c.file);
        // Searching backwards from position 0 can only match at the start, so this tests for the
        // prefix.
        EXPECT_EQ(err.rfind("[sov-native] Song 2: ", 0), 0u) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
        EXPECT_TRUE(sound_fakes::log.empty());
        EXPECT_EQ(g_music_sequence[0], 0xEE);
        EXPECT_EQ(g_current_song_handle, -7);
    }
}

TEST_F(SongLoadingTest, NoSongAndMissingFilesReadOrPlayNothing) {
    g_file_reads = 0;
    sov_native_boundary_set_observer(count_reads);
    load_and_play_song(255);
    // The observer is removed before the check, and the fakes install their own for the second
    // half.
    sov_native_boundary_set_observer(nullptr);
    EXPECT_EQ(g_file_reads, 0);

    sound_fakes::start(kHandle);
    load_and_play_song(0);  // mapped, but not on the disc
    EXPECT_TRUE(sound_fakes::log.empty());
    EXPECT_EQ(g_current_song_handle, -7);
}

TEST_F(SongLoadingTest, FadeOutTakesFiveSecondsOfFadeTicks) {
    g_current_song_handle = kHandle;
    sound_fakes::start(0);
    fade_out_current_song();
    // 300 ticks over five seconds means 60 ticks a second. The event carries only the handle and
    // the target volume, while the driver call also gets the length.
    EXPECT_EQ(sound_fakes::log, (std::vector<std::string>{call("event", {8, kHandle, 0}),
                                                          call("zemo_fade_song_volume", {kHandle, 300, 0})}));
}

}  // namespace
