// Generated codecs of every shape: decoded values, byte-exact re-encoding and decode failures.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/ps1_memory.h"
#include "tools/unit_fixture.h"

namespace {

using UnitCodecTest = SynthUnitTest;

// Console bytes that a codec converts in neither direction: padding of the console layout and
// skipped words. Encoders leave them as the buffer held them.
std::set<std::uint32_t> unwritten(const std::string& name) {
    // A record takes 8 console bytes: a 4-byte pointer, a 2-byte value at offset 4 and two bytes
    // of padding. Three records therefore leave 6-7, 14-15 and 22-23 alone; the grid below repeats
    // the pattern for six.
    if (name == "g_synth_records") return {6, 7, 14, 15, 22, 23};
    if (name == "g_synth_grid") return {6, 7, 14, 15, 22, 23, 30, 31, 38, 39, 46, 47};
    // Nine 16-bit elements fill bytes 0-17, and two bytes of padding align the 32-bit translation
    // that follows.
    if (name == "g_synth_matrix") return {18, 19};
    // The skipped word lies between label.name at offset 4 and draw at offset 12.
    if (name == "g_synth_state_record") return {8, 9, 10, 11};
    return {};
}

TEST_F(UnitCodecTest, EveryGlobalEncodesBackToItsImageBytes) {
    const std::uint32_t image_end = sov_unit_synth.vram + sov_unit_synth.image_size;
    int encoded = 0;
    for (std::size_t i = 0; i < sov_unit_synth.global_count; ++i) {
        const SovUnitGlobal& g = sov_unit_synth.globals[i];
        // Rows without an encoder, such as g_synth_beyond_array, have nothing to compare.
        if (g.encode == nullptr) continue;
        // The 0xEE fill shows which bytes the encoder left alone: those listed by unwritten() must
        // still hold it afterwards.
        std::vector<std::uint8_t> out(g.size, 0xEE);
        g.encode(out.data());
        ++encoded;
        const std::set<std::uint32_t> skip = unwritten(g.name);
        for (std::uint32_t b = 0; b < g.size; ++b) {
            const std::uint32_t a = g.address + b;
            // A global may run past the end of the image. Its bytes there have no source in the
            // file, decode to zero and so must encode as zero.
            const std::uint8_t expected =
                skip.count(b) ? 0xEE : (a < image_end ? image_.bytes[a - sov_unit_synth.vram] : 0);
            ASSERT_EQ(out[b], expected) << g.name << " byte " << b;
        }
    }
    // Guards the `continue` above: a global that lost its encoder would otherwise drop out of the
    // loop unnoticed.
    EXPECT_EQ(encoded, 18);
}

TEST_F(UnitCodecTest, DecodedValuesOfEachShape) {
    EXPECT_EQ(g_synth_bytes[15], 16);
    EXPECT_EQ(g_synth_words[2], 0x12345678u);
    EXPECT_EQ(g_synth_handlers[0], nullptr);
    EXPECT_EQ(g_synth_handlers[1], &fixture_function_a);
    EXPECT_EQ(g_synth_handlers[2], &fixture_function_b);
    std::uint64_t slot = 0;
    // Copies all 8 bytes of the native slot, because reading one narrower member would not reveal
    // stale upper bytes.
    std::memcpy(&slot, &g_synth_flag_handlers[0], 8);
    EXPECT_EQ(slot, 255u);  // the whole slot holds the number
    EXPECT_EQ(g_synth_flag_handlers[1].function, &fixture_function_a);
    EXPECT_EQ(g_synth_flag_handlers[3].animation, 7u);
    EXPECT_EQ(g_synth_pointers[0], &g_synth_bytes[3]);
    EXPECT_EQ(g_synth_pointers[1], reinterpret_cast<std::uint8_t*>(&g_synth_records[2]));
    EXPECT_EQ(g_synth_pointers[2], nullptr);
    // This target resolves into the loaded image's own buffer, at offset 0x900, rather than to a
    // global's native storage.
    EXPECT_EQ(g_synth_pointers[3], image_.bytes.data() + 0x900);
    EXPECT_EQ(reinterpret_cast<std::uint8_t*>(g_synth_pointer), sov_native_ram + 4 * 0x100);
    EXPECT_EQ(g_synth_records[0].data, g_synth_bytes);
    EXPECT_EQ(g_synth_records[0].value, -2);
    EXPECT_EQ(g_synth_records[1].data, nullptr);
    EXPECT_EQ(g_synth_records[2].data, reinterpret_cast<std::uint8_t*>(&g_synth_sprite));
    EXPECT_EQ(g_synth_vector.vy, -2);
    EXPECT_EQ(g_synth_matrix.m[2][2], 9);
    EXPECT_EQ(g_synth_matrix.t[1], -200);
    EXPECT_EQ(g_synth_long, -5);
    EXPECT_EQ(g_synth_state_record.label.name, reinterpret_cast<const char*>(&g_synth_bytes[5]));
    EXPECT_EQ(g_synth_state_record.draw, &fixture_function_b);
    EXPECT_EQ(g_synth_state_record.count, -1);
    EXPECT_EQ(g_synth_state_record.ticks, 0x80000000u);
    EXPECT_EQ(g_synth_grid[1][0].data, reinterpret_cast<std::uint8_t*>(&g_synth_table[0]));
    EXPECT_EQ(g_synth_grid[1][2].value, 5);
}

TEST_F(UnitCodecTest, PacketTagWords) {
    // The console tag word keeps the length in its top 8 bits and the address in the low 24, so
    // length 4 with the end mark is 0x04FFFFFF.
    EXPECT_EQ(g_synth_sprites[0].len, 4u);
    EXPECT_EQ(g_synth_sprites[0].tag, 0xFFFFFFu);  // the end mark stays a number
    EXPECT_EQ(g_synth_sprites[1].len, 255u);
    EXPECT_EQ(g_synth_sprites[1].tag, reinterpret_cast<u_long>(&g_synth_sprite));
    EXPECT_EQ(g_synth_sprite.len, 3u);
    EXPECT_EQ(g_synth_sprite.tag, 0u);
    EXPECT_EQ(g_synth_sprite.r0, 0x94);
    EXPECT_EQ(g_synth_sprite.h, static_cast<std::int16_t>(0xA3A2));

    // Only the low 8 bits of the length count; a pointer without a console address encodes as 0.
    g_synth_sprite.len = 300;
    // A stack variable belongs to no loaded unit, so its address has no console counterpart and
    // the 24 address bits come out as 0. The length 300 is cut to 300 - 256 = 44.
    int local = 0;
    g_synth_sprite.tag = reinterpret_cast<u_long>(&local);
    std::uint8_t out[20] = {};
    sov_unit_encode_lenient(
        [](const void*, std::uint8_t* d) { test_unit_row(sov_unit_synth, "g_synth_sprite").encode(d); }, nullptr, out);
    EXPECT_EQ(out[3], 44);
    EXPECT_EQ(out[0] | out[1] << 8 | out[2] << 16, 0);
}

// A plain TEST that loads the image itself, because the native memory must be filled before
// decoding to show what the decoder leaves untouched. For the same reason it has to call
// sov_unit_reset() at the end.
TEST(UnitCodecLayoutTest, MemberAfterPointerMovesAndNativePaddingIsKept) {
    std::memset(g_synth_records, 0xAB, sizeof g_synth_records);
    g_synth_state_record.staged_word = 0x11111111u;
    TestUnitImage image = fixture_image();
    fixture_load(image);
    EXPECT_EQ(g_synth_state_record.staged_word, 0x11111111u);  // a skipped word keeps its native value
    const auto* element = reinterpret_cast<const std::uint8_t*>(&g_synth_records[0]);
    std::int16_t value;
    std::memcpy(&value, element + 8, 2);  // console offset 4, native offset 8
    EXPECT_EQ(value, -2);
    // The 8-byte pointer and 2-byte value use native bytes 0-9; the remaining six of the 16-byte
    // element are padding and keep the 0xAB fill.
    for (int b = 10; b < 16; ++b) EXPECT_EQ(element[b], 0xAB) << b;
    sov_unit_reset();
}

TEST(UnitCodecLayoutTest, ImageEndStraddlersAndRowsBeyondTheEnd) {
    // All three globals start out nonzero, so a zero found after the load was put there by the
    // load.
    std::memset(g_synth_tail, 0x55, sizeof g_synth_tail);
    g_synth_beyond = 0x12345678u;
    g_synth_beyond_array[2] = &g_synth_beyond;
    TestUnitImage image = fixture_image();
    fixture_load(image);
    // The first 16 bytes of this global come from the image; the other 16 lie past its end and are
    // cleared.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(g_synth_tail[i], 0xA0 + i);
    for (int i = 16; i < 32; ++i) EXPECT_EQ(g_synth_tail[i], 0) << i;
    EXPECT_EQ(g_synth_beyond, 0u);
    EXPECT_EQ(g_synth_beyond_array[2], nullptr);
    const SovUnitGlobal& beyond = test_unit_row(sov_unit_synth, "g_synth_beyond_array");
    // The row has no codec functions, yet the load above still nulled its native pointer. The
    // strides differ because a pointer takes 4 bytes on the console and 8 natively.
    EXPECT_EQ(beyond.decode, nullptr);
    EXPECT_EQ(beyond.encode, nullptr);
    EXPECT_EQ(beyond.ps1_stride, 4u);
    EXPECT_EQ(beyond.host_stride, 8u);
    sov_unit_reset();
}

TEST_F(UnitCodecTest, RunTimeStateDecodesToZeroAndEncodesZeros) {
    const SovUnitGlobal& render = test_unit_row(sov_unit_synth, "g_synth_render");
    EXPECT_EQ(render.plain, 1);
    EXPECT_EQ(render.host_size, 128u);
    const SovUnitGlobal& frames = test_unit_row(sov_unit_synth, "g_synth_frames");
    EXPECT_EQ(frames.plain, 0);
    EXPECT_EQ(frames.ps1_stride, 8u);
    EXPECT_EQ(frames.host_stride, 16u);

    // Opposite fills on both sides: encode must replace every 0x99 in the buffer with zero without
    // letting the native 0x77 through, and decoding those zeros must then clear the 0x77 bytes,
    // native padding included.
    std::memset(g_synth_frames, 0x77, sizeof g_synth_frames);
    std::uint8_t out[16];
    std::memset(out, 0x99, sizeof out);
    frames.encode(out);
    for (std::uint8_t b : out) EXPECT_EQ(b, 0);
    frames.decode(out, nullptr);
    for (std::size_t b = 0; b < sizeof g_synth_frames; ++b)
        EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(g_synth_frames)[b], 0) << b;
}

