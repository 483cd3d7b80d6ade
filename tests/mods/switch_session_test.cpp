// A recorded session pins a mod's switch change at the pad read that saw it, and its replay pins
// the recorded value without the mod.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "core/session.h"
#include "core/session_inputs.h"
#include "mods/switches.h"
#include "support/fake_video_time.h"
#include "support/test_files.h"

namespace fs = std::filesystem;

namespace {

class SwitchSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        base = fresh_test_folder("sov-switch-sessions");
        setenv("SOV_SESSION_DIR", base.c_str(), 1);
        sov_native_session_reset();
        sov_native_switch_clear_mods();
    }
    void TearDown() override {
        sov_native_session_reset();
        sov_native_switch_clear_mods();
        unsetenv("SOV_RECORD");
        // Repeated here because a failed ASSERT leaves the test before its own call to remove.
        fake_video_time::remove();
        fs::remove_all(base);
    }
    // One frame: the pads are read, then a vertical blank passes.
    static void frame() {
        std::vector<std::uint8_t> pad(sov_session_pad_bytes, 0);
        // The second port is passed as null, so one pad is sampled.
        std::uint8_t* ports[2] = {pad.data(), nullptr};
        sov_native_session_pad_sample(ports);
        Ruze_VideoVSync(0);
    }
    fs::path base;
};

TEST_F(SwitchSessionTest, RecordingHoldsAModsSwitchAndItsReplayPinsIt) {
    fake_video_time::install();
    setenv("SOV_RECORD", "1", 1);
    ASSERT_EQ(sov_native_session_record_start(nullptr), 0);
    // The folder is asked for while the recording is running; the file is read after it has
    // finished.
    const fs::path inputs = fs::path(sov_native_session_folder()) / "inputs.bin";
    frame();
    sov_native_switch_set_by_mod(SOV_SWITCH_ALWAYS_RUN, 1, "run.mod");
    EXPECT_EQ(sov_native_switch(SOV_SWITCH_ALWAYS_RUN), 0);  // seen at the next pad read
    frame();
    EXPECT_EQ(sov_native_switch(SOV_SWITCH_ALWAYS_RUN), 1);
    sov_native_switch_clear_mods();
    EXPECT_EQ(sov_native_switch(SOV_SWITCH_ALWAYS_RUN), 1);  // still held
    frame();
    EXPECT_EQ(sov_native_switch(SOV_SWITCH_ALWAYS_RUN), 0);
    // Ends the recording before inputs.bin is read back below.
    sov_native_session_finish("quit");
    fake_video_time::remove();

    const std::string bytes = slurp(inputs);
    // The length is given because the record contains zero bytes, which would otherwise cut the
    // string to "S". On and off differ in the last byte.
    const std::string on("S\x00\x01", 3);
    const std::string off("S\x00\x00", 3);
    const std::size_t at_on = bytes.find(on, 12);
    ASSERT_NE(at_on, std::string::npos);
    // Searching from at_on makes sure that the off record comes after the on record.
    EXPECT_NE(bytes.find(off, at_on), std::string::npos);

    sov_native_session_reset();
    // Runs in the child process of EXPECT_EXIT, so it reports by exit code, one for each step that
    // can fail. The three frames match the recorded ones: off, on, off.
    auto replay = [&] {
        fake_video_time::install();
        if (sov_native_session_replay_start(inputs.c_str()) != 0) std::exit(20);
        frame();
        if (sov_native_switch(SOV_SWITCH_ALWAYS_RUN) != 0) std::exit(21);
        frame();
        // Wanted stays 0 because no mod is set here, so the 1 must come from the recording.
        if (sov_native_switch(SOV_SWITCH_ALWAYS_RUN) != 1 || sov_native_switch_wanted(SOV_SWITCH_ALWAYS_RUN) != 0)
            std::exit(22);
        frame();
        if (sov_native_switch(SOV_SWITCH_ALWAYS_RUN) != 0) std::exit(23);
        std::exit(sov_native_session_replay_state() == 1 ? 0 : 24);
    };
    EXPECT_EXIT(replay(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
