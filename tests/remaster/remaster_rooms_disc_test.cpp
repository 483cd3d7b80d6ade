// The replacement hook on the disc layer's own read path: scene files reach the revised text and
// sound files the edition's effects.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "cd/cd_disc.h"
#include "cd/cd_disc_root.h"
#include "cd/cd_stream.h"
#include "cd/cd_test_compressor.h"
#include "core/ps1_memory.h"
#include "remaster/remaster_effects_internal.h"
#include "remaster/remaster_internal.h"
#include "remaster/revised_text_fixtures.h"
#include "remaster/scene_strings_fixtures.h"
#include "support/test_files.h"

namespace {

using remaster_test::Bytes;
using remaster_test::game_string;

// Gives the disc layer two resource numbers to read: 600 for a scene file and 601 for a sound
// file.
const SovNativeCdResourcePath kTable[] = {
    {600, "ANA/MAPINFO/TEST.IMG", 0},
    {601, "SND_HERO/EFFECT01.DAT", 0},
};

class RoomsDiscTest : public remaster_test::RevisedTextTest {
protected:
    void SetUp() override {
        RevisedTextTest::SetUp();
        sov_native_remaster_set_text(SOV_REMASTER_TEXT_ENGLISH);
        root_ = fresh_test_folder("sov-remaster-rooms");
        ASSERT_EQ(sov_native_cd_set_disc_root(root_.c_str()), 0);
        cdrom_reset();
        sov_native_cd_use_resource_table(kTable, sizeof kTable / sizeof kTable[0]);
        // From here on reads pass through the replacement hook, so the disc root and the table are
        // set up before it.
        sov_native_cd_set_replacement(sov_remaster_replace_map);
    }
    void TearDown() override {
        // The hook and the table are global to the disc layer and would otherwise reach into later
        // tests.
        sov_native_cd_set_replacement(nullptr);
        sov_native_cd_use_resource_table(nullptr, 0);
        sov_effects::reset();
        RevisedTextTest::TearDown();
    }
    void write(const std::string& relative, const Bytes& bytes) {
        const std::filesystem::path path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        // The disc layer unpacks what it reads, so files have to be stored packed. That is why the
        // four-byte effect file below still reads as 4.
        const Bytes packed = cd_test::compress(bytes);
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before anything reads it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(packed.data()),
                                                    std::streamsize(packed.size()));
    }
    std::filesystem::path root_;
};

TEST_F(RoomsDiscTest, SceneFilesAreRewrittenAndEffectFilesNoted) {
    edition(SOV_REMASTER_TEXT_ENGLISH, {{"test", {{"0", "Edition line"}}}});
    write("ANA/MAPINFO/TEST.IMG", remaster_test::scene_file(remaster_test::strings_section({game_string("Disc")})));
    write("SND_HERO/EFFECT01.DAT", Bytes{1, 2, 3, 4});
    // The address in the console's memory where the read places the file and the hook rewrites it.
    auto* destination = static_cast<std::uint8_t*>(sov_native_fixed_address(0x80100000));

    ::testing::internal::CaptureStderr();
    const std::int32_t size = cdrom_stream(600, destination);
    ::testing::internal::GetCapturedStderr();
    // The strings section at 48: one offset, then the edition's line in place of the disc's.
    const Bytes disc = remaster_test::scene_file(remaster_test::strings_section({game_string("Disc")}));
    // The edition's line is longer than "Disc", so the returned size has to grow with the
    // rewritten text.
    EXPECT_GT(size, std::int32_t(disc.size()));
    // The single offset takes two bytes, so the text starts at 48 + 2 = 50. Thirteen bytes are the
    // twelve characters and the closing 0.
    EXPECT_EQ(std::memcmp(destination + 50, "Edition line", 13), 0);

    // Cleared first, so that the 1 below can only come from reading the sound file.
    sov_effects::state().set.store(0);
    EXPECT_EQ(cdrom_stream(601, destination), 4);
    EXPECT_EQ(sov_effects::state().set.load(), 1);
}

}  // namespace
