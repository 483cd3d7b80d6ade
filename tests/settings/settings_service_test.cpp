// The settings service against fake display, widescreen and audio neighbours (they win at link
// time), the real mod option table and the real pad layer.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "input/control_bindings.h"
#include "libpad.h"
#include "mods/mod_options.h"
#include "ruze/pads.h"
#include "remaster/remaster.h"
#include "settings/settings_menu.h"
#include "settings/settings_service.h"
#include "support/sdl_input.h"
#include "support/test_files.h"
#include "support/user_file_faults.h"

namespace fs = std::filesystem;
using namespace sov::settings;

namespace {

struct FakeHost {
    int filter = 0;
    int resolution = 0;
    bool fullscreen = false;
    bool pending = false;
    int widescreen = 0;
    std::vector<std::string> calls;
};
FakeHost g_host;

}  // namespace

void sov_native_audio_set(int volume, bool muted) {
    g_host.calls.push_back("audio " + std::to_string(volume) + (muted ? " muted" : ""));
}
void sov_native_audio_apply_categories(void) { g_host.calls.push_back("categories"); }
void sov_native_display_set(int filter, int resolution, bool fullscreen) {
    g_host.calls.push_back("display " + std::to_string(filter) + " " + std::to_string(resolution) +
                           (fullscreen ? " fullscreen" : ""));
    g_host.filter = filter;
    g_host.resolution = resolution;
    g_host.fullscreen = fullscreen;
}
int sov_native_display_filter(void) { return g_host.filter; }
int sov_native_display_resolution(void) { return g_host.resolution; }
bool sov_native_display_fullscreen(void) { return g_host.fullscreen; }
bool sov_native_display_pending(void) { return g_host.pending; }
int sov_native_widescreen_set_enabled(int enabled) {
    g_host.calls.push_back("widescreen " + std::to_string(enabled));
    return g_host.widescreen = enabled != 0;
}
int sov_native_widescreen_enabled(void) { return g_host.widescreen; }

namespace {

class SettingsServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_host = FakeHost{};
        sov_native_mod_options_reset();
        folder = fresh_test_folder("sov-settings");
        path = folder / "preferences.ini";
    }
    void TearDown() override { fs::remove_all(folder); }
    void write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    // Updates until a changed value has settled and is written.
    void settle() {
        for (int i = 0; i < SettingsService::settle_updates; ++i) service.update();
    }
    fs::path folder;
    fs::path path;
    SettingsService service;
};

TEST_F(SettingsServiceTest, EnableLoadsOnceAndPushesTheStoredValues) {
    write("master_volume=40\nmute=1\nfilter=2\nresolution=1\nfullscreen=1\nwidescreen=1\nhd_menu=0\n"
          "arranged_music=1\ntext_language=3\nmod_option:m:speed=fast\n");
    service.enable(path.string().c_str());
    ASSERT_TRUE(service.enabled());
    EXPECT_EQ(g_host.calls,
              (std::vector<std::string>{"audio 40 muted", "categories", "display 2 1 fullscreen", "widescreen 1"}));
    EXPECT_EQ(sov_native_remaster_switch(13), 0);
    EXPECT_EQ(sov_native_remaster_switch(10), 1);
    EXPECT_EQ(sov_native_remaster_switch(12), 1);
    EXPECT_EQ(sov_native_remaster_text_language(), 3);
    EXPECT_EQ(service.values().controls, default_bindings());

    // The stored choice waits for its option.
    const int o = sov_native_mod_options_add("m", "M", "speed", "Speed", "", 0);
    sov_native_mod_options_add_choice(o, "slow", "Slow", "");
    sov_native_mod_options_add_choice(o, "fast", "Fast", "");
    EXPECT_EQ(sov_native_mod_options_chosen(o), 1);

    write("master_volume=10\n");
    g_host.calls.clear();
    service.enable(path.string().c_str());
    EXPECT_TRUE(g_host.calls.empty());
    EXPECT_EQ(service.values().audio.master.volume, 40);
}

TEST_F(SettingsServiceTest, NothingIsWrittenUntilAValueDiffers) {
    service.enable(path.string().c_str());
    for (int frame = 0; frame < 3; ++frame) service.update();
    service.flush();
    EXPECT_FALSE(fs::exists(path));

    // A registered option is a value the file does not hold yet.
    const int o = sov_native_mod_options_add("m", "M", "speed", "Speed", "", 1);
    sov_native_mod_options_add_choice(o, "slow", "Slow", "");
    sov_native_mod_options_add_choice(o, "fast", "Fast", "");
    settle();
    EXPECT_NE(slurp(path).find("\nmod_option:m:speed=fast\n"), std::string::npos);

    g_host.widescreen = 1;
    sov_native_remaster_set_switch(17, 0);
    settle();
    const std::string text = slurp(path);
    EXPECT_NE(text.find("\nwidescreen=1\n"), std::string::npos);
    EXPECT_NE(text.find("\nhd_shop=0\n"), std::string::npos);
    EXPECT_TRUE(service.store().error().empty());
}

TEST_F(SettingsServiceTest, PendingDisplayChangeIsSavedOnceInEffect) {
    write("filter=1\n");
    service.enable(path.string().c_str());
    const std::string before = slurp(path);
    sov_native_display_set(3, 2, true);
    g_host.pending = true;
    service.update();
    service.flush();
    EXPECT_EQ(slurp(path), before);
    EXPECT_EQ(service.persistence_snapshot().display.filter, 1);

    g_host.pending = false;
    settle();
    const std::string text = slurp(path);
    EXPECT_NE(text.find("\nfilter=3\nresolution=2\nfullscreen=1\n"), std::string::npos) << text;
    EXPECT_EQ(service.values().display.resolution, 2);
}

