// Address translation, slots, console-byte views and the lenient flag of the unit runtime.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/ps1_memory.h"
#include "core/unit_runtime.h"
#include "tools/unit_fixture.h"

namespace {

using UnitTranslateTest = SynthUnitTest;

TEST_F(UnitTranslateTest, ZeroAndNullTranslateWithoutFailure) {
    EXPECT_EQ(sov_unit_host_address(0, "test"), nullptr);
    EXPECT_EQ(sov_unit_decode_pointer(nullptr, 0, "test"), nullptr);
    EXPECT_EQ(sov_unit_host_code(0, "test"), nullptr);
    EXPECT_EQ(sov_unit_decode_code(nullptr, 0, sov_unit_code_kind<FixtureHandler>(), "test"), nullptr);
    EXPECT_EQ(sov_unit_ps1_address(nullptr), 0u);
    EXPECT_EQ(sov_unit_ps1_pointer(nullptr, "test"), 0u);
    EXPECT_EQ(sov_unit_ps1_code_address(nullptr, "test"), 0u);
}

TEST_F(UnitTranslateTest, StridedArrayElementsBothWays) {
    // Four-byte console pointers held as eight-byte native pointers: element 3.
    auto* host = reinterpret_cast<std::uint8_t*>(g_synth_pointers);
    EXPECT_EQ(sov_unit_host_address(address("g_synth_pointers", 12), "test"), host + 24);
    EXPECT_EQ(sov_unit_ps1_address(host + 24), address("g_synth_pointers", 12));
    EXPECT_EQ(sov_unit_ps1_address(host + 20), 0u);  // inside an element
    // A two-dimensional record array steps by whole rows.
    EXPECT_EQ(sov_unit_host_address(address("g_synth_grid", 24), "test"), &g_synth_grid[1][0]);
    EXPECT_EQ(sov_unit_ps1_address(&g_synth_grid[1][0]), address("g_synth_grid", 24));
    // Plain globals translate every byte; non-plain ones without strides only at their start.
    EXPECT_EQ(sov_unit_host_address(address("g_synth_table", 3), "test"), reinterpret_cast<std::uint8_t*>(g_synth_table) + 3);
    EXPECT_EQ(sov_unit_host_address(address("g_synth_sprite"), "test"), &g_synth_sprite);
    EXPECT_EQ(sov_unit_ps1_address(reinterpret_cast<std::uint8_t*>(g_synth_table) + 5), address("g_synth_table", 5));
}

TEST_F(UnitTranslateTest, InsideAnElementFailsOutsideLenientCalls) {
    EXPECT_DEATH(sov_unit_host_address(address("g_synth_sprite", 1), "probe"),
                 "unit decode: probe: points 1 bytes into g_synth_sprite, inside an element\n"
                 "unit decode: probe: can't place 0x801");
    EXPECT_DEATH(sov_unit_host_address(0x80300000u, "probe"), "unit decode: probe: no loaded unit has 0x80300000");
    EXPECT_DEATH(sov_unit_host_code(k_fixture_unbuilt, "probe"),
                 "probe: fixture_unbuilt isn't built natively\nunit decode: probe: no code for 0x80100840");
    int local = 0;
    EXPECT_DEATH(sov_unit_ps1_pointer(&local, "probe"), "unit decode: probe: 0x[0-9a-f]+ isn't in a loaded unit");
    EXPECT_DEATH(sov_unit_ps1_code_address(reinterpret_cast<SovUnitCode>(&sov_unit_reset), "probe"),
                 "isn't a function of a loaded unit");
}

TEST_F(UnitTranslateTest, WindowsFixedMemoryAndFunctions) {
    const std::uint32_t gap = sov_unit_synth.vram + 0x900;
    EXPECT_EQ(sov_unit_host_address(gap, "test"), image_.bytes.data() + 0x900);
    EXPECT_EQ(sov_unit_ps1_address(image_.bytes.data() + 0x900), gap);
    EXPECT_EQ(sov_unit_host_address(0x80000100u, "test"), sov_native_ram + 0x400);
    EXPECT_EQ(sov_unit_ps1_pointer(sov_native_ram + 0x400, "test"), 0x80000100u);
    EXPECT_EQ(sov_unit_host_code(k_fixture_function_b, "test"), &fixture_function_b);
    EXPECT_EQ(sov_unit_ps1_code_address(&fixture_function_a, "test"), k_fixture_function_a);
    EXPECT_EQ(sov_unit_host_bytes_left(reinterpret_cast<std::uint8_t*>(g_synth_records) + 4), sizeof g_synth_records - 4);
    EXPECT_EQ(sov_unit_host_bytes_left(image_.bytes.data()), 0u);
    EXPECT_EQ(sov_unit_is_loaded("synth"), 1);
    EXPECT_EQ(sov_unit_is_loaded("field"), 0);
}

// A code slot takes the functions of its own pointer type only; noexcept and the slot's qualifiers
// make no other kind.
TEST_F(UnitTranslateTest, CodeSlotsTakeFunctionsOfTheirKind) {
    using Counter = std::int32_t (*)(std::int32_t);
    EXPECT_EQ(sov_unit_code_kind<void (*)() noexcept>(), sov_unit_code_kind<FixtureHandler>());
    EXPECT_EQ(sov_unit_code_kind<const Counter&>(), sov_unit_code_kind<Counter>());
    EXPECT_NE(sov_unit_code_kind<Counter>(), sov_unit_code_kind<FixtureHandler>());
    EXPECT_NE(sov_unit_code_kind<std::int32_t (*)(std::uint32_t)>(), sov_unit_code_kind<Counter>());
    EXPECT_EQ(sov_unit_decode_code(nullptr, k_fixture_counter, sov_unit_code_kind<Counter>(), "test"),
              reinterpret_cast<SovUnitCode>(&fixture_counter));
    EXPECT_EQ(sov_unit_decode_code(nullptr, k_fixture_function_a, sov_unit_code_kind<FixtureHandler>(), "test"),
              &fixture_function_a);
    // Outside a load the line names no image, and the program stops.
    EXPECT_DEATH(
        sov_unit_decode_code(nullptr, k_fixture_counter, sov_unit_code_kind<FixtureHandler>(), "probe"),
        "unit decode: \\(no image\\): probe: fixture_counter is a function of another kind than the slot holds");
}

TEST_F(UnitTranslateTest, LenientCallsGiveNullAndClearTheFlag) {
    std::uint8_t source[4] = {0x31, 0x00, 0x10, 0x80};  // inside an element of g_synth_handlers
    void* out = reinterpret_cast<void*>(1);
    sov_unit_decode_lenient(
        [](const std::uint8_t* s, void* d) {
            std::uint32_t a;
            std::memcpy(&a, s, 4);
            *static_cast<void**>(d) = sov_unit_decode_pointer(nullptr, a, "lenient");
            EXPECT_EQ(sov_unit_host_code(k_fixture_unbuilt, "lenient"), nullptr);
            EXPECT_EQ(sov_unit_host_code(0x80300000u, "lenient"), nullptr);
            EXPECT_EQ(sov_unit_decode_code(nullptr, k_fixture_counter, sov_unit_code_kind<FixtureHandler>(), "lenient"),
                      nullptr);
        },
        source, &out);
    EXPECT_EQ(out, nullptr);
    int local = 0;
    const void* pointer = &local;
    std::uint8_t word[4] = {1, 1, 1, 1};
    sov_unit_encode_lenient(
        [](const void* s, std::uint8_t* d) {
            const std::uint32_t a = sov_unit_ps1_pointer(*static_cast<const void* const*>(s), "lenient");
            std::memcpy(d, &a, 4);
        },
        &pointer, word);
    EXPECT_EQ(std::memcmp(word, "\0\0\0\0", 4), 0);
    EXPECT_DEATH(sov_unit_ps1_pointer(&local, "strict"), "isn't in a loaded unit");
}

TEST_F(UnitTranslateTest, ReadsAcrossGlobalsAndGaps) {
    std::uint8_t out[24];
    ASSERT_EQ(sov_unit_read_ps1(address("g_synth_bytes", 8), out, sizeof out), 1);
    EXPECT_EQ(std::memcmp(out, image_.at("g_synth_bytes", 8), sizeof out), 0);  // bytes then words
    // Bytes before the first global belong to the image but to no global.
    std::uint8_t gap[8];
    std::memset(gap, 0x33, sizeof gap);
    EXPECT_EQ(sov_unit_read_ps1(address("g_synth_bytes") - 4, gap, sizeof gap), 0);
    const std::uint8_t expected[8] = {0, 0, 0, 0, 1, 2, 3, 4};
    EXPECT_EQ(std::memcmp(gap, expected, 8), 0);
    // A non-plain global is read through its encoder, from its current native values.
    g_synth_records[1].value = 0x0102;
    std::uint8_t element[8];
    ASSERT_EQ(sov_unit_read_ps1(address("g_synth_records", 8), element, 8), 1);
    EXPECT_EQ(element[4], 0x02);
    EXPECT_EQ(element[5], 0x01);
    // Rows beyond the resident end that aren't plain have no console view.
    std::uint8_t none[4];
    EXPECT_EQ(sov_unit_read_ps1(address("g_synth_beyond_array"), none, 4), 0);
}

TEST_F(UnitTranslateTest, WritingOneElementRedecodesTheGlobal) {
    const std::int16_t value = 0x4321;
    ASSERT_EQ(sov_unit_write_ps1(address("g_synth_records", 8 + 4), &value, 2), 1);
    EXPECT_EQ(g_synth_records[1].value, 0x4321);
    EXPECT_EQ(g_synth_records[0].data, g_synth_bytes);
    EXPECT_EQ(g_synth_records[0].value, -2);
    EXPECT_EQ(g_synth_records[2].data, reinterpret_cast<std::uint8_t*>(&g_synth_sprite));
    // A write spanning two plain globals lands in both; bytes without a global make the result 0.
    const std::uint8_t across[8] = {9, 9, 9, 9, 8, 8, 8, 8};
    ASSERT_EQ(sov_unit_write_ps1(address("g_synth_bytes", 12), across, 8), 1);
    EXPECT_EQ(g_synth_bytes[15], 9);
    EXPECT_EQ(g_synth_words[0], 0x08080808u);
    EXPECT_EQ(sov_unit_write_ps1(address("g_synth_bytes") - 1, across, 2), 0);
    EXPECT_EQ(g_synth_bytes[0], 9);
}

// A table no global holds is read from the loaded image's window: bytes past the table, or past
// what a short file streamed, read as 0, and so does every byte while the unit isn't loaded.
TEST_F(UnitTranslateTest, ReadsATableFromTheLoadedImage) {
    const SovUnitTable& table = sov_unit_synth_table_synth_lookup;
    ASSERT_EQ(table.size, 12u);
    for (std::uint32_t i = 0; i < 12; ++i) image_.put8(table, i, static_cast<std::uint8_t>(0x50 + i));
    std::uint8_t out[16];
    std::memset(out, 0xEE, sizeof out);
    EXPECT_EQ(sov_unit_read_table(&table, out, 12), 1);
    EXPECT_EQ(out[0], 0x50);
    EXPECT_EQ(out[11], 0x5B);
    EXPECT_EQ(out[12], 0xEE);
    EXPECT_EQ(sov_unit_read_table(&table, out, sizeof out), 0);  // asks for more than the table holds
    EXPECT_EQ(out[11], 0x5B);
    EXPECT_EQ(out[12], 0);
    // No global lies over the table's bytes, and the image's counts left it out.
    EXPECT_EQ(sov_unit_host_address(table.address, "test"), image_.at(table));
    EXPECT_EQ(sov_unit_synth.global_count, 20u);

    // A file cut short inside the table: one line names the image and the table.
    sov_unit_limit_window(&sov_unit_synth, table.address + 5 - sov_unit_synth.vram);
    testing::internal::CaptureStderr();
    EXPECT_EQ(sov_unit_read_table(&table, out, 12), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[sov-native] The synth image as streamed holds 5 of the 12 bytes of its table g_synth_lookup; the rest "
              "reads as 0.\n");
    EXPECT_EQ(out[4], 0x54);
    EXPECT_EQ(out[5], 0);

    sov_unit_reset();
    out[0] = 1;
    testing::internal::CaptureStderr();
    EXPECT_EQ(sov_unit_read_table(&table, out, 12), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[sov-native] The synth image isn't loaded, so its table g_synth_lookup reads as 0.\n");
    EXPECT_EQ(out[0], 0);
}

// Hand-built units with the console ranges of the real images.
const SovUnit k_resident{"slus", 0x80010000u, 0x2F000u, nullptr, 0, nullptr, 0};
const SovUnit k_field{"field", 0x8004FC70u, 0xD4368u, nullptr, 0, nullptr, 0};
const SovUnit k_wmap{"wmap", 0x8004FC70u, 0x163668u, nullptr, 0, nullptr, 0};
const SovUnit k_menu{"menu", 0x80140000u, 0x2B9DCu, nullptr, 0, nullptr, 0};
const SovUnit k_gname{"gname", 0x80140000u, 0xF8D8u, nullptr, 0, nullptr, 0};

TEST(UnitSlotTest, OverlappingUnitsReplaceEachOther) {
    sov_unit_reset();
    sov_unit_load(&k_resident, nullptr, nullptr);
    sov_unit_load(&k_wmap, nullptr, nullptr);
    sov_unit_load(&k_field, nullptr, nullptr);  // same load address as the world map
    EXPECT_EQ(sov_unit_is_loaded("wmap"), 0);
    EXPECT_EQ(sov_unit_is_loaded("field"), 1);
    sov_unit_load(&k_menu, nullptr, nullptr);
    EXPECT_EQ(sov_unit_is_loaded("field"), 1);
    sov_unit_load(&k_wmap, nullptr, nullptr);  // reaches past 0x80140000: evicts both overlays
    EXPECT_EQ(sov_unit_is_loaded("field"), 0);
    EXPECT_EQ(sov_unit_is_loaded("menu"), 0);
    EXPECT_EQ(sov_unit_is_loaded("wmap"), 1);
    EXPECT_EQ(sov_unit_is_loaded("slus"), 1);
    sov_unit_load(&k_gname, nullptr, nullptr);
    EXPECT_EQ(sov_unit_is_loaded("wmap"), 0);
    EXPECT_EQ(sov_unit_is_loaded("gname"), 1);
    sov_unit_reset();
}

TEST(UnitSlotTest, UnloadAtEmptiesOnlyTheUnitHoldingTheAddress) {
    sov_unit_reset();
    sov_unit_load(&k_resident, nullptr, nullptr);
    sov_unit_load(&k_field, nullptr, nullptr);
    sov_unit_load(&k_gname, nullptr, nullptr);
    sov_unit_unload_at(0x80140000u);
    EXPECT_EQ(sov_unit_is_loaded("gname"), 0);
    EXPECT_EQ(sov_unit_is_loaded("field"), 1);
    sov_unit_unload_at(0x8004FC70u + 0xD4368u);  // just past the field image
    EXPECT_EQ(sov_unit_is_loaded("field"), 1);
    sov_unit_unload_at(0x8004FC70u);
    EXPECT_EQ(sov_unit_is_loaded("field"), 0);
    EXPECT_EQ(sov_unit_is_loaded("slus"), 1);
    sov_unit_reset();
}

TEST(UnitSlotTest, AFifthUnitAborts) {
    sov_unit_reset();
    const SovUnit units[5] = {
        {"a", 0x80010000u, 0x100u, nullptr, 0, nullptr, 0}, {"b", 0x80020000u, 0x100u, nullptr, 0, nullptr, 0},
        {"c", 0x80030000u, 0x100u, nullptr, 0, nullptr, 0}, {"d", 0x80040000u, 0x100u, nullptr, 0, nullptr, 0},
        {"e", 0x80050000u, 0x100u, nullptr, 0, nullptr, 0}};
    for (int i = 0; i < 4; ++i) sov_unit_load(&units[i], nullptr, nullptr);
    sov_unit_load(&units[0], nullptr, nullptr);  // reloading takes its own slot again
    EXPECT_DEATH(sov_unit_load(&units[4], nullptr, nullptr),
                 "unit decode: e: too many units loaded at once, loading at 0x80050000");
    sov_unit_reset();
}

}  // namespace
