// Scene files from the disc are untrusted: every fault stops the field naming the scene and the
// section before anything is read out of the file, and nothing is written past a buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "core/ps1_memory.h"
#include "field_scene_test.h"
#include "main/game_state.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/field_session.h"
#include "overlays/field/scene/field_scene_change.h"
#include "field/field_host.h"

namespace scene_test {
namespace {

// Builds the smallest scene whose sections agree with each other. The fault cases each start from
// it and spoil one thing, so a stop can be traced to that one change.
SceneFile valid_scene(void) {
    SceneFile s;
    s.layout = {actor_record(0, 10, 0, 10)};
    s.strings = {1, 2, 3, 4};
    s.records = {8, 0, 0, 0};
    s.images = {tim(16, 4, 4)};
    Description d;
    d.images[0] = 0;
    d.geometry = {1, 2, 3, 4, 5, 6};
    d.actions = {{1, 2, 3, 4}};
    s.descriptions = {d};
    s.portrait_count = 1;
    s.group_bounds = {{0, 320}};
    return s;
}

// Copies the value byte by byte because the vector's data has no type or alignment of its own.
// There is no bounds check: `at` must leave four bytes before the end of the file.
void put32(std::vector<std::uint8_t>& file, std::size_t at, std::uint32_t value) {
    std::memcpy(file.data() + at, &value, 4);
}

TEST_F(FieldSceneTest, ValidSceneEntersAndFaultsStopNamingSceneAndSection) {
    // The unspoiled scene has to enter first. If it were refused, the stops below would prove
    // nothing, hence the assertion that ends the test.
    write_scene(5, valid_scene().build());
    ASSERT_EQ(change(5), 0) << stopped;

    struct Case {
        const char* expected;
        std::function<std::vector<std::uint8_t>(void)> file;
    };
    const Case cases[] = {
        {"scene 5: section layout does not follow the header",
         [] {
             auto f = valid_scene().build();
             // The header takes 40 bytes, so the layout must start at 40. The value 44 is still a
             // multiple of four, which leaves the position as the only thing wrong.
             set_section_offset(f, 0, 44);
             return f;
         }},
        {"scene 5: section actor_scripts starts before the section ahead of it",
         [] {
             auto f = valid_scene().build();
             // Four bytes back keeps the alignment and breaks only the ascending order of the
             // sections.
             set_section_offset(f, 3, section_offset(f, 2) - 4);
             return f;
         }},
        {"scene 5: section records starts at an unaligned offset",
         [] {
             auto f = valid_scene().build();
             set_section_offset(f, 4, section_offset(f, 4) + 2);
             return f;
         }},
        {"scene 5: section group_bounds starts past the end of the file",
         [] {
             auto f = valid_scene().build();
             // Section 9 is the last one, so moving its start past the end of the file does not
             // upset the order of the sections.
             set_section_offset(f, 9, static_cast<std::uint32_t>(f.size() + 4));
             return f;
         }},
        {"scene 5: section layout holds fewer records than its count",
         [] {
             auto f = valid_scene().build();
             // Byte 40 is the first word of the layout, its record count. One record is stored and
             // two are now claimed.
             put32(f, 40, 2);
             return f;
         }},
        {"scene 5: section records does not fit the buffer of kept sections",
         [] {
             SceneFile s = valid_scene();
             // The strings and the records share one buffer. The message names the records, so the
             // 30000 strings must still fit by themselves and the records tip the total over.
             s.strings.assign(30000, 7);
             s.records.assign(1000, 8);
             return s.build();
         }},
        {"scene 5: section portraits does not fit the buffer of kept sections",
         [] {
             SceneFile s = valid_scene();
             s.portrait_count = 26;
             return s.build();
         }},
        {"scene 5: section portraits holds fewer portraits than its count",
         [] {
             auto f = valid_scene().build();
             // The section's first word is its count: one portrait is stored and two are claimed.
             put32(f, section_offset(f, 8), 2);
             return f;
         }},
        {"scene 5: section group_bounds has more than 16 groups",
         [] {
             SceneFile s = valid_scene();
             s.group_bounds.assign(17, FieldGroupBounds{1, 2});
             return s.build();
         }},
        {"scene 5: section group_bounds holds fewer groups than its count",
         [] {
             auto f = valid_scene().build();
             put32(f, section_offset(f, 9), 3);
             return f;
         }},
        {"scene 5: section actors has a description outside the section",
         [] {
             auto f = valid_scene().build();
             // The word at byte 8 of the section is the offset of the first description, which
             // really lies at byte 12.
             put32(f, section_offset(f, 5) + 8, 0x7000);
             return f;
         }},
        {"scene 5: section actors has actions outside the section",
         [] {
             auto f = valid_scene().build();
             const std::uint32_t description = section_offset(f, 5) + 12;
             // The description itself stays where it was; only the word that leads to its actions
             // is changed, so the check has to look inside the description.
             put32(f, description + 12, 40);
             return f;
         }},
        {"scene 5: section images has no offset for an image in use",
         [] {
             SceneFile s = valid_scene();
             // The file holds a single image, number 0, so a description that uses image 200 finds
             // no offset for it.
             s.descriptions[0].images[1] = 200;
             return s.build();
         }},
        {"scene 5: section images has an image that runs past the section",
         [] {
             SceneFile s = valid_scene();
             // Only the tail is cut off. The image's own header still states the full size, which
             // now reaches four bytes past the section.
             s.images[0].resize(s.images[0].size() - 4);
             return s.build();
         }},
        {"scene 5: section geometry bounds a description outside the section",
         [] {
             auto f = valid_scene().build();
             // The geometry is just a few words long, so a bound of 0x100 lies far outside it.
             put32(f, section_offset(f, 6) + 4, 0x100);
             return f;
         }},
    };
    for (const Case& c : cases) {
        write_scene(5, c.file());
        // Neither 99 nor the 0xEE fill is something a refused scene may change. If the entry scene
        // were set or a section copied before the checks end, these marks would be lost.
        g_field_entry_scene = 99;
        std::memset(g_field_scene_data_buffer, 0xEE, sizeof g_field_scene_data_buffer);
        EXPECT_EQ(change(5), -2) << c.expected;
        // The closing newline makes the whole message count: a text that merely begins with the
        // expected words does not match.
        EXPECT_NE(stopped.find(std::string("[sov-native] FIELD stopped: ") + c.expected + "\n"), std::string::npos)
            << c.expected << " / " << stopped;
        EXPECT_EQ(g_field_entry_scene, 99) << c.expected;
        EXPECT_EQ(g_field_scene_data_buffer[0], 0xEE) << c.expected;
    }
}

TEST_F(FieldSceneTest, SceneFileLargerThanItsBufferIsRefusedBeforeTheRead) {
    SceneFile s = valid_scene();
    s.records.assign(458752, 1);
    write_scene(5, s.build());
    // This is the fixed address the scene file is read to. The 64 marked bytes show whether a read
    // began before the size was refused.
    auto* buffer = static_cast<std::uint8_t*>(sov_native_fixed_address(0x80184000));
    std::memset(buffer, 0x5A, 64);
    EXPECT_EQ(change(5), -2);
    EXPECT_NE(stopped.find("FIELD stopped: scene 5: its file is larger than the scene buffer"), std::string::npos)
        << stopped;
    EXPECT_EQ(buffer[0], 0x5A);
    EXPECT_EQ(buffer[63], 0x5A);
}

TEST_F(FieldSceneTest, GeometryThatOverrunsTheResourceAreaStops) {
    int next = 0;
    testing::internal::CaptureStderr();
    const int status = sov_native_field_run_entry(
        [] {
            // No scene change runs here, so the scene number that the message names has to be set
            // by hand.
            g_field_entry_scene = 5;
            // Leaves 100 bytes free in the resource area while the geometry below spans 200, so
            // the copy must stop.
            g_field_resource_cursor = g_field_resource_buffer + sizeof g_field_resource_buffer - 100;
            static const std::uint8_t geometry[200] = {};
            field_copy_scene_geometry(reinterpret_cast<const std::int32_t*>(geometry),
                                      reinterpret_cast<const std::int32_t*>(geometry + 200));
            return 0;
        },
        &next);
    stopped = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, -2);
    EXPECT_NE(stopped.find("scene 5: section geometry does not fit the resource area"), std::string::npos) << stopped;
}

TEST(FieldSceneFile, CheckKeepsAtMostTenDescriptionsAndFiftyActions) {
    SceneFile s;
    s.descriptions.resize(12);
    // The 70 actions belong to description 2, which is among the ten that are kept, so the limit
    // of 50 can be seen in the view. Going over either limit shortens the list and is not a fault.
    for (int k = 0; k < 70; ++k) s.descriptions[2].actions.push_back({std::uint16_t(k), 0, 0, 0});
    const std::vector<std::uint8_t> file = s.build();
    FieldSceneView view{};
    FieldSceneFault fault{};
    ASSERT_TRUE(field_check_scene_file(file.data(), file.size(), &view, &fault)) << fault.problem;
    EXPECT_EQ(view.description_count, 10);
    EXPECT_EQ(view.action_counts[2], 50);
    EXPECT_EQ(view.map_word, 7);
    // One byte less than the 40 byte header. The data is all there, but the check has to go by the
    // size it is given.
    EXPECT_FALSE(field_check_scene_file(file.data(), 39, &view, &fault));
    EXPECT_EQ(fault.section, SOV_SCENE_LAYOUT);
    EXPECT_STREQ(fault.problem, "the header is cut short");
}

}  // namespace
}  // namespace scene_test
