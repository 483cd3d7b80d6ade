// The world-map image's table: its rows, the effect scripts' step tables, and the globals it
// shares with the field image.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "overlays/wmap/effects/wmap_land_effect_00.h"
#include "overlays/wmap/effects/wmap_land_effect_18.h"
#include "overlays/wmap/effects/wmap_land_effect_19.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/wmap_sequences.h"
#include "tools/wmap_unit_fixture.h"

extern const SovUnit sov_unit_field;

namespace {

TEST(WmapUnitRowsTest, DescriptorHoldsEveryGlobalInTheImage) {
    EXPECT_STREQ(sov_unit_wmap.name, "wmap");
    EXPECT_EQ(sov_unit_wmap.vram, 0x8004FC70u);
    EXPECT_EQ(sov_unit_wmap.image_size, 1455720u);
    ASSERT_EQ(sov_unit_wmap.global_count, 1788u);
    EXPECT_EQ(sov_unit_find("wmap"), &sov_unit_wmap);
    const std::uint32_t end = sov_unit_wmap.vram + sov_unit_wmap.image_size;
    int plain = 0;
    for (std::size_t i = 0; i < sov_unit_wmap.global_count; ++i) {
        const SovUnitGlobal& g = sov_unit_wmap.globals[i];
        ASSERT_GE(g.address, sov_unit_wmap.vram) << g.name;
        ASSERT_LE(g.address + g.size, end) << g.name;
        ASSERT_NE(g.decode, nullptr) << g.name;
        ASSERT_NE(g.encode, nullptr) << g.name;
        if (i > 0) {
            const SovUnitGlobal& previous = sov_unit_wmap.globals[i - 1];
            ASSERT_LE(previous.address + previous.size, g.address) << g.name;
        }
        plain += g.plain;
    }
    EXPECT_EQ(plain, 1258);
}

TEST(WmapUnitRowsTest, SizesFlagsAndStridesOfTranslatedGlobals) {
    test_expect_row_shapes(sov_unit_wmap, {
        {"g_wmap_camera_translation", 16, 16, 0, 0, 0},
        {"g_wmap_effect_camera_matrix", 32, 32, 0, 0, 0},
        {"g_wmap_land_display", 2816, 4096, 0, 44, 64},
        {"g_wmap_land_image_cache", 340, 408, 0, 20, 24},
        {"g_wmap_actor_animations", 2048, 4096, 0, 8, 16},
        {"g_wmap_sprite_actors", 11264, 16384, 0, 44, 64},
        {"g_wmap_day_icon_sprite", 20, 32, 0, 0, 0},
        {"g_wmap_fill_quad_template", 24, 40, 0, 0, 0},
        {"g_wmap_backdrop_gradient", 36, 48, 0, 0, 0},
        {"g_wmap_preview_quad_template", 40, 56, 0, 0, 0},
        {"g_wmap_backdrop_front_quads", 160, 224, 0, 40, 56},
        {"g_wmap_preview_lines", 256, 512, 0, 16, 32},
        {"g_wmap_menu_triangles", 784, 1120, 0, 28, 40},
        {"g_wmap_status_panel_shades", 1008, 1440, 0, 28, 40},
        {"g_wmap_sfx_buffers", 252, 504, 0, 4, 8},
        {"g_wmap_layout", 4, 8, 0, 0, 0},
        {"g_wmap_callbacks", 32, 64, 0, 4, 8},
        {"g_wmap_effect_resource_loaders", 144, 288, 0, 4, 8},
        {"g_wmap_frames", 64640, 96656, 0, 32320, 48328},
        {"g_wmap_packet_buffer_0", 32768, 65536, 1, 0, 0},
        {"g_wmap_packet_buffer_1", 32768, 65536, 1, 0, 0},
        {"g_wmap_land_event_17_timeline_steps", 248, 496, 0, 4, 8},
        {"g_wmap_land_effect_00_steps", 32, 64, 0, 4, 8},
        {"g_wmap_land_effect_00_step", 4, 4, 1, 0, 0},
        {"g_wmap_land_effect_00_timer", 4, 4, 1, 0, 0},
        {"g_wmap_preview_travel_frame_bounds", 40, 40, 1, 0, 0},
        {"g_wmap_cosine_wave", 512, 512, 1, 0, 0},
    });
}

// Step functions carry the script's name and the entry's index; the image need not keep them in
// entry order.
TEST(WmapUnitRowsTest, StepFunctionRowsFollowTheScriptsNames) {
    const char* const top[] = {"reset", "step_01", "wait_idle_02", "step_03", "wait_idle_04", "step_05", "wait_06", "end"};
    std::uint32_t previous = 0;
    for (const char* step : top) {
        const std::uint32_t a = test_unit_function(sov_unit_wmap, (std::string("wmap_land_effect_00_") + step).c_str());
        EXPECT_GT(a, previous) << step;
        previous = a;
    }
    EXPECT_LT(test_unit_function(sov_unit_wmap, "wmap_land_effect_00_sequence_4_step_02"),
              test_unit_function(sov_unit_wmap, "wmap_land_effect_00_sequence_4_reset"));
    const char* const present[] = {
        "wmap_land_effect_00_timeline_finish", "wmap_land_event_17_timeline_wait_60", "wmap_land_event_17_timeline_finish",
        "wmap_land_effect_24_step_00",         "wmap_land_event_00_b_sequence_12_step_00", "wmap_land_effect_22_wait_idle",
        "wmap_effect35_timeline_start_finale", "wmap_effect35_orbiter_7_update",  "wmap_land_focus_wait_8",
        "wmap_special_effect_34_sequence_2_step_09", "wmap_special_effect_34_timeline_step_12", "wmap_advance_view_sequence",
        "wmap_land_effect_01_sequence_2_step_04", "wmap_land_effect_07_sequence_1_step_04", "wmap_land_effect_01_draw_ring",
    };
    for (const char* name : present) EXPECT_NE(test_unit_function(sov_unit_wmap, name), 0u) << name;
    for (std::size_t i = 0; i < sov_unit_wmap.function_count; ++i)
        EXPECT_EQ(std::strstr(sov_unit_wmap.functions[i].name, "_sequence_1_wait_"), nullptr)
            << "a member's sequences have no waits: " << sov_unit_wmap.functions[i].name;
    int native = 0;
    for (std::size_t i = 0; i < sov_unit_wmap.function_count; ++i) {
        const SovUnitFunction& f = sov_unit_wmap.functions[i];
        // Of the effect scripts every land effect and event, special effect 34 and special effect 35
        // (but for effect 35's emitter routine and effect 13's particle routine) are built natively;
        // the runtime's own scripts are, the land return's included.
        const bool member_name = std::strncmp(f.name, "wmap_land_effect_", 17) == 0 && f.name[19] == '_' &&
                                 std::isdigit(static_cast<unsigned char>(f.name[17])) != 0 &&
                                 std::isdigit(static_cast<unsigned char>(f.name[18])) != 0;
        const int number = member_name ? (f.name[17] - '0') * 10 + (f.name[18] - '0') : -1;
        const bool built_member = (number >= 0 && number <= 33 && number != 6 && number != 14 && number != 20 &&
                                   number != 28 && number != 29);
        const bool effect35 = std::strncmp(f.name, "wmap_effect35_", 14) == 0;
        const bool runtime = std::strncmp(f.name, "wmap_land_entry_", 16) == 0 ||
                             std::strncmp(f.name, "wmap_land_focus_", 16) == 0 ||
                             std::strncmp(f.name, "wmap_land_return_", 17) == 0 || built_member ||
                             (effect35 && std::strcmp(f.name, "wmap_effect35_update_emitter") != 0);
        const bool unnamed_routine = std::strcmp(f.name, "wmap_land_effect_13_update_particles") == 0;
        if ((std::strncmp(f.name, "wmap_land_effect_", 17) == 0 || effect35) && (!runtime || unnamed_routine)) {
            EXPECT_EQ(f.code, nullptr) << f.name;
        }
        if (runtime && !unnamed_routine) {
            EXPECT_NE(f.code, nullptr) << f.name;
        }
        native += f.code != nullptr;
        if (i > 0) {
            EXPECT_LT(sov_unit_wmap.functions[i - 1].address, f.address) << f.name;
        }
    }
    // With the 36 resource loaders and launch, the 11 effect primitives, the 37 functions of the
    // input, view, labels, fades, land display and spirit overlays, and effects 01 to 05's 322
    // entries, 51 run functions and 2 routines of their own; the carousel's 7 and the routes',
    // travel days', party travel's and land entry's 9, and the pointer's 3; effects 07 to 10's 314
    // entries, 49 run functions and 1 routine; effects 16 and 17's 156 entries and 25 run
    // functions; effects 18 and 19's 194 entries, 27 run functions and 18's spark pass; effects
    // 21 to 23's 284 entries and 42 run functions; effects 24 to 26's 330 entries, 50 run functions
    // and 2 routines; effect 27's 92 entries and 14 run functions; effect 30's 102 entries and 16 run
    // functions; effect 31's 160 entries and 22 run functions; effects 11, 12, 13 and 15's 294
    // entries, 46 run functions and 2 routines; effect 35's 120 entries and 18 run functions; the map
    // events', arrival event's and special travel's 116 entries and 13 functions; the vehicle's 6
    // and the mini-game's 6; effects 32 and 33's 160 entries and 24 run functions; land events
    // 00_a, 00_b and 17's 280 entries and 38 run functions; special effect 34's 52 entries, 6 run
    // functions and its model transform; the land return's 6 entries and the view word's clear.
    EXPECT_EQ(native, 273 + 322 + 53 + 19 + 314 + 50 + 156 + 25 + 194 + 28 + 284 + 42 + 330 + 52 + 92 + 14 + 102 +
                          16 + 160 + 22 + 342 + 138 + 129 + 12 + 160 + 24 + 280 + 38 + 52 + 7 + 6 + 1);
}

using WmapStepTableTest = WmapUnitTest;

TEST_F(WmapStepTableTest, ZeroWordsGiveNullEntriesAndIndicesAndTimersAreCopied) {
    image_.put32("g_wmap_land_effect_31_sequence_20_step", 0, 0xFFFFFFFFu);
    image_.put32("g_wmap_land_effect_31_sequence_20_timer", 0, 0x80000001u);
    auto* table = wmap_host<SovUnitCode>("g_wmap_land_event_17_timeline_steps");
    for (int i = 0; i < 62; ++i) table[i] = reinterpret_cast<SovUnitCode>(&sov_unit_reset);
    load();
    ASSERT_EQ(sov_unit_is_loaded("wmap"), 1);
    for (int i = 0; i < 62; ++i) EXPECT_EQ(table[i], nullptr) << i;
    EXPECT_EQ(*wmap_host<std::uint32_t>("g_wmap_land_effect_31_sequence_20_step"), 0xFFFFFFFFu);
    EXPECT_EQ(*wmap_host<std::int32_t>("g_wmap_land_effect_31_sequence_20_timer"), static_cast<std::int32_t>(0x80000001u));
}

// The runtime's own scripts and land effect 00 are built natively: their tables decode to the native
// functions.
TEST_F(WmapStepTableTest, LandFocusAndEntryTablesDecodeToNativeSteps) {
    const char* const focus[] = {"wmap_land_focus_reset", "wmap_begin_cell_focus", "wmap_land_focus_wait_2",
                                 "wmap_land_focus_fade_out", "wmap_land_focus_wait_4", "wmap_land_focus_hold",
                                 "wmap_land_focus_wait_6", "wmap_land_focus_lock", "wmap_land_focus_wait_8",
                                 "wmap_project_focus_position"};
    for (std::uint32_t i = 0; i < 10; ++i) image_.put32("g_wmap_land_focus_steps", 4 * i, function(focus[i]));
    image_.put32("g_wmap_land_entry_steps", 4, function("wmap_land_entry_start_focus"));
    image_.put32("g_wmap_sequences", 0, function("wmap_run_land_entry"));
    image_.put32("g_wmap_sequences", 4, function("wmap_land_effect_00_run_sequence_6"));
    image_.put32("g_wmap_land_effect_00_timeline_steps", 4 * 17, function("wmap_land_effect_00_timeline_finish"));
    load();
    ASSERT_EQ(sov_unit_is_loaded("wmap"), 1);
    auto* steps = wmap_host<SovUnitCode>("g_wmap_land_focus_steps");
    for (std::uint32_t i = 0; i < 10; ++i) {
        EXPECT_EQ(steps[i], sov_unit_host_code(function(focus[i]), "test")) << focus[i];
        EXPECT_NE(steps[i], nullptr) << focus[i];
    }
    EXPECT_EQ(steps[1], reinterpret_cast<SovUnitCode>(&wmap_begin_cell_focus));
    EXPECT_EQ(wmap_host<SovUnitCode>("g_wmap_land_entry_steps")[1],
              reinterpret_cast<SovUnitCode>(&wmap_land_entry_start_focus));
    EXPECT_EQ(wmap_host<SovUnitCode>("g_wmap_sequences")[0], reinterpret_cast<SovUnitCode>(&wmap_run_land_entry));
    EXPECT_EQ(wmap_host<SovUnitCode>("g_wmap_sequences")[1],
              reinterpret_cast<SovUnitCode>(&wmap_land_effect_00_run_sequence_6));
    EXPECT_EQ(wmap_host<SovUnitCode>("g_wmap_land_effect_00_timeline_steps")[17],
              reinterpret_cast<SovUnitCode>(&wmap_land_effect_00_timeline_finish));
}

// Nothing starts the land return, but its table names its six steps: each word decodes to a native
// function and the image loads. The view word's clear has its row and native function too.
TEST_F(WmapStepTableTest, TheLandReturnsTableDecodesToNativeSteps) {
    const char* const entries[] = {"wmap_land_return_reset",        "wmap_land_return_start",
                                   "wmap_land_return_wait_sequences", "wmap_land_return_scroll_back",
                                   "wmap_land_return_wait_scroll",  "wmap_land_return_finish"};
    for (std::uint32_t i = 0; i < 6; ++i) image_.put32("g_wmap_land_return_steps", 4 * i, function(entries[i]));
    load();
    ASSERT_EQ(sov_unit_is_loaded("wmap"), 1);
    const auto* steps = wmap_host<SovUnitCode>("g_wmap_land_return_steps");
    for (std::uint32_t i = 0; i < 6; ++i) {
        EXPECT_NE(steps[i], nullptr) << entries[i];
        EXPECT_EQ(steps[i], sov_unit_host_code(function(entries[i]), "test")) << entries[i];
    }
    EXPECT_EQ(steps[0], reinterpret_cast<SovUnitCode>(&wmap_land_return_reset));
    EXPECT_EQ(steps[5], reinterpret_cast<SovUnitCode>(&wmap_land_return_finish));
    EXPECT_EQ(sov_unit_host_code(function("wmap_clear_view_unused"), "test"),
              reinterpret_cast<SovUnitCode>(&wmap_clear_view_unused));
}

// A synthetic image naming every step of land effects 18 to 23 in their tables decodes each word to
// the step's native function, 18's sequences 8 and 11, 22's sequence 6 and 23's sequence 14 ending
// on a step rather than an end, and 22 and 23's top scripts on their own four entries.
TEST_F(WmapStepTableTest, LandEffects18To23TablesDecodeToNativeSteps) {
    struct Script {
        std::string stem;
        std::vector<std::string> entries;
    };
    std::vector<Script> scripts;
    const auto numbered = [](const char* kind, int k) {
        return std::string(kind) + (k < 10 ? "_0" : "_") + std::to_string(k);
    };
    const std::vector<std::string> top = {"reset", "step_01", "wait_idle_02", "step_03", "wait_idle_04", "end"};
    const std::vector<std::string> scene_top = {"reset", "step_01", "wait_idle", "step_03"};
    const auto member = [&](int n, int timeline, const std::vector<int>& sequences, const std::vector<int>& stepped) {
        const std::string m = "wmap_land_effect_" + std::to_string(n);
        scripts.push_back({m, n >= 22 ? scene_top : top});
        Script t{m + "_timeline", {"reset"}};
        for (int k = 1; k < timeline - 1; ++k) t.entries.push_back(numbered(k % 2 != 0 ? "step" : "wait", k));
        t.entries.push_back("finish");
        scripts.push_back(t);
        for (std::size_t i = 0; i < sequences.size(); ++i) {
            const int number = static_cast<int>(i) + 1;
            Script q{m + "_sequence_" + std::to_string(number), {"reset"}};
            for (int k = 1; k < sequences[i] - 1; ++k) q.entries.push_back(numbered("step", k));
            const bool ends_on_step = std::count(stepped.begin(), stepped.end(), number) != 0;
            q.entries.push_back(ends_on_step ? numbered("step", sequences[i] - 1) : "end");
            scripts.push_back(q);
        }
    };
    member(18, 22, {6, 10, 8, 6, 6, 6, 4, 6, 4, 4, 6}, {8, 11});
    member(19, 24, {4, 4, 4, 4, 6, 6, 8, 6, 8, 8, 8, 4}, {});
    member(21, 16, {10, 4, 4, 4, 8, 8, 6, 4}, {});
    member(22, 22, {4, 4, 4, 4, 4, 6, 4, 4, 6, 6, 6, 6, 6, 6}, {6});
    member(23, 36, {4, 4, 4, 4, 6, 6, 6, 6, 6, 6, 6, 6, 8, 6}, {14});
    for (const Script& script : scripts)
        for (std::size_t k = 0; k < script.entries.size(); ++k)
            image_.put32(("g_" + script.stem + "_steps").c_str(), static_cast<std::uint32_t>(4 * k),
                         function((script.stem + "_" + script.entries[k]).c_str()));
    load();
    ASSERT_EQ(sov_unit_is_loaded("wmap"), 1);
    for (const Script& script : scripts) {
        const auto* table = wmap_host<SovUnitCode>(("g_" + script.stem + "_steps").c_str());
        for (std::size_t k = 0; k < script.entries.size(); ++k) {
            const std::string name = script.stem + "_" + script.entries[k];
            EXPECT_NE(table[k], nullptr) << name;
            EXPECT_EQ(table[k], sov_unit_host_code(function(name.c_str()), "test")) << name;
        }
    }
    EXPECT_EQ(wmap_host<SovUnitCode>("g_wmap_land_effect_18_sequence_8_steps")[5],
              reinterpret_cast<SovUnitCode>(&wmap_land_effect_18_sequence_8_step_05));
    EXPECT_EQ(wmap_host<SovUnitCode>("g_wmap_land_effect_19_timeline_steps")[23],
              reinterpret_cast<SovUnitCode>(&wmap_land_effect_19_timeline_finish));
    EXPECT_NE(test_unit_function(sov_unit_wmap, "wmap_land_effect_18_update_sparks"), 0u);
}

// Each word of a step table names its step function's row; a word that names one not built natively
// stops the load with that function's name.
TEST_F(WmapStepTableTest, WordsNameTheirStepFunctionsAndUnbuiltOnesStopTheLoad) {
    struct Case {
        const char* table;
        std::uint32_t entry;
        const char* function;
    };
    const Case cases[] = {
        {"g_wmap_land_effect_13_timeline_steps", 3, "wmap_land_effect_13_update_particles"},
        {"g_wmap_effect35_emitter_b_steps", 5, "wmap_effect35_update_emitter"},
    };
    for (const Case& c : cases) {
        image_ = TestUnitImage(sov_unit_wmap);
        image_.put32(c.table, 4 * c.entry, function(c.function));
        EXPECT_EXIT(load(), ::testing::ExitedWithCode(3),
                    std::string("unit decode: ") + c.table + ": " + c.function + " isn't built natively\n" +
                        "unit decode: " + c.table + ": no code for 0x")
            << c.function;
    }
    image_ = TestUnitImage(sov_unit_wmap);
    image_.put32("g_wmap_sequences", 4 * 15, 0x80050004u);
    EXPECT_EXIT(load(), ::testing::ExitedWithCode(3), "unit decode: g_wmap_sequences: no loaded unit has a function at 0x80050004");
}

// The field and the world map keep their own copies of the five globals they both hold: loading
// one image replaces only its own.
TEST_F(WmapUnitTest, SharedGlobalsAreSeparateStoragePerImage) {
    const char* const shared[] = {"g_active_script", "g_pad_input", "g_pad_input_inject", "g_script_repeat_count"};
    for (const char* name : shared) {
        EXPECT_EQ(test_unit_row(sov_unit_wmap, name).address, test_unit_row(sov_unit_field, name).address) << name;
        EXPECT_NE(test_unit_row(sov_unit_wmap, name).host, test_unit_row(sov_unit_field, name).host) << name;
        image_.put32(name, 0, 0x11110000u);
    }
    EXPECT_EQ(test_unit_row(sov_unit_wmap, "g_saved_game_ctx").address, test_unit_row(sov_unit_field, "g_saved_game_ctx").address);
    image_.put32("g_saved_game_ctx", 0, address("g_wmap_load_buffer"));
    load();

    TestUnitImage field(sov_unit_field);  // a field image of zeros besides these
    for (const char* name : shared) field.put32(name, 0, 0x22220000u);
    sov_unit_load(&sov_unit_field, field.bytes.data(), field.bytes.data());
    EXPECT_EQ(sov_unit_is_loaded("wmap"), 0);  // the field's range overlaps the world map's
    for (const char* name : shared) {
        EXPECT_EQ(*static_cast<std::uint32_t*>(test_unit_row(sov_unit_wmap, name).host), 0x11110000u) << name;
        EXPECT_EQ(*static_cast<std::uint32_t*>(test_unit_row(sov_unit_field, name).host), 0x22220000u) << name;
    }
    EXPECT_EQ(*wmap_host<void*>("g_saved_game_ctx"), test_unit_row(sov_unit_wmap, "g_wmap_load_buffer").host);
    EXPECT_EQ(*static_cast<void**>(test_unit_row(sov_unit_field, "g_saved_game_ctx").host), nullptr);

    load();
    for (const char* name : shared)
        EXPECT_EQ(*static_cast<std::uint32_t*>(test_unit_row(sov_unit_field, name).host), 0x22220000u) << name;
}

TEST_F(WmapUnitTest, StreamingResourceThreeLoadsTheWorldMap) {
    image_.put32("g_wmap_frame_count", 0, 1234);
    sov_native_unit_streamed(3, image_.bytes.data(), image_.bytes.size());
    EXPECT_EQ(sov_unit_is_loaded("wmap"), 1);
    EXPECT_EQ(*wmap_host<std::uint32_t>("g_wmap_frame_count"), 1234u);
}

}  // namespace
