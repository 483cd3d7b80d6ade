#include "title/title_disc.h"

#include <cstring>
#include <string>
#include <vector>

#include "cd/cd_test_compressor.h"
#include "game/audio/zemo_fixture_disc.h"
#include "movie/movie_test_str.h"
#include "overlays/overlay_entries.h"
#include "support/unit_image.h"
#include "title/title_image.h"

namespace title_test {

namespace {

using Bytes = std::vector<std::uint8_t>;

void put32_at(Bytes& out, std::size_t at, std::uint32_t v) {
    if (out.size() < at + 4) out.resize(at + 4);
    std::memcpy(out.data() + at, &v, 4);
}

// "ZEMO" as the driver compares it: one little-endian word.
constexpr std::uint32_t k_zemo = 0x4F4D455A;

// A song container: the sequence (or definitions) as section 1, the bank as section 2.
Bytes container(const Bytes& first, const Bytes& second) {
    Bytes file(12, 0);
    put32_at(file, 0, 2);
    put32_at(file, 4, 12);
    put32_at(file, 8, static_cast<std::uint32_t>(12 + first.size()));
    file.insert(file.end(), first.begin(), first.end());
    file.insert(file.end(), second.begin(), second.end());
    return file;
}

// Effect definitions: no programs (every table entry 0xFFFF), then an empty sequence region.
Bytes no_effects(void) {
    Bytes defs(16 + 2304 + 16, 0);
    put32_at(defs, 0, k_zemo);
    std::memset(defs.data() + 16, 0xFF, 1536);
    return defs;
}

bool write(const std::filesystem::path& root, const std::string& relative, const Bytes& bytes) {
    const std::filesystem::path path = root / relative;
    std::filesystem::create_directories(path.parent_path());
    return test_write_file(path.string(), bytes);
}

Bytes tagged(std::uint32_t id, std::size_t size) {
    Bytes image(size);
    for (std::size_t i = 0; i < size; ++i) image[i] = static_cast<std::uint8_t>(i * 7 + id);
    std::memcpy(image.data(), &id, sizeof id);
    return image;
}

// Picture A of the title's picture block: a 4-bit TIM at (320, 0), 256 by 128 pixels, with three
// palettes in one row at (0, 480): the cursor's (amber), the caption's and the selected item's
// (white), the other items' (grey). The caption and the two items are bars of different lengths
// in their 16-row bands, the cursor's four blink frames arrows at u 128, 144, 160 and 176, v 112.
Bytes menu_picture(void) {
    constexpr int w = 256, h = 128;
    std::vector<std::uint8_t> index(w * h, 0);
    auto fill = [&](int u0, int v0, int u1, int v1, std::uint8_t value) {
        for (int v = v0; v < v1; ++v)
            for (int u = u0; u < u1; ++u) index[static_cast<std::size_t>(v * w + u)] = value;
    };
    for (int u = 8; u < 120; u += 12) fill(u, 4, u + 9, 12, 1);  // caption: a row of letters
    fill(16, 20, 112, 28, 1);                                    // item 0: a long bar
    fill(16, 36, 72, 44, 1);                                     // item 1: a short bar
    for (int f = 0; f < 4; ++f)
        for (int r = 0; r < 16; ++r) {
            const int reach = 8 - (r < 8 ? 7 - r : r - 8);
            fill(128 + 16 * f + 2, 112 + r, 128 + 16 * f + 2 + reach + f, 113 + r, static_cast<std::uint8_t>(2 + f));
        }
    std::vector<std::uint16_t> palettes(48, 0);
    for (int f = 0; f < 4; ++f)
        palettes[static_cast<std::size_t>(2 + f)] = static_cast<std::uint16_t>(31 | (24 - 4 * f) << 5);
    palettes[16 + 1] = 0x7FFF;
    palettes[32 + 1] = 0x4210;
    std::vector<std::uint16_t> pixels(w * h / 4);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        for (int n = 0; n < 4; ++n) pixels[i] = static_cast<std::uint16_t>(pixels[i] | index[4 * i + n] << (4 * n));
    Bytes tim;
    put32(tim, 0x10);
    put32(tim, 0x08);
    put_tim_block(tim, 0, 480, 16, palettes);
    put_tim_block(tim, 320, 0, w / 4, pixels);
    return tim;
}

// Picture B: the 16-bit backdrop at (320, 256), 320 by 232 pixels: a sky graded across and down,
// darker ground below row 160, and a light line at the left of each 64-pixel page it is drawn from.
Bytes backdrop_picture(void) {
    constexpr int w = 320, h = 232;
    std::vector<std::uint16_t> pixels(w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int r = 2 + x * 12 / w, g = 4 + y * 16 / h, b = 28 - y * 10 / h;
            if (y >= 160) r = 4, g = 10 + (x + y) % 8, b = 3;
            if (x % 64 == 0) r = g = b = 26;
            pixels[static_cast<std::size_t>(y * w + x)] = static_cast<std::uint16_t>(r | g << 5 | b << 10);
        }
    Bytes tim;
    put32(tim, 0x10);
    put32(tim, 0x02);
    put_tim_block(tim, 320, 256, w, pixels);
    return tim;
}

// The title's picture block: word 1 the offset of picture A, word 2 that of picture B.
void put_menu_pictures(TestUnitImage& title) {
    const Bytes a = menu_picture();
    const Bytes b = backdrop_picture();
    const auto a_at = static_cast<std::uint32_t>(16);
    const auto b_at = static_cast<std::uint32_t>(16 + a.size());
    title.put32("g_title_menu_tim_table", 4, a_at);
    title.put32("g_title_menu_tim_table", 8, b_at);
    std::memcpy(title.at("g_title_menu_tim_table", a_at), a.data(), a.size());
    std::memcpy(title.at("g_title_menu_tim_table", b_at), b.data(), b.size());
}

}  // namespace

Bytes silent_bank(std::uint32_t key) {
    Bytes bank(64 + 16, 0);
    put32_at(bank, 0, k_zemo);
    put32_at(bank, 4, key);
    put32_at(bank, 16, 0x1010);  // sound-RAM destination
    put32_at(bank, 20, 16);      // sample bytes
    bank[64 + 1] = 0x07;
    return bank;
}

Bytes silent_song(void) {
    Bytes song(64, 0);
    put32_at(song, 0, k_zemo);
    return song;
}

std::vector<std::uint8_t> silent_song_file(std::uint32_t bank_key) {
    return container(silent_song(), silent_bank(bank_key));
}

std::vector<std::uint8_t> title_disc_image(void) {
    TestUnitImage title = title_image();
    put_menu_pictures(title);
    // The image as the disc holds it begins with the word the loader identifies the title by.
    std::memcpy(title.bytes.data(), &g_title_overlay_id, sizeof g_title_overlay_id);
    return title.bytes;
}

bool write_title_disc(const std::filesystem::path& root) {
    const std::vector<std::uint8_t> title = title_disc_image();
    if (!write(root, "SLUS_047.29", zemo_fixture::resident_executable()) ||
        !write(root, "MAP/FDATA/FONT.PRS", cd_test::compress(tagged(0x464F4E54, 256))) ||
        !write(root, "BIN/MOVIE.BIN", cd_test::compress(tagged(0x4D4F5649, 64))) ||
        !write(root, "BIN/TITLE.BIN", cd_test::compress(title)) ||
        // The title reads its sound files as they lie on the disc.
        !write(root, "SOUND/EFFECT.SET", container(no_effects(), silent_bank(0x00010001))) ||
        !write(root, "SOUND/MSC_DATA.DAT", silent_song_file(0x00020001)))
        return false;
    movie_test::write_opening_movie(root);
    return std::filesystem::is_regular_file(root / "MOVIE" / "OPEN.STR");
}

}  // namespace title_test
