/*
 * Builds the console-format image that the synthetic unit's tests decode, and loads it.
 * fixture_image starts from a TestUnitImage and writes values by global name and console byte
 * offset, so the offsets follow the layout with four-byte pointers, not the native structs.
 * fixture_load then hands the buffer to the runtime. The fixture functions supply native code for
 * the unit's code addresses.
 */
#include "tools/unit_fixture.h"


void fixture_function_a(void) {}
void fixture_function_b(void) {}
std::int32_t fixture_counter(std::int32_t step) { return step + 1; }

TestUnitImage fixture_image(void) {
    TestUnitImage im(sov_unit_synth);
    for (std::uint8_t i = 0; i < 16; ++i) im.put8("g_synth_bytes", i, static_cast<std::uint8_t>(i + 1));
    const std::uint32_t words[] = {1, 0xFFFFFFFFu, 0x12345678u, 0};
    for (std::uint32_t i = 0; i < 4; ++i) im.put32("g_synth_words", 4 * i, words[i]);
    // Code slots hold console addresses; the null entries at both ends must decode to null
    // functions.
    const std::uint32_t handlers[] = {0, k_fixture_function_a, k_fixture_function_b, 0};
    for (std::uint32_t i = 0; i < 4; ++i) im.put32("g_synth_handlers", 4 * i, handlers[i]);
    // Each word is either a plain number or a function address, so a decoder has to tell 0xFF and
    // 7 from k_fixture_function_a.
    const std::uint32_t flags[] = {0xFF, k_fixture_function_a, 0, 7};
    for (std::uint32_t i = 0; i < 4; ++i) im.put32("g_synth_flag_handlers", 4 * i, flags[i]);
    // Covers a pointer into the middle of a byte array, one to record 2 (2 * 8 = 16), a null, and
    // an address in the image that no global covers.
    const std::uint32_t pointers[] = {im.address("g_synth_bytes", 3), im.address("g_synth_records", 16), 0,
                                      sov_unit_synth.vram + 0x900};
    for (std::uint32_t i = 0; i < 4; ++i) im.put32("g_synth_pointers", 4 * i, pointers[i]);
    im.put32("g_synth_pointer", 0, 0x80000100u);  // main memory outside every unit
    im.put32("g_synth_records", 0, im.address("g_synth_bytes"));
    // Reads as -2 in the signed 16-bit member. Console records are 8 bytes, so offset 12 is the
    // value of record 1, whose pointer stays unset.
    im.put16("g_synth_records", 4, 0xFFFE);
    im.put16("g_synth_records", 12, 0x1234);
    im.put32("g_synth_records", 16, im.address("g_synth_sprite"));
    im.put16("g_synth_records", 20, 7);
    for (std::uint32_t e = 0; e < 2; ++e)
        for (std::uint32_t b = 4; b < 20; ++b) im.put8("g_synth_sprites", 20 * e + b, static_cast<std::uint8_t>(0x40 + b + e));
    // A console tag packs a 24-bit link and, in its top byte, a length: here length 4 and the end
    // marker 0xFFFFFF.
    im.put32("g_synth_sprites", 0, 0x04FFFFFFu);
    im.put32("g_synth_sprites", 20, 0xFF000000u | (im.address("g_synth_sprite") & 0xFFFFFFu));
    im.put32("g_synth_sprite", 0, 0x03000000u);
    for (std::uint32_t b = 4; b < 20; ++b) im.put8("g_synth_sprite", b, static_cast<std::uint8_t>(0x90 + b));
    const std::uint32_t vector[] = {1, 0xFFFFFFFEu, 3, 0};
    for (std::uint32_t i = 0; i < 4; ++i) im.put32("g_synth_vector", 4 * i, vector[i]);
    for (std::uint32_t i = 0; i < 9; ++i) im.put16("g_synth_matrix", 2 * i, static_cast<std::uint16_t>(i + 1));
    // Nine 16-bit cells end at byte 18, so the 32-bit translation starts at 20. 0xFFFFFF38 is
    // -200.
    const std::uint32_t t[] = {100, 0xFFFFFF38u, 300};
    for (std::uint32_t i = 0; i < 3; ++i) im.put32("g_synth_matrix", 20 + 4 * i, t[i]);
    im.put32("g_synth_long", 0, 0xFFFFFFFBu);
    im.put32("g_synth_state_record", 0, 42);
    im.put32("g_synth_state_record", 4, im.address("g_synth_bytes", 5));
    im.put32("g_synth_state_record", 8, 0xDEADBEEFu);
    im.put32("g_synth_state_record", 12, k_fixture_function_b);
    im.put32("g_synth_state_record", 16, 0xFFFFFFFFu);
    // With only the top bit set, a sign-extending copy into a 64-bit u_long would show.
    im.put32("g_synth_state_record", 20, 0x80000000u);
    for (std::uint32_t r = 0; r < 2; ++r) {
        for (std::uint32_t c = 0; c < 3; ++c) {
            // Rows are 24 bytes, cells 8. For r = 1, c = 2 the offset is 40, the odd sum selects
            // table byte 4, and the value is 5.
            const std::uint32_t off = 24 * r + 8 * c;
            im.put32("g_synth_grid", off, (r + c) % 2 ? im.address("g_synth_table", 2 * c) : 0);
            im.put16("g_synth_grid", off + 4, static_cast<std::uint16_t>(3 * r + c));
        }
    }
    for (std::uint32_t i = 0; i < 8; ++i) im.put16("g_synth_table", 2 * i, static_cast<std::uint16_t>(0x1000 * i + 1));
    for (std::uint32_t i = 0; i < 16; ++i) im.put8("g_synth_tail", i, static_cast<std::uint8_t>(0xA0 + i));
    return im;
}

// The same buffer serves as image and window, so the caller must keep `image` alive and its bytes
// in place until the slots are reset.
void fixture_load(TestUnitImage& image) {
    sov_unit_reset();
    sov_unit_load(image.unit, image.bytes.data(), image.bytes.data());
}