// Image bytes that can't be decoded stop the game with its error status; they don't crash.
TEST(UnitCodecFailureTest, DamagedImagesStopTheGame) {
    // `value` is written as a 32-bit word at byte `offset` of `global` in the image, and `line` is
    // the start of the expected message.
    struct Case {
        const char* global;
        std::uint32_t offset;
        std::uint32_t value;
        const char* line;
    };
    // Offsets select a console slot or member: 12 in a table of 4-byte handlers is element 3.
    // Words are little-endian, so 0x01000000 at offset 60 sets byte 63. In the number-or-function
    // table 255 decodes as a number, while 0x100 is already looked up as an address. The grid's
    // pointer, 2 MiB above 0x80100000, must be rejected rather than wrapped back into the image.
    const Case cases[] = {
        {"g_synth_handlers", 12, k_fixture_unbuilt, "g_synth_handlers: fixture_unbuilt isn't built natively"},
        {"g_synth_handlers", 12, 0x80100804u, "g_synth_handlers: no loaded unit has a function at 0x80100804"},
        {"g_synth_flag_handlers", 8, 0x100, "g_synth_flag_handlers: no loaded unit has a function at 0x00000100"},
        {"g_synth_render", 60, 0x01000000u,
         "g_synth_render is listed as run-time state, but its byte 63 in the file is 0x01"},
        {"g_synth_state_record", 4, 0x90000000u, "g_synth_state_record.label.name: no loaded unit has 0x90000000"},
        {"g_synth_sprite", 0, 0x05100031u,
         "g_synth_sprite.tag: points 1 bytes into g_synth_handlers, inside an element"},
        {"g_synth_grid", 0, 0x80100000u + 0x200000u, "g_synth_grid.data: no loaded unit has 0x80300000"},
        // A built function of another signature in a code slot, which the game would call with the
        // slot's arguments: in a table, a number-or-function union and a record's member.
        {"g_synth_handlers", 12, k_fixture_counter,
         "unit decode: synth: g_synth_handlers: fixture_counter is a function of another kind than the slot holds\n"
         "unit decode: g_synth_handlers: wrong kind of function at 0x80100860"},
        {"g_synth_flag_handlers", 8, k_fixture_counter,
         "unit decode: synth: g_synth_flag_handlers: fixture_counter is a function of another kind"},
        {"g_synth_state_record", 12, k_fixture_counter,
         "unit decode: synth: g_synth_state_record.draw: fixture_counter is a function of another kind"},
    };
    for (const Case& c : cases) {
        // A fresh image for each case keeps one case's damage out of the next.
        TestUnitImage image = fixture_image();
        image.put32(c.global, c.offset, c.value);
        // The load runs in a child process, so its exit with status 3 doesn't end the test run.
        // The expected text is a regular expression: "(.|\n)*" spans the lines up to the final
        // message, and special characters in a new `line` would need escaping.
        EXPECT_EXIT(fixture_load(image), ::testing::ExitedWithCode(3),
                    std::string(c.line) + "(.|\n)*\\[sov-native\\] The synth program image can't be decoded")
            << c.global;
    }
}

}  // namespace
