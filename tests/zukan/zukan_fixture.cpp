/*
 * Sets up the encyclopedia's tables and builds the entry pages that tests read through the
 * harness's disc. SetUp loads a nearly blank image and then fills the tables, so a test starts
 * from known ranges, order and values and changes just what it needs. Pages are assembled front to
 * back in a byte vector, with each offset in the head written once its part's position is known.
 * They go into the harness's file map, which the file size lookup at the end also reads.
 */
#include "zukan/zukan_fixture.h"

#include <cstring>
#include <string>

#include "overlays/zukan/zukan_globals.h"

extern const SovUnit sov_unit_zukan;

namespace zukan_test {

namespace {

// Copying the bytes allows a write at an odd address, which a cast pointer would not; the target
// bytes must already exist.
void put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) { std::memcpy(&b[at], &v, 2); }
void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) { std::memcpy(&b[at], &v, 4); }

}  // namespace

// The head's offsets count from the start of the page. With two sprites and no indent, the sprites
// start at 20, the text table at 20 + 4 + 32 = 56, the linked pages at 156 and the picture at 160,
// for 720 bytes in all.
std::vector<std::uint8_t> entry_page(int sprites, std::uint16_t previous, std::uint16_t next, int indent,
                                     std::uint32_t tim_flags) {
    std::vector<std::uint8_t> b(20, 0);
    put32(b, 0, 5);
    put32(b, 4, static_cast<std::uint32_t>(b.size()));
    b.resize(b.size() + 4 + 16 * sprites);
    put16(b, 20, static_cast<std::uint16_t>(sprites));
    for (int s = 0; s < sprites; ++s) {
        const std::size_t at = 24 + 16 * s;
        put16(b, at, static_cast<std::uint16_t>(100 + 10 * s));
        put16(b, at + 2, 50);
        b[at + 4] = static_cast<std::uint8_t>(8 * s);
        b[at + 6] = 4;
        put16(b, at + 8, 8);
        put16(b, at + 10, 8);
        put16(b, at + 12, static_cast<std::uint16_t>(64 + 3 + s));  // only the low 6 bits count
    }
    const std::size_t text = b.size();
    put32(b, 8, static_cast<std::uint32_t>(text));
    b.resize(text + 24);
    for (int line = 0; line < 12; ++line) {
        put16(b, text + 2 * line, static_cast<std::uint16_t>(b.size() - text));
        const std::string s = std::string(line == 0 ? indent : 0, ' ') + "line" + std::to_string(line);
        b.insert(b.end(), s.begin(), s.end());
        b.push_back(0);
    }
    while (b.size() % 4 != 0) b.push_back(0);
    put32(b, 16, static_cast<std::uint32_t>(b.size()));
    b.resize(b.size() + 4);
    put16(b, b.size() - 4, previous);
    put16(b, b.size() - 2, next);
    // The picture starts directly behind the two links, so the next link is always the last two
    // bytes before it.
    put32(b, 12, static_cast<std::uint32_t>(b.size()));
    // The TIM: a 16-colour palette block, then 4 x 2 halfwords of pixels.
    const std::uint32_t head[2] = {0x10, tim_flags};
    const std::size_t tim = b.size();
    b.resize(tim + 8 + 12 + 512 + 12 + 16);
    put32(b, tim, head[0]);
    put32(b, tim + 4, head[1]);
    // A block's length includes its own 12-byte header: 256 x 1 colours of 2 bytes make 512, and 4
    // x 2 pixels halfwords make 16.
    put32(b, tim + 8, 12 + 512);
    put16(b, tim + 16, 256);
    put16(b, tim + 18, 1);
    put16(b, tim + 20, 0x1234);
    const std::size_t pixels = tim + 8 + 12 + 512;
    put32(b, pixels, 12 + 16);
    put16(b, pixels + 8, 4);
    put16(b, pixels + 10, 2);
    put16(b, pixels + 12, 0xBEEF);
    return b;
}

void ZukanTest::SetUp() {
    MenuScreenTest::SetUp();
    std::vector<std::uint8_t> image(sov_unit_zukan.image_size, 0);
    std::memcpy(image.data(), "\x08\0\0\0", 4);
    sov_unit_load(&sov_unit_zukan, image.data(), image.data());
    fill_tables();
}

void ZukanTest::fill_tables(void) {
    // Slot c + 1 is both the end of category c and the start of the next. Values are one more than
    // their index, so a test notices when the two are swapped.
    for (int c = 0; c < zukan_category_range_count; ++c) g_zukan_category_ranges[c] = c == 0 ? 1 : 10 * c;
    for (int g = 0; g < zukan_group_range_count; ++g) g_zukan_group_ranges[g] = 10 * g;
    int n = 0;
    for (int k = 1; k < 300; ++k) g_zukan_display_order[n++] = static_cast<std::uint16_t>(k);
    g_zukan_display_order[n] = zukan_display_order_end;
    for (int k = 0; k < zukan_entry_value_count; ++k) g_zukan_entry_values[k] = static_cast<std::int16_t>(k + 1);
}

void ZukanTest::put_page(int value, std::vector<std::uint8_t> page) {
    menu_test::world().files[zukan_entry_resource_base + value] = std::move(page);
}

}  // namespace zukan_test

// Disc file sizes from the harness's disc.
long long field_disc_file_bytes(int resource) {
    // A lookup with find leaves the map unchanged, where indexing would add an empty file. A
    // missing file gives -1, which keeps it apart from an empty one, 0.
    const auto& files = menu_test::world().files;
    const auto found = files.find(resource);
    return found == files.end() ? -1 : static_cast<long long>(found->second.size());
}
