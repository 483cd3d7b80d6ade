/*
 * Checks the lowest layer of scene reading: little-endian fields, section names, the header of ten
 * offsets, and the layout section with its records. Control follows the order a caller needs: read
 * the header, then the layout count, then single records by index. Errors are returned as text,
 * with null for success. Most inputs are written by hand with header_file, because SceneBuilder
 * lays its sections out in order and aligned.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/scene_builder.h"
#include "data/scene_file.h"

using namespace scene_fixture;

namespace {

/// A header of ten offsets followed by `body_size` zero bytes.
Bytes header_file(std::vector<std::uint32_t> offsets, std::size_t body_size = 0) {
    Bytes file;
    for (std::uint32_t offset : offsets) file = cat({file, le32(offset)});
    file.resize(file.size() + body_size, 0);
    return file;
}

// Mapping null to "ok" lets passing and failing cases share one expected column and compares the
// text rather than pointers.
std::string text(const char* error) {
    return error ? error : "ok";
}

}  // namespace

// Offsets 1 and 2 cannot both be multiples of four, so at least one 32-bit read is unaligned. The
// last one has 0xFF as its top byte, which must stay part of an unsigned value.
TEST(SceneFile, FieldsAreLittleEndianAtAnyAlignment) {
    const std::uint8_t bytes[] = {0xAA, 0x34, 0x12, 0x78, 0x56, 0xFF};
    EXPECT_EQ(sov_data_u16(bytes + 1), 0x1234u);
    EXPECT_EQ(sov_data_u32(bytes + 1), 0x56781234u);
    EXPECT_EQ(sov_data_u32(bytes + 2), 0xFF567812u);
}

TEST(SceneFile, SectionNames) {
    EXPECT_STREQ(sov_scene_section_name(0), "layout");
    EXPECT_STREQ(sov_scene_section_name(1), "event_scripts");
    EXPECT_STREQ(sov_scene_section_name(4), "records");
    EXPECT_STREQ(sov_scene_section_name(9), "group_bounds");
    EXPECT_EQ(sov_scene_section_name(10), nullptr);
    EXPECT_EQ(sov_scene_section_name(-1), nullptr);
}

// Truncation is tested first, then the layout offset, then alignment and bounds, then order. An
// offset equal to the file size is valid and gives an empty section: 44 passes in a 44-byte file,
// while 48 fails in one of 45 bytes. Offset 36 is aligned and in range, so it gets as far as the
// order check.
TEST(SceneFile, HeaderChecksInOrder) {
    const std::vector<std::uint32_t> forty(10, 40);
    const std::string aligned = "section offsets must be aligned and within the file";
    const std::string order = "section offsets must be in file order";
    Bytes big_endian = header_file({40, 44, 44, 44, 44, 44, 44, 44, 44, 43}, 4);
    // The explicit length matters because the literal begins with zero bytes, where a string copy
    // would stop.
    std::memcpy(big_endian.data(), "\0\0\0\x28", 4);  // also misaligned later: the layout test comes first
    struct Case {
        const char* name;
        Bytes file;
        std::string expected;
    } cases[] = {
        {"all empty", header_file(forty), "ok"},
        {"one byte short", Bytes(39, 40), "truncated scene header"},
        {"big-endian layout offset", big_endian, "expected scene layout offset 0x28"},
        {"offset at the file end", header_file({40, 40, 40, 40, 40, 40, 40, 40, 40, 44}, 4), "ok"},
        {"aligned offset past the end", header_file({40, 40, 40, 40, 40, 40, 40, 40, 40, 48}, 5), aligned},
        {"unaligned offset", header_file({40, 42, 44, 44, 44, 44, 44, 44, 44, 44}, 4), aligned},
        {"section before the layout", header_file({40, 36, 40, 40, 40, 40, 40, 40, 40, 40}), order},
        {"sections out of order", header_file({40, 48, 44, 48, 48, 48, 48, 48, 48, 48}, 8), order},
    };
    for (const Case& c : cases) {
        SovSceneHeader header{};
        EXPECT_EQ(text(sov_scene_header_read(c.file.data(), c.file.size(), &header)), c.expected) << c.name;
    }
    SovSceneHeader header{};
    // The size of 100 would pass the length check, so the null pointer itself has to be refused.
    EXPECT_STREQ(sov_scene_header_read(nullptr, 100, &header), "truncated scene header");
}

// A section ends where the next one starts, so equal offsets give an empty section. The last one
// runs to the file size, here 48 to 51; starts must be aligned but the file end need not be.
TEST(SceneFile, HeaderSectionsRunToTheNextAndTheFileEnd) {
    const Bytes file = header_file({40, 40, 44, 44, 48, 48, 48, 48, 48, 48}, 11);  // 51 bytes, unaligned end
    SovSceneHeader header{};
    ASSERT_EQ(sov_scene_header_read(file.data(), file.size(), &header), nullptr);
    EXPECT_EQ(header.file_size, 51u);
    EXPECT_EQ(header.sections[0].start, 40u);
    EXPECT_EQ(header.sections[0].end, 40u);
    EXPECT_EQ(header.sections[1].end, 44u);
    EXPECT_EQ(header.sections[3].end, 48u);
    EXPECT_EQ(header.sections[9].start, 48u);
    EXPECT_EQ(header.sections[9].end, 51u);

    SovSceneHeader untouched{};
    // The 7 is a marker: a failed read must leave the caller's header as it was.
    untouched.file_size = 7;
    const Bytes bad = header_file({40, 40, 40, 40, 40, 40, 40, 40, 40, 41}, 4);
    EXPECT_NE(sov_scene_header_read(bad.data(), bad.size(), &untouched), nullptr);
    EXPECT_EQ(untouched.file_size, 7u);
}

// The section must be exactly 4 + 48 * count bytes. The wrapping case needs wide arithmetic:
// 0x10000001 * 48 is 0x300000030, whose low 32 bits are 48, the size of one record. The count is
// written even on a mismatch; it keeps its starting -7 when there are too few bytes to hold it.
TEST(SceneFile, LayoutCountMustMatchTheSection) {
    const std::string mismatch = "layout count does not match the section size";
    struct Case {
        const char* name;
        Bytes layout;
        std::string expected;
        std::int32_t reported;
    } cases[] = {
        {"no count", {0, 0}, "missing layout record count", -7},
        {"empty", le32(0), "ok", 0},
        {"count 1 in 4 bytes", le32(1), mismatch, 1},
        {"negative", cat({le32(0xFFFFFFFF), Bytes(48, 0)}), mismatch, -1},
        {"count that wraps to one record", cat({le32(0x10000001), Bytes(48, 0)}), mismatch, 0x10000001},
        {"one record", cat({le32(1), Bytes(48, 0)}), "ok", 1},
        {"trailing byte", cat({le32(1), Bytes(49, 0)}), mismatch, 1},
    };
    for (const Case& c : cases) {
        // The layout is the last section so its length is exactly the bytes given.
        Bytes file = cat({header_file(std::vector<std::uint32_t>(10, 40)), c.layout});
        SovSceneHeader header{};
        ASSERT_EQ(sov_scene_header_read(file.data(), file.size(), &header), nullptr) << c.name;
        // With each offset at 40 the header gives section 0 no bytes, so its end is moved by hand.
        // This allows lengths such as 2 or 53, which an aligned following section would rule out.
        header.sections[0].end = header.file_size;
        std::int32_t count = -7;
        EXPECT_EQ(text(sov_layout_count(file.data(), &header, &count)), c.expected) << c.name;
        EXPECT_EQ(count, c.reported) << c.name;
    }
}

TEST(SceneFile, LayoutRecordsAreCopiedAsStored) {
    LayoutRecordSpec first;
    LayoutRecordSpec second;
    second.control = 0x80000170;
    second.condition_variable = 0xA02;
    second.condition_minimum = 3;
    second.condition_maximum = 250;
    second.position = 0x04560123;
    second.source = 0x0105;
    second.enabled_events = 0x8001;
    for (int k = 0; k < 16; ++k) second.scripts[k] = static_cast<std::uint16_t>(0x8000 + k);
    const Bytes file = SceneBuilder{}.section(0, layout_section({first, second})).build();
    SovSceneHeader header{};
    ASSERT_EQ(sov_scene_header_read(file.data(), file.size(), &header), nullptr);
    std::int32_t count = 0;
    ASSERT_EQ(sov_layout_count(file.data(), &header, &count), nullptr);
    ASSERT_EQ(count, 2);
    SovLayoutRecord record{};
    sov_layout_record_read(file.data(), &header, 1, &record);
    // The offset counts from the start of the file: 40 for the header, 4 for the count and 48 for
    // the record before it.
    EXPECT_EQ(record.offset, 40u + 4 + 48);
    EXPECT_EQ(record.control, 0x80000170u);
    EXPECT_EQ(record.condition_variable, 0xA02);
    EXPECT_EQ(record.condition_minimum, 3);
    EXPECT_EQ(record.condition_maximum, 250);
    EXPECT_EQ(record.position, 0x04560123u);
    EXPECT_EQ(record.source, 0x0105);
    EXPECT_EQ(record.enabled_events, 0x8001);
    EXPECT_EQ(record.scripts[0], 0x8000);
    EXPECT_EQ(record.scripts[15], 0x800F);
}