TEST_F(SettingsServiceTest, AbsentModsKeepTheirChoices) {
    write("mod_option:gone:colour=red\n");
    service.enable(path.string().c_str());
    const int o = sov_native_mod_options_add("here", "Here", "size", "Size", "", 0);
    sov_native_mod_options_add_choice(o, "small", "Small", "");
    sov_native_mod_options_add_choice(o, "large", "Large", "");
    for (int round = 0; round < 3; ++round) {
        sov_native_mod_options_choose(o, round % 2);
        settle();
        const std::string text = slurp(path);
        EXPECT_NE(text.find("\nmod_option:gone:colour=red\n"), std::string::npos);
        EXPECT_NE(text.find(round % 2 ? "\nmod_option:here:size=large\n" : "\nmod_option:here:size=small\n"),
                  std::string::npos);
    }
}

TEST_F(SettingsServiceTest, BindingsFromTheFileReachThePadLayer) {
    EXPECT_EQ(sov_native_menu_settings_path(), nullptr);
    write("key1_6=69\n");  // Cross on F12
    sov_native_menu_enable(path.string().c_str());
    EXPECT_EQ(std::string(sov_native_menu_settings_path()), path.string());
    EXPECT_EQ(sov_native_controls_key(0, 6), SDL_SCANCODE_F12);

    sdl_test_init();
    sdl_test_add_keyboard();
    sdl_test_release_keys();
    Ruze_PadsReset();
    PadInit(0);
    sov_native_input_start();
    sdl_test_key(SDL_SCANCODE_F12, true);
    Ruze_PadsPoll();
    std::uint8_t frame[ruze_pad_frame_bytes] = {};
    Ruze_PadsGet(0, frame, sizeof frame);
    EXPECT_EQ(frame[3], 0xFF & ~(1u << 6));  // active low: only Cross
    sdl_test_release_keys();
}

// F4 with a place the file cannot be written to: the display change is pending for a few frames,
// comes into force, and goes back to pending now and then while the window settles. However long
// that goes on, the failed save is tried once and reported once, until the menu closes.
TEST_F(SettingsServiceTest, OneFailedSaveIsReportedOnceWhileTheDisplaySettles) {
    write("filter=1\n");
    user_file_faults::Failing fault(user_file_faults::Step::Rename);
    service.enable(path.string().c_str());
    const std::string before = slurp(path);
    sov_native_display_set(1, 0, true);
    LogCapture log;
    for (int frame = 0; frame < 600; ++frame) {
        g_host.pending = frame < 3 || frame % 50 == 0;
        service.update();
    }
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(service.store().error(), "Preferences could not be saved. Changes still work this session.");
    EXPECT_EQ(slurp(path), before);
    service.flush();
    EXPECT_EQ(log.lines.size(), 2u);
}

// A value that changes on every frame (the volume slider dragged from one end to the other) is
// not written frame by frame: once, when it has stopped changing, or at once when the menu closes.
TEST_F(SettingsServiceTest, AValueThatChangesEveryFrameIsWrittenOnceItSettles) {
    service.enable(path.string().c_str());
    user_file_faults::Failing counting(user_file_faults::Step::None);
    for (int volume = 100; volume >= 0; --volume) {
        service.values().audio.master.volume = volume;
        service.update();
    }
    EXPECT_EQ(counting.creations(), 0);
    for (int frame = 1; frame < SettingsService::settle_updates; ++frame) service.update();
    EXPECT_EQ(counting.creations(), 1);
    EXPECT_NE(slurp(path).find("\nmaster_volume=0\n"), std::string::npos);
    settle();
    EXPECT_EQ(counting.creations(), 1);

    for (int volume = 1; volume <= 60; ++volume) {
        service.values().audio.master.volume = volume;
        service.update();
    }
    service.flush();
    EXPECT_EQ(counting.creations(), 2);
    EXPECT_NE(slurp(path).find("\nmaster_volume=60\n"), std::string::npos);
}

// A stop of the program that passes neither the menu nor its shut-down saves the change that is
// still settling, as it was when `update` saw it; after a flush it has nothing left to save, and
// it never reads the modules again (by then they may be gone).
TEST_F(SettingsServiceTest, AStopSavesTheChangeStillSettling) {
    service.enable(path.string().c_str());
    service.save_settling();
    EXPECT_FALSE(fs::exists(path));

    service.values().audio.master.volume = 25;
    g_host.filter = 3;
    service.update();
    EXPECT_FALSE(fs::exists(path)) << "not settled yet";
    g_host.filter = 0;  // the display module shut down
    service.save_settling();
    std::string text = slurp(path);
    EXPECT_NE(text.find("\nfilter=3\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nmaster_volume=25\n"), std::string::npos);

    service.values().audio.master.volume = 26;
    service.update();
    service.flush();
    service.values().audio.master.volume = 27;
    service.save_settling();
    text = slurp(path);
    EXPECT_NE(text.find("\nfilter=0\n"), std::string::npos);
    EXPECT_NE(text.find("\nmaster_volume=26\n"), std::string::npos);

    // Back to what the file holds before it settled: nothing waits.
    service.values().audio.master.volume = 28;
    service.update();
    service.values().audio.master.volume = 26;
    service.update();
    service.values().audio.master.volume = 29;
    service.save_settling();
    EXPECT_NE(slurp(path).find("\nmaster_volume=26\n"), std::string::npos);
}

}  // namespace
