// The game backend's forwarding where it decides something itself: which remaster switches are
// offered, mod option views, the seed text and binding names.
#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "gpu/hd_renderer.h"
#include "mods/mod_options.h"
#include "mods/mod_seed.h"
#include "remaster/remaster.h"
#include "settings/settings_service.h"
#include "ui/menu_backend.h"

namespace {

using sov::settings::GameBackend;

// These callbacks do nothing and exist to be non-null: the test below varies which provider slots
// are filled, not what gets drawn.
int create(void*, int, int, int, int) { return 0; }
int upload(void*, int, int, int, int, int, int, const void*) { return 0; }
void mipmaps(void*, int) {}
void release(void*, int) {}
int quad(void*, const std::int16_t*, const std::uint16_t*, std::uint32_t, int, std::uint16_t, std::uint16_t) { return 0; }

// Switches 2, 7, 15 and 17 are refused without a mipmaps callback, while 1 is offered without one.
TEST(GameBackend, RemasterSwitchesOfferedFollowWhatTheRendererCanDo) {
    GameBackend backend;
    // HD backgrounds work, but without mipmaps the HD interface art does not.
    const SovHdRendererProvider no_mipmaps{create, upload, nullptr, release, quad, nullptr};
    sov_hd_use_renderer_provider(&no_mipmaps);
    sov_native_remaster_set_text_supported(0);
    EXPECT_TRUE(backend.remaster_switch_available(1));
    for (int which : {2, 7, 15, 17}) EXPECT_FALSE(backend.remaster_switch_available(which)) << which;
    // 18 and -1 lie outside 0 to 17, the switches a Remaster restore sets, yet the backend answers
    // true for them too.
    for (int which : {0, 9, 10, 11, 13, 14, 18, -1}) EXPECT_TRUE(backend.remaster_switch_available(which)) << which;
    EXPECT_FALSE(backend.remaster_switch_available(12));

    const SovHdRendererProvider full{create, upload, mipmaps, release, quad, nullptr};
    sov_hd_use_renderer_provider(&full);
    sov_native_remaster_set_text_supported(1);
    // Provider and text flag have both changed since the first round, so a failure for 12 here can
    // come from either one.
    for (int which : {2, 12, 15}) EXPECT_TRUE(backend.remaster_switch_available(which)) << which;
    // The provider is held outside the backend, so leaving it in place would carry this test's
    // callbacks into later tests.
    sov_hd_use_renderer_provider(nullptr);
}

TEST(GameBackend, ModOptionShowsTheRunningGamesChoiceOnlyWhenItKeepsOne) {
    sov_native_mod_options_reset();
    const int index = sov_native_mod_options_add("tiny", "Tiny Mod", "pace", "Pace", nullptr, 0);
    sov_native_mod_options_add_choice(index, "slow", "Slow", "Half speed");
    sov_native_mod_options_add_choice(index, "fast", "Fast", nullptr);
    sov_native_mod_options_set_per_game(index);

    GameBackend backend;
    ASSERT_EQ(backend.mod_option_count(), 1);
    // Nothing has been chosen yet, so the first choice added is the current one. The null
    // description reads back as an empty string, and game_choice stays empty until the game sets
    // one.
    sov::settings::ModOptionView view = backend.mod_option(index);
    EXPECT_EQ(view.mod, "tiny");
    EXPECT_EQ(view.mod_name, "Tiny Mod");
    EXPECT_EQ(view.description, "");
    EXPECT_EQ(view.choice, "Slow");
    EXPECT_EQ(view.choice_description, "Half speed");
    EXPECT_EQ(view.choices, 2);
    EXPECT_TRUE(view.per_game);
    EXPECT_EQ(view.game_choice, "");

    // The running game's choice and the option's own choice are set by separate calls. Both end on
    // Fast, whose null description replaces "Half speed" with an empty string.
    sov_native_mod_options_set_game_choice(index, 1);
    backend.choose_mod_option(index, 1);
    view = backend.mod_option(index);
    EXPECT_EQ(view.game_choice, "Fast");
    EXPECT_EQ(view.choice_description, "");
    sov_native_mod_options_reset();
}

TEST(GameBackend, SeedTextOnlyWhenAModWantsOneAndTheGameHasIt) {
    GameBackend backend;
    sov_native_mod_seed_reset();
    // A marker value shows that a false return leaves the caller's string untouched.
    std::string seed = "left alone";
    sov_native_mod_seed_set_current(7);
    EXPECT_FALSE(backend.game_seed(seed)) << "no mod wants a seed";
    EXPECT_EQ(seed, "left alone");

    sov_native_mod_seed_set_wanted(1);
    // The largest unsigned 32-bit value: formatted as a signed number it would come out as -1.
    sov_native_mod_seed_set_current(4294967295u);
    ASSERT_TRUE(backend.game_seed(seed));
    EXPECT_EQ(seed, "4294967295");
    sov_native_mod_seed_reset();
}

TEST(GameBackend, BindingNamesWithoutAGamepadUseTheGenericNames) {
    GameBackend backend;
    auto& controls = sov::settings::settings().values().controls;
    controls.pads[0][6] = SDL_GAMEPAD_BUTTON_SOUTH;
    // SDL reports triggers as axes, not buttons, so a trigger binding needs a constant of its own
    // beside the button numbers.
    controls.pads[1][0] = sov::settings::left_trigger;
    controls.keys[0][6] = SDL_SCANCODE_X;
    controls.keys[0][7] = 0;
    EXPECT_EQ(backend.binding_name(0, 6, true), "Bottom face");
    EXPECT_EQ(backend.binding_name(1, 0, true), "Left trigger");
    EXPECT_EQ(backend.binding_name(0, 6, false), "X");
    EXPECT_EQ(backend.binding_name(0, 7, false), "Unbound");
    EXPECT_EQ(backend.binding_name(2, 0, false), "Unbound") << "no third player";
    EXPECT_EQ(backend.gamepad_name(0), "");
}

}  // namespace
