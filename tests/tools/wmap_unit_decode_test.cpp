// Decoding the world-map image: re-laid-out records, packet templates, vectors, run-time state, and
// every global encoding back to the image's bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "libgpu.h"
#include "libgte.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_input.h"
#include "overlays/wmap/wmap_records.h"
#include "overlays/wmap/wmap_visit_globals.h"
#include "tools/wmap_unit_fixture.h"

namespace {

// Checks that loading the world-map image turns 32-bit console records into native ones, and that
// encoding gives the image's bytes back. Tests edit image_ through fill() or single puts, then
// load it, and read the native storage that wmap_host finds by name. Edits to image_ must come
// before the load, since decoding works from those bytes. Some tests also paint native storage
// with a marker byte before loading, to show which bytes the decoder writes. Expected values
// follow from the formulas in fill(), so a change to a formula changes the numbers in the tests.
class WmapDecodeTest : public WmapUnitTest {
protected:
    // An image with values in the translated globals: pointers into the image's own globals, tag
    // words of each kind, and members with every byte distinct.
    void fill() {
        // Each 44-byte record first gets byte b = e + b, at most 63 + 43 = 106, so no value wraps
        // or turns negative. The pointer words at 20, 24 and 28 then overwrite part of that
        // pattern, so they have to come second. Every third record holds null pointers, so both
        // kinds are decoded within one array.
        for (std::uint32_t e = 0; e < 64; ++e) {
            const std::uint32_t base = 44 * e;
            for (std::uint32_t b = 0; b < 44; ++b) image_.put8("g_wmap_land_display", base + b, static_cast<std::uint8_t>(e + b));
            const bool null = e % 3 == 0;
            image_.put32("g_wmap_land_display", base + 20, null ? 0 : address("g_wmap_load_buffer", e));
            image_.put32("g_wmap_land_display", base + 24, null ? 0 : address("g_wmap_load_buffer", 64 + e));
            image_.put32("g_wmap_land_display", base + 28, null ? 0 : address("g_wmap_cells", e));
        }
        // Starting at 0x80 sets the top bit of every integer member, so the decoded values are
        // negative. The pointer sits in the last 4 of the 20 bytes, and its step of 256 gives each
        // entry its own target.
        for (std::uint32_t e = 0; e < 17; ++e) {
            for (std::uint32_t b = 0; b < 16; ++b) image_.put8("g_wmap_land_image_cache", 20 * e + b, static_cast<std::uint8_t>(0x80 + e + b));
            image_.put32("g_wmap_land_image_cache", 20 * e + 16, address("g_wmap_animation_bank_0", 256 * e));
        }
        for (std::uint32_t e = 0; e < 256; ++e) {
            image_.put32("g_wmap_actor_animations", 8 * e, e);
            image_.put32("g_wmap_actor_animations", 8 * e + 4, e % 2 ? address("g_wmap_animation_bank_0", e) : 0);
            // Bytes 5, 10 and 11 are left out because they are console padding, the same ones
            // unwritten() lists. The word at 16 isn't filled either, which is where the test
            // expects a null sequence_start.
            for (std::uint32_t b : {0u, 1u, 2u, 3u, 4u, 6u, 7u, 8u, 9u})
                image_.put8("g_wmap_sprite_actors", 44 * e + b, static_cast<std::uint8_t>(e ^ b));
            image_.put32("g_wmap_sprite_actors", 44 * e + 12, address("g_wmap_travel_animation_buffer", e));
            image_.put32("g_wmap_sprite_actors", 44 * e + 20, address("g_wmap_travel_animation_buffer", 1024 + e));
            for (std::uint32_t b = 24; b < 44; ++b) image_.put8("g_wmap_sprite_actors", 44 * e + b, static_cast<std::uint8_t>(b + e));
        }
        for (std::uint32_t i = 0; i < 63; ++i) image_.put32("g_wmap_sfx_buffers", 4 * i, i == 5 ? 0 : address("g_wmap_music_buffer", 64 * i));
        image_.put32("g_wmap_input_scripts", 8, address("g_wmap_layout_buffer", 2));
        // 32320 is the console offset of the second frame. The native pointer must be found by
        // element, as the native frames have a size of their own.
        image_.put32("g_wmap_current_frame", 0, address("g_wmap_frames", 32320));
        image_.put32("g_wmap_effect_params", 0, 0x80000100u);  // main memory beyond every unit
        image_.put32("g_wmap_layout", 0, address("g_wmap_packet_buffer_1", 12345));
        for (std::uint32_t b = 4; b < 20; ++b) image_.put8("g_wmap_day_icon_sprite", b, static_cast<std::uint8_t>(0x90 + b));
        // A tag word holds the packet's length in its top byte and the low 24 bits of the next
        // packet's address below it. Here that is length 9 and a link to the label sprite; the
        // next two lines give the end mark with length 0, and length 4 with a zero address.
        image_.put32("g_wmap_day_icon_sprite", 0, 0x09000000u | (address("g_wmap_label_sprite") & 0xFFFFFFu));
        image_.put32("g_wmap_label_sprite", 0, 0x00FFFFFFu);
        image_.put32("g_wmap_fill_quad_template", 0, 0x04000000u);
        for (std::uint32_t e = 0; e < 16; ++e) {
            // The sixteen lines form a chain: each tag links to the following element with length
            // 3, and the last carries the end mark 0xFFFFFF with the same length.
            image_.put32("g_wmap_preview_lines", 16 * e, e < 15 ? 0x03000000u | (address("g_wmap_preview_lines", 16 * (e + 1)) & 0xFFFFFFu)
                                                                : 0x03FFFFFFu);
            for (std::uint32_t b = 4; b < 16; ++b) image_.put8("g_wmap_preview_lines", 16 * e + b, static_cast<std::uint8_t>(e * 16 + b));
        }
        for (std::uint32_t b = 4; b < 28 * 28; ++b)
            if (b % 28 >= 4) image_.put8("g_wmap_menu_triangles", b, 0xFF);
        for (std::uint32_t b = 4; b < 40; ++b) image_.put8("g_wmap_backdrop_front_quads", 40 * 3 + b, static_cast<std::uint8_t>(b));
        // One small value, -2, and the two limits of a signed 32-bit number, so a lost sign or a
        // narrowed member shows up.
        const std::uint32_t vector[] = {1, 0xFFFFFFFEu, 0x7FFFFFFFu, 0x80000000u};
        for (std::uint32_t i = 0; i < 4; ++i) image_.put32("g_wmap_effect_model_h_position", 4 * i, vector[i]);
        for (std::uint32_t i = 0; i < 9; ++i) image_.put16("g_wmap_effect_camera_matrix", 2 * i, static_cast<std::uint16_t>(0xF000 + i));
        image_.put16("g_wmap_effect_camera_matrix", 18, 0xABCD);  // alignment: read by nobody
        for (std::uint32_t i = 0; i < 3; ++i) image_.put32("g_wmap_effect_camera_matrix", 20 + 4 * i, 0xFFFFFF00u + i);
        for (std::uint32_t i = 0; i < 16; ++i) image_.put32("g_wmap_cells", 4 * i, 0x01010101u * i);
    }
};

TEST_F(WmapDecodeTest, LandDisplayRecordsMoveTheirMembersAndTranslateThreePointers) {
    fill();
    auto* display = wmap_host<WmapLandDisplay>("g_wmap_land_display");
    // The marker has to be written before the load, so that bytes the decoder leaves alone can be
    // told from bytes it writes. Three console pointers at 20, 24 and 28 become 8-byte ones at 24,
    // 32 and 40, and the 12 bytes after them move from 32 to 48. That leaves gaps at 20 to 23 and
    // 60 to 63 of a 64-byte native record.
    std::memset(display, 0xEE, 64 * sizeof(WmapLandDisplay));
    load();
    auto* load_buffer = wmap_host<std::uint8_t>("g_wmap_load_buffer");
    auto* cells = wmap_host<std::uint8_t>("g_wmap_cells");
    for (std::uint32_t e = 0; e < 64; ++e) {
        const WmapLandDisplay& d = display[e];
        // The two bytes are little-endian: record 5 holds 5 and 6, which read as 0x0605.
        EXPECT_EQ(d.object_id, static_cast<std::int16_t>((e + 1) << 8 | e)) << e;
        EXPECT_EQ(d.scale_frame, e + 6) << e;
        EXPECT_EQ(d.pad07[6], e + 13) << e;
        EXPECT_EQ(d.previous_animation_index, static_cast<std::int16_t>((e + 17) << 8 | (e + 16))) << e;
        EXPECT_EQ(d.pad12[1], e + 19) << e;
        EXPECT_EQ(d.frame_timer, static_cast<std::int16_t>((e + 33) << 8 | (e + 32))) << e;
        EXPECT_EQ(d.game_timer, static_cast<std::int16_t>((e + 41) << 8 | (e + 40))) << e;
        EXPECT_EQ(d.pad2a[1], e + 43) << e;
        if (e % 3 == 0) {
            EXPECT_EQ(d.animation_cursor, nullptr);
            EXPECT_EQ(d.animation_start, nullptr);
            EXPECT_EQ(d.quad_data, nullptr);
        } else {
            EXPECT_EQ(d.animation_cursor, load_buffer + e);
            EXPECT_EQ(d.animation_start, load_buffer + 64 + e);
            EXPECT_EQ(d.quad_data, reinterpret_cast<std::int8_t*>(cells + e));
        }
        // Native alignment gaps belong to no member and keep what they held.
        const auto* raw = reinterpret_cast<const std::uint8_t*>(&d);
        for (int b : {20, 21, 22, 23, 60, 61, 62, 63}) EXPECT_EQ(raw[b], 0xEE) << e << " byte " << b;
    }
}

TEST_F(WmapDecodeTest, CacheEntriesAnimationSlotsSpriteActorsAndPointers) {
    fill();
    load();
    const auto* cache = wmap_host<WmapCacheEntry>("g_wmap_land_image_cache");
    auto* bank = wmap_host<std::uint8_t>("g_wmap_animation_bank_0");
    // Entry 16 holds 0x80 + 16 + b, so its first four bytes are 0x90 to 0x93 and its last four
    // before the pointer are 0x9C to 0x9F.
    EXPECT_EQ(cache[16].slot_index, static_cast<std::int32_t>(0x93929190u));
    EXPECT_EQ(cache[16].busy, static_cast<std::int32_t>(0x9F9E9D9Cu));
    EXPECT_EQ(cache[16].animation_data, bank + 256 * 16);
    const auto* slots = wmap_host<WmapAnimationSlot>("g_wmap_actor_animations");
    EXPECT_EQ(slots[255].index, 255);
    EXPECT_EQ(slots[255].data, bank + 255);
    EXPECT_EQ(slots[254].data, nullptr);
    const auto* actors = wmap_host<WmapSpriteActor>("g_wmap_sprite_actors");
    auto* travel = wmap_host<std::uint8_t>("g_wmap_travel_animation_buffer");
    // 200 ^ 4 is 204, which a signed byte holds as -52.
    EXPECT_EQ(actors[200].scale_index, static_cast<std::int8_t>(200 ^ 4));
    EXPECT_EQ(actors[200].previous_sequence, static_cast<std::int16_t>((200 ^ 9) << 8 | (200 ^ 8)));
    EXPECT_EQ(actors[200].cursor, travel + 200);
    EXPECT_EQ(actors[200].sequence_start, nullptr);
    EXPECT_EQ(actors[200].frame_data, travel + 1024 + 200);
    // Bytes 30 and 31 of actor 200 are 230 and 231, or 0xE7E6 as a halfword.
    EXPECT_EQ(actors[200].shade_step, static_cast<std::int16_t>((231 << 8) | 230));
    EXPECT_EQ(actors[200].pad20[11], static_cast<std::uint8_t>(43 + 200));

    auto* const* sfx = wmap_host<void*>("g_wmap_sfx_buffers");
    EXPECT_EQ(sfx[5], nullptr);
    EXPECT_EQ(sfx[62], wmap_host<std::uint8_t>("g_wmap_music_buffer") + 64 * 62);
    EXPECT_EQ(wmap_host<std::int16_t*>("g_wmap_input_scripts")[2],
              reinterpret_cast<std::int16_t*>(wmap_host<std::uint8_t>("g_wmap_layout_buffer") + 2));
    // A pointer to the second frame buffer lands on the second native frame; one into a packet buffer
    // keeps its byte offset; one beyond every unit reaches the emulated RAM.
    EXPECT_EQ(*wmap_host<WmapFrame*>("g_wmap_current_frame"), wmap_host<WmapFrame>("g_wmap_frames") + 1);
    EXPECT_EQ(*wmap_host<void*>("g_wmap_layout"), wmap_host<std::uint8_t>("g_wmap_packet_buffer_1") + 12345);
    EXPECT_NE(*wmap_host<std::int32_t*>("g_wmap_effect_params"), nullptr);
}

TEST_F(WmapDecodeTest, PacketTemplateTagsAndMembers) {
    fill();
    load();
    const auto* icon = wmap_host<SPRT>("g_wmap_day_icon_sprite");
    EXPECT_EQ(icon->len, 9u);
    // The 24-bit link becomes a full native pointer held in tag, while the length moves to a
    // member of its own.
    EXPECT_EQ(icon->tag, reinterpret_cast<u_long>(wmap_host<SPRT>("g_wmap_label_sprite")));
    EXPECT_EQ(icon->r0, 0x94);
    EXPECT_EQ(icon->code, 0x97);
    EXPECT_EQ(icon->clut, 0x9F9E);
    EXPECT_EQ(icon->h, static_cast<short>(0xA3A2));
    const auto* label = wmap_host<SPRT>("g_wmap_label_sprite");
    EXPECT_EQ(label->tag, 0xFFFFFFu);  // the end mark stays a number
    EXPECT_EQ(label->len, 0u);
    const auto* fill_quad = wmap_host<POLY_F4>("g_wmap_fill_quad_template");
    // A zero address stays zero instead of being looked up, and the length still comes through.
    EXPECT_EQ(fill_quad->tag, 0u);
    EXPECT_EQ(fill_quad->len, 4u);
    const auto* lines = wmap_host<LINE_F2>("g_wmap_preview_lines");
    for (int e = 0; e < 15; ++e) EXPECT_EQ(lines[e].tag, reinterpret_cast<u_long>(&lines[e + 1])) << e;
    EXPECT_EQ(lines[15].tag, 0xFFFFFFu);
    EXPECT_EQ(lines[15].y1, static_cast<short>((15 * 16 + 15) << 8 | (15 * 16 + 14)));
    const auto* quads = wmap_host<POLY_FT4>("g_wmap_backdrop_front_quads");
    EXPECT_EQ(quads[3].tpage, 23 << 8 | 22);
    EXPECT_EQ(quads[3].pad2, 39 << 8 | 38);
    const auto* triangles = wmap_host<WmapGouraudTriangle>("g_wmap_menu_triangles");
    // A signed member would give -1 here and fail the comparison.
    EXPECT_EQ(triangles[27].x2, 0xFFFF);  // unsigned coordinates
    EXPECT_EQ(triangles[27].pad2, 0xFF);
}

TEST_F(WmapDecodeTest, VectorsAndTheMatrixDecodeMemberByMember) {
    fill();
    auto* matrix = wmap_host<MATRIX>("g_wmap_effect_camera_matrix");
    std::memset(matrix, 0x5A, sizeof(MATRIX));
    load();
    const auto* v = wmap_host<VECTOR>("g_wmap_effect_model_h_position");
    // Four 32-bit members are laid out alike on both sides, so the whole vector can be compared
    // with the image's bytes.
    EXPECT_EQ(std::memcmp(v, image_.at("g_wmap_effect_model_h_position"), 16), 0);
    EXPECT_EQ(v->vy, -2);
    EXPECT_EQ(matrix->m[2][2], static_cast<short>(0xF008));
    EXPECT_EQ(matrix->t[2], -254);
    const auto* raw = reinterpret_cast<const std::uint8_t*>(matrix);
    // The nine halfwords end at byte 18 and the translation starts at 20. The 0xABCD that fill()
    // puts between them must not reach native memory, so the marker survives.
    EXPECT_EQ(raw[18], 0x5A);
    EXPECT_EQ(raw[19], 0x5A);
}

TEST_F(WmapDecodeTest, RunTimeStateIsClearedNatively) {
    // Without the marker, storage that was already zero would pass even if the load never touched
    // it. Both sizes are those of the native storage.
    std::memset(wmap_host<std::uint8_t>("g_wmap_packet_buffer_0"), 0x77, 65536);
    std::memset(wmap_host<std::uint8_t>("g_wmap_frames"), 0x77, 96656);
    load();
    const auto* buffer = wmap_host<std::uint8_t>("g_wmap_packet_buffer_0");
    // ASSERT stops at the first wrong byte, where EXPECT could report thousands.
    for (int i = 0; i < 65536; ++i) ASSERT_EQ(buffer[i], 0) << i;
    const auto* frames = wmap_host<std::uint8_t>("g_wmap_frames");
    for (int i = 0; i < 96656; ++i) ASSERT_EQ(frames[i], 0) << i;
}

// Image bytes the decoders can't place stop the game and name the global (and the byte).
TEST_F(WmapDecodeTest, UnplaceableBytesStopTheLoad) {
    struct Case {
        const char* global;
        std::uint32_t offset;
        std::uint32_t value;
        std::string line;
    };
    // Offsets are picked so that the message's number can be worked out. The word 0x00010000 at
    // 40000 has its one nonzero byte at 40002, and 0x80000000 at 32764 has it at 32767. Triangles
    // are 28 bytes long, so 30 is 2 bytes into the second one; 44 * 7 + 24 is the animation_start
    // of record 7.
    const Case cases[] = {
        {"g_wmap_frames", 40000, 0x00010000u, "g_wmap_frames is listed as run-time state, but its byte 40002 in the file is 0x01"},
        {"g_wmap_packet_buffer_1", 32764, 0x80000000u, "g_wmap_packet_buffer_1 is listed as run-time state, but its byte 32767 in the file is 0x80"},
        {"g_wmap_layout", 0, address("g_wmap_camera_translation", 4),
         "g_wmap_layout: points 4 bytes into g_wmap_camera_translation, inside an element"},
        {"g_wmap_land_display", 44 * 7 + 24, address("g_wmap_land_display", 2),
         "g_wmap_land_display.animation_start: points 2 bytes into g_wmap_land_display, inside an element"},
        {"g_wmap_game_score_label", 0, 0x09000000u | ((address("g_wmap_menu_triangles", 30)) & 0xFFFFFFu),
         "g_wmap_game_score_label.tag: points 30 bytes into g_wmap_menu_triangles, inside an element"},
        {"g_wmap_effect_resource_loaders", 4 * 35, 0x80400000u, "g_wmap_effect_resource_loaders: no loaded unit has a function at 0x80400000"},
    };
    for (const Case& c : cases) {
        // The load runs in a child process, but the edit is made in this one. A fresh image keeps
        // the previous case's bad value from stopping the load first.
        image_ = TestUnitImage(sov_unit_wmap);
        image_.put32(c.global, c.offset, c.value);
        // The line is used as a regular expression, so a new case with special characters in it
        // needs escaping. The group in the middle lets other output, line breaks included, stand
        // between the two messages.
        EXPECT_EXIT(load(), ::testing::ExitedWithCode(3),
                    c.line + "(.|\n)*\\[sov-native\\] The wmap program image can't be decoded")
            << c.global;
    }
}

// Console bytes that no member covers: padding of the console layout. Encoders leave them alone.
std::set<std::uint32_t> unwritten(const std::string& name, std::uint32_t size) {
    // A global not named here gives an empty set, so every one of its bytes must be encoded.
    std::set<std::uint32_t> out;
    if (name == "g_wmap_effect_camera_matrix") out = {18, 19};
    if (name == "g_wmap_sprite_actors")
        for (std::uint32_t e = 0; e < size / 44; ++e) out.insert({44 * e + 5, 44 * e + 10, 44 * e + 11});
    return out;
}

// Scripts decoded from the image point into its window or into a global; either way they are read
// no further than the image holds them, whatever lies after it in memory.
TEST_F(WmapDecodeTest, InputScriptsReadNoFurtherThanTheImageHoldsThem) {
    const std::uint32_t end = sov_unit_wmap.image_size;
    const std::uint16_t cross = 0x0040, up = 0x1000;
    // A record is two little-endian halfwords, a delay and the buttons. The bytes at end - 3 and
    // end - 1 are not set, as both values fit in a byte.
    image_.bytes[end - 4] = 5;  // (5, Cross): the image's last four bytes, in no global
    image_.bytes[end - 2] = cross;
    image_.put32("g_wmap_input_scripts", 0, sov_unit_wmap.vram + end - 4);
    image_.put16("g_wmap_special_effect_34_saved_cursor_row", 0, 3);  // (3, Cross): a whole 4-byte global
    image_.put16("g_wmap_special_effect_34_saved_cursor_row", 2, cross);
    image_.put32("g_wmap_input_scripts", 4, address("g_wmap_special_effect_34_saved_cursor_row"));
    // Copied after the edits, so the window starts with the same bytes as the image. The extra
    // records go into the window alone, and before the load, because a later push_back could move
    // the buffer and leave the decoded script pointer dangling.
    std::vector<std::uint8_t> window = image_.bytes;
    for (int i = 0; i < 4; ++i) {  // what follows the image: records pressing Up
        window.push_back(1), window.push_back(0);
        window.push_back(up & 0xFF), window.push_back(up >> 8);
    }
    // Called directly so that the window can be longer than the image.
    sov_unit_load(&sov_unit_wmap, image_.bytes.data(), window.data());
    auto* script_row = wmap_host<std::int32_t>("g_wmap_special_effect_34_saved_cursor_row");
    ASSERT_EQ(wmap_host<std::int16_t*>("g_wmap_input_scripts")[0], reinterpret_cast<std::int16_t*>(&window[end - 4]));
    ASSERT_EQ(wmap_host<std::int16_t*>("g_wmap_input_scripts")[1], reinterpret_cast<std::int16_t*>(script_row));
    ::testing::internal::CaptureStderr();
    // Script numbers count from 1, as 0 means that none is running: script 1 is entry 0 of the
    // table, in the window, and script 2 is entry 1, in the global.
    for (const std::int32_t script : {1, 2}) {
        SCOPED_TRACE(script);
        g_wmap_input_script = script;
        g_wmap_script_word = 0;
        // A delay of 1 drops to 0 on the first frame, so the first record is read at once.
        g_wmap_script_delay = 1;
        g_wmap_input_locked = 1;
        std::vector<std::uint32_t> pressed;
        // The limit of 8 frames ends the loop even if the script never stops.
        for (int frame = 0; frame < 8 && g_wmap_input_script != 0; ++frame) {
            // Cleared each frame, so what is recorded is that frame's press and nothing held over.
            g_wmap_buttons_held = g_wmap_buttons_repeat = 0;
            if (--g_wmap_script_delay == 0) wmap_step_input_script();
            pressed.push_back(static_cast<std::uint32_t>(g_wmap_buttons_repeat));
        }
        // With a delay of 5, the press falls on frame 0 and the countdown reaches 0 on frame 5,
        // where the script ends: 6 frames. A delay of 3 gives 4. Reading on into the window would
        // show Up, 0x1000, among the presses instead.
        const std::size_t frames = script == 1 ? 6 : 4;  // the press and its delay, then the end record
        std::vector<std::uint32_t> expected(frames, 0);
        expected[0] = cross;
        EXPECT_EQ(pressed, expected);
        EXPECT_EQ(g_wmap_input_script, 0);
        EXPECT_EQ(g_wmap_input_locked, 0);
    }
    const std::string notes = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(notes.find("input script that runs past the end of its image"), std::string::npos) << notes;
}

TEST_F(WmapDecodeTest, EveryGlobalEncodesBackToItsImageBytes) {
    fill();
    load();
    int encoded = 0;
    for (std::size_t i = 0; i < sov_unit_wmap.global_count; ++i) {
        const SovUnitGlobal& g = sov_unit_wmap.globals[i];
        // The marker shows which bytes the encoder wrote; skipped bytes must still hold it, so an
        // encoder that zeroes padding fails too.
        std::vector<std::uint8_t> out(g.size, 0xEE);
        g.encode(out.data());
        ++encoded;
        const std::set<std::uint32_t> skip = unwritten(g.name, g.size);
        // A global's address less the unit's load address is its offset in the image.
        const std::uint8_t* bytes = image_.bytes.data() + (g.address - sov_unit_wmap.vram);
        for (std::uint32_t b = 0; b < g.size; ++b) {
            if (skip.count(b)) {
                ASSERT_EQ(out[b], 0xEE) << g.name << " byte " << b;
                continue;
            }
            ASSERT_EQ(out[b], bytes[b]) << g.name << " byte " << b;
        }
    }
    // Pins the size of the table, so that a row dropped from it can't pass unnoticed; the number
    // has to follow when globals are added or removed.
    EXPECT_EQ(encoded, 1788);
}

}  // namespace
