#include "demodisc/demo_save.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cd/cd_test_compressor.h"
#include "common/card_save_file.h"
#include "common/card_steps.h"
#include "demodisc/demo_bytes.h"
#include "demodisc/demo_canvas.h"
#include "demodisc/demo_files.h"
#include "demodisc/demo_texts.h"
#include "overlays/carda/carda_steps.h"
#include "overlays/cload/cload_private.h"
#include "title/title_image.h"

extern const SovUnit sov_unit_cload;
extern const SovUnit sov_unit_carda;

namespace demo_disc {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Step lists of the continue screen (synthetic: the disc's own bytes are not known here). The first
// scan sets the retries, checks the card, clears and reloads it, then lists its directory; the
// card check is repeated while the list is shown; a chosen row's header and save are read whole.
struct StepList {
    const char* global;
    std::uint32_t room;
    std::vector<std::uint8_t> steps;
};
const StepList k_cload_steps[] = {
    {"g_card_steps_initial_scan", 12,
     {CARD_STEP_SET_RETRIES, CARD_STEP_CARD_INFO, CARD_STEP_WAIT_SOFTWARE_EVENT, CARD_STEP_CARD_CLEAR,
      CARD_STEP_WAIT_HARDWARE_EVENT, CARD_STEP_CARD_LOAD, CARD_STEP_POLL_CARD_LOAD, CARD_STEP_SCAN_DIRECTORY,
      CARD_STEP_END}},
    {"g_card_steps_idle", 4, {CARD_STEP_END}},
    {"g_card_steps_rescan", 8,
     {CARD_STEP_CARD_INFO, CARD_STEP_WAIT_SOFTWARE_EVENT, CARD_STEP_SCAN_DIRECTORY, CARD_STEP_END}},
    {"g_card_steps_card_info", 4, {CARD_STEP_CARD_INFO, CARD_STEP_WAIT_SOFTWARE_EVENT, CARD_STEP_END}},
    {"g_card_steps_read_selected_header", 4, {CARD_STEP_READ_HEADER, CARD_STEP_POLL_HEADER_READ, CARD_STEP_END}},
    {"g_card_steps_read_save", 8,
     {CARD_STEP_SET_RETRIES, CARD_STEP_READ_SAVE, CARD_STEP_POLL_SAVE_READ, CARD_STEP_END}},
};

// The in-game save screen's lists. A new save is written to the temporary file, given its
// finished title and its final name; the one-byte write list runs on into the next one.
const StepList k_carda_steps[] = {
    {"g_card_steps_initial_scan", 8,
     {CARD_STEP_SET_RETRIES, CARD_STEP_CARD_INFO, CARD_STEP_WAIT_SOFTWARE_EVENT, CARD_STEP_CARD_LOAD,
      CARD_STEP_POLL_CARD_LOAD, CARD_STEP_SCAN_DIRECTORY, CARD_STEP_END}},
    {"g_card_steps_idle", 4, {CARD_STEP_END}},
    {"g_card_steps_rescan", 8,
     {CARD_STEP_CARD_INFO, CARD_STEP_WAIT_SOFTWARE_EVENT, CARD_STEP_SCAN_DIRECTORY, CARD_STEP_END}},
    {"g_card_steps_card_info", 4, {CARD_STEP_CARD_INFO, CARD_STEP_WAIT_SOFTWARE_EVENT, CARD_STEP_END}},
    {"g_card_steps_read_selected_header", 4, {CARD_STEP_READ_HEADER, CARD_STEP_POLL_HEADER_READ, CARD_STEP_END}},
    {"g_carda_steps_write_save", 4, {CARD_STEP_SET_RETRIES}},
    {"g_carda_steps_write_save_keep_handles", 7,
     {CARDA_STEP_CREATE_TEMP_SAVE, CARDA_STEP_WRITE_TEMP_SAVE, CARDA_STEP_POLL_TEMP_SAVE_WRITE, CARD_STEP_END}},
    {"g_carda_steps_scan_and_write_alt_save", 4, {CARDA_STEP_SKIP}},
    {"g_carda_steps_write_alt_save", 15, {CARD_STEP_END}},
    {"g_carda_steps_load_selected_save", 4,
     {CARD_STEP_SET_RETRIES, CARD_STEP_READ_SAVE, CARD_STEP_POLL_SAVE_READ, CARD_STEP_END}},
    {"g_carda_steps_card_check", 4, {CARD_STEP_CARD_INFO, CARD_STEP_WAIT_SOFTWARE_EVENT, CARD_STEP_END}},
    {"g_carda_steps_initial_scan_check_type", 12,
     {CARD_STEP_CARD_INFO, CARD_STEP_WAIT_SOFTWARE_EVENT, CARD_STEP_CARD_LOAD, CARD_STEP_POLL_CARD_LOAD,
      CARD_STEP_SCAN_DIRECTORY, CARD_STEP_END}},
    {"g_carda_steps_read_save_prefix", 5,
     {CARDA_STEP_READ_SAVE_PREFIX, CARDA_STEP_POLL_SAVE_PREFIX_READ, CARD_STEP_END}},
    {"g_carda_steps_overwrite_alt_save", 7, {CARD_STEP_END}},
};

// Card names of the field image: {global, room, text}. The save prefix is the edition's boot file
// name in the console's card naming; the others are this disc's own.
struct CardName {
    const char* global;
    std::uint32_t room;
    std::string text;
};

// The save title's first nine full-width characters, "ＳＯＶ　ＤＥＭＯ　" in Shift-JIS.
const std::uint8_t k_title_prefix[SAVE_TITLE_PREFIX_BYTES] = {0x82, 0x72, 0x82, 0x6E, 0x82, 0x75, 0x81, 0x40, 0x82,
                                                              0x63, 0x82, 0x64, 0x82, 0x6C, 0x82, 0x6E, 0x81, 0x40};
// The title of a save still being written: "ＳＯＶ　ＷＲＩＴＥ　".
const std::uint8_t k_unfinished_title_prefix[SAVE_TITLE_PREFIX_BYTES] = {
    0x82, 0x72, 0x82, 0x6E, 0x82, 0x75, 0x81, 0x40, 0x82, 0x76, 0x82, 0x71, 0x82, 0x68, 0x82, 0x73, 0x82, 0x64};


using title_test::put16;
using title_test::put32;

// An 8-bit TIM with its 256-colour palette on one row: `pixel(x, y)` gives each index.
template <class Pixel>
Bytes tim8(int w, int h, const std::uint16_t (&ramp)[2], Pixel pixel) {
    Bytes tim;
    put32(tim, 0x10);
    put32(tim, 0x09);
    put32(tim, 12 + 512);
    put16(tim, 0);
    put16(tim, 0);
    put16(tim, 256);
    put16(tim, 1);
    for (int i = 0; i < 256; ++i) {
        // A blend from ramp[0] to ramp[1] over the 256 entries, channel by channel.
        std::uint16_t c = 0;
        for (int shift = 0; shift < 15; shift += 5) {
            const int a = ramp[0] >> shift & 31, b = ramp[1] >> shift & 31;
            c = static_cast<std::uint16_t>(c | (a + (b - a) * i / 255) << shift);
        }
        put16(tim, i == 0 ? 0 : c);
    }
    put32(tim, static_cast<std::uint32_t>(12 + w * h));
    put16(tim, 0);
    put16(tim, 0);
    put16(tim, static_cast<std::uint16_t>(w / 2));
    put16(tim, static_cast<std::uint16_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) tim.push_back(pixel(x, y));
    return tim;
}

// A 48 x 48 party icon (4-bit): a round face of palette colour 1 with two eyes of colour 2 on a
// clear ground, its palette 32 bytes before it.
Bytes party_icon(std::uint16_t face) {
    Bytes icon;
    for (int i = 0; i < 16; ++i) put16(icon, i == 1 ? face : i == 2 ? 0x0421 : 0);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; x += 2) {
            std::uint8_t pair = 0;
            for (int n = 0; n < 2; ++n) {
                const int dx = x + n - 24, dy = y - 24;
                std::uint8_t v = dx * dx + dy * dy < 20 * 20 ? 1 : 0;
                if ((dx + 8) * (dx + 8) + (dy + 6) * (dy + 6) < 9 || (dx - 8) * (dx - 8) + (dy + 6) * (dy + 6) < 9)
                    v = 2;
                pair = static_cast<std::uint8_t>(pair | v << (4 * n));
            }
            icon.push_back(pair);
        }
    return icon;
}

void put_name(TestUnitImage& image, const char* global, std::uint32_t room, const std::string& text) {
    std::uint8_t* at = image.at(global);
    std::memset(at, 0, room);
    std::memcpy(at, text.data(), std::min<std::size_t>(text.size(), room - 1));
}

void put_steps(TestUnitImage& image, const StepList& list) {
    std::uint8_t* at = image.at(list.global);
    std::memset(at, 0, list.room);
    std::memcpy(at, list.steps.data(), list.steps.size());
}

// The save icon: a shield in the palette's colours 1 (face) and 2 (rim), its boss in colour 3;
// frame 1 lights the boss in colour 4.
const std::uint16_t k_save_icon_colours[5] = {0, 0x8000 | rgb15(6, 12, 26), 0x8000 | rgb15(26, 26, 30),
                                              0x8000 | rgb15(30, 22, 4), 0x8000 | rgb15(31, 31, 20)};

std::uint8_t save_icon_pixel(int frame, int x, int y) {
    const int dx = 2 * x - 15;
    const bool inside = y >= 1 && y <= 14 && std::abs(dx) <= (y < 9 ? 13 : 13 - 3 * (y - 8));
    if (!inside) return 0;
    const bool rim = y == 1 || std::abs(dx) >= (y < 9 ? 12 : 12 - 3 * (y - 8));
    if (rim) return 2;
    if ((x - 7) * (x - 7) + (y - 7) * (y - 7) <= 4) return frame == 0 ? 3 : 4;
    return 1;
}

// Ten save icon sets: their offsets (each counted from the table's start, 4 bytes past its
// palette), then each set's palette and two frames. All sets are the demo's one icon.
void put_save_icons(TestUnitImage& image) {
    constexpr std::uint32_t k_sets = 10, k_set_bytes = 32 + 2 * 128;
    const Bytes palette = demo_save_icon_palette();
    for (std::uint32_t k = 0; k < k_sets; ++k) {
        const std::uint32_t at = 4 * k_sets + k * k_set_bytes;
        image.put32("g_carda_save_icon_offsets", 4 * k, at + 4);
        std::memcpy(image.at("g_carda_save_icon_offsets", at), palette.data(), palette.size());
        for (int f = 0; f < 2; ++f) {
            const Bytes frame = demo_save_icon_frame(f);
            std::memcpy(image.at("g_carda_save_icon_offsets", at + 32 + 128 * static_cast<std::uint32_t>(f)), frame.data(),
                        frame.size());
        }
    }
}

// The save screen's party icons (by a summary's icon number): the offsets of four 48 x 48 icons,
// each counted from the table's start and 4 bytes past the icon's palette, then the icons.
void put_card_icons(TestUnitImage& image) {
    const Bytes icons[] = {party_icon(0x1A9F), party_icon(0x4E73), party_icon(0x3DE0), party_icon(0x2A5F)};
    constexpr std::uint32_t k_icons = sizeof icons / sizeof icons[0];
    std::uint32_t at = 4 * k_icons;
    for (std::uint32_t i = 0; i < k_icons; ++i) {
        image.put32("g_card_menu_icon_offsets", 4 * i, at + 4);
        std::memcpy(image.at("g_card_menu_icon_offsets", at), icons[i].data(), icons[i].size());
        at += static_cast<std::uint32_t>(icons[i].size());
    }
}

// The Shift-JIS code the glyph charts give a one-byte game code: full-width digits and letters
// for ASCII's, the full-width space for every other code.
std::uint16_t full_width(int code) {
    if (code >= '0' && code <= '9') return static_cast<std::uint16_t>(0x824F + code - '0');
    if (code >= 'A' && code <= 'Z') return static_cast<std::uint16_t>(0x8260 + code - 'A');
    if (code >= 'a' && code <= 'z') return static_cast<std::uint16_t>(0x8281 + code - 'a');
    return 0x8140;
}

void put_sjis(TestUnitImage& image, const char* global, std::uint32_t at, std::uint16_t code) {
    image.put8(global, at, static_cast<std::uint8_t>(code >> 8));
    image.put8(global, at + 1, static_cast<std::uint8_t>(code));
}

// The glyph charts: rows of 33 bytes, sixteen two-byte codes (lead byte first) and a spare byte;
// one-byte game code a at row (a - 0x20) / 16, column a % 16. The decimal and hexadecimal digits'
// codes follow the same form.
void put_glyph_charts(TestUnitImage& image) {
    // The one-byte part: its first 412 bytes (twelve rows), which is all of the continue screen's.
    for (std::uint32_t row = 0; row < 12; ++row)
        for (std::uint32_t column = 0; column < 16; ++column)
            put_sjis(image, "g_glyph_single_byte_chart", 33 * row + 2 * column, full_width(static_cast<int>(0x20 + 16 * row + column)));
    for (std::uint32_t d = 0; d < 12; ++d) put_sjis(image, "g_glyph_decimal_digits", 2 * d, full_width(d < 10 ? '0' + static_cast<int>(d) : ' '));
    for (std::uint32_t d = 0; d < 18; ++d)
        put_sjis(image, "g_glyph_hex_digits", 2 * d, full_width(d < 10 ? '0' + static_cast<int>(d) : d < 16 ? 'A' + static_cast<int>(d) - 10 : ' '));
}

void put_location_names(TestUnitImage& image) {
    std::vector<std::string> names(34);
    names[0] = k_demo_home_land_name;
    put_text_table(image, "g_card_menu_location_names", names);
}

}  // namespace

std::vector<std::uint8_t> demo_save_icon_palette(void) {
    Bytes palette;
    for (int i = 0; i < 16; ++i) put16(palette, i < 5 ? k_save_icon_colours[i] : 0);
    return palette;
}

std::vector<std::uint8_t> demo_save_icon_frame(int frame) {
    Canvas icon(16, 16, 4);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) icon.put(x, y, save_icon_pixel(frame, x, y));
    Bytes pixels;
    for (const std::uint16_t word : icon.words()) put16(pixels, word);
    return pixels;
}

std::string demo_save_prefix(bool japanese) { return japanese ? "BISLPS-03958" : "BASLUS-04729"; }

void put_demo_card_names(TestUnitImage& field, bool japanese) {
    const std::string prefix = demo_save_prefix(japanese);
    const CardName names[] = {
        {"g_sov_save_filename_prefix", 16, prefix},
        {"g_sov_save_dummy_filename", 20, prefix + "TMP"},
        {"g_sov_pocketstation_filename_prefix", 16, "SOVDEMOPOCKT"},
        {"g_sov_pocketstation_dummy_filename", 20, "SOVDEMOPOCKTTMP"},
        {"g_new_save_entry_prefix", 12, "NEWSAVE_"},
        {"g_card_full_entry_name", 4, "FUL"},
    };
    for (const CardName& n : names) put_name(field, n.global, n.room, n.text);
}

TestUnitImage demo_cload_image(void) {
    TestUnitImage image(sov_unit_cload);
    std::memcpy(image.bytes.data(), &k_demo_cload_id, sizeof k_demo_cload_id);
    for (const StepList& list : k_cload_steps) put_steps(image, list);
    put_demo_continue_texts(image);
    put_location_names(image);
    put_glyph_charts(image);
    return image;
}

TestUnitImage demo_carda_image(void) {
    TestUnitImage image(sov_unit_carda);
    std::memcpy(image.bytes.data(), &k_demo_carda_id, sizeof k_demo_carda_id);
    for (const StepList& list : k_carda_steps) put_steps(image, list);
    put_demo_card_texts(image, "g_carda_text_checking_card");
    put_location_names(image);
    put_glyph_charts(image);
    put_save_icons(image);
    put_card_icons(image);
    std::memcpy(image.at("g_carda_save_title_template"), k_title_prefix, sizeof k_title_prefix);
    std::memcpy(image.at("g_carda_bad_title_template"), k_unfinished_title_prefix, sizeof k_unfinished_title_prefix);
    return image;
}

std::vector<std::uint8_t> demo_cload_pictures(void) {
    // The backdrop, a dark blue grid over the whole screen, in three pictures side by side (128, 128
    // and 48 pixels of the screen); the third one's columns 48 to 63 hold the list's up arrow (rows
    // 0-15) and down arrow (rows 16-31).
    const std::uint16_t night[2] = {0x2800, 0x7E94};
    const auto backdrop = [](int left) {
        return [left](int x, int y) {
            const int screen_x = left + x;
            return static_cast<std::uint8_t>(screen_x % 16 == 0 || y % 16 == 0 ? 200 : 16 + (screen_x + y) / 8);
        };
    };
    const auto third = [backdrop](int x, int y) {
        if (x < 48) return backdrop(256)(x, y);
        const int ax = x - 48, row = y % 16;
        if (y >= 32 || row < 4 || row >= 12) return std::uint8_t{0};
        const int half = y < 16 ? row - 4 : 11 - row;  // the up arrow widens downwards, the down one upwards
        return static_cast<std::uint8_t>(ax >= 7 - half && ax <= 8 + half ? 255 : 0);
    };
    const Bytes pictures[CLOAD_PICTURES] = {tim8(128, 224, night, backdrop(0)), tim8(128, 224, night, backdrop(128)),
                                            tim8(64, 224, night, third)};
    const Bytes icons[] = {party_icon(0x1A9F), party_icon(0x4E73), party_icon(0x3DE0)};
    Bytes file(sizeof(CloadIconSetHeader), 0);
    std::int32_t offsets[CLOAD_PICTURES];
    for (int i = 0; i < CLOAD_PICTURES; ++i) {
        offsets[i] = static_cast<std::int32_t>(file.size());
        file.insert(file.end(), pictures[i].begin(), pictures[i].end());
    }
    // The icon table: a count word, then per icon an offset from the word after the count; the
    // screen reads an icon's palette 4 bytes before its offset and the image behind the palette.
    const auto table = static_cast<std::int32_t>(file.size());
    const std::size_t count = sizeof icons / sizeof icons[0];
    put32(file, static_cast<std::uint32_t>(count));
    const std::size_t entries = file.size();
    file.resize(entries + 4 * count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t palette_at = file.size() - entries;
        set32(file, entries + 4 * i, static_cast<std::uint32_t>(palette_at + 4));
        file.insert(file.end(), icons[i].begin(), icons[i].end());
    }
    CloadIconSetHeader header{};
    header.offset_count = CLOAD_PICTURES;
    header.icon_table_offset = table;
    std::memcpy(header.image_offsets, offsets, sizeof offsets);
    std::memcpy(file.data(), &header, sizeof header);
    return file;
}

bool write_demo_card_folder(const std::filesystem::path& card_root) {
    std::error_code ec;
    std::filesystem::create_directories(card_root / "slot0", ec);
    return std::filesystem::is_directory(card_root / "slot0");
}

// The screen reads its pictures as they lie on the disc; program images are compressed.
bool write_demo_save(const std::filesystem::path& disc_root, bool) {
    char pictures[32];
    std::snprintf(pictures, sizeof pictures, "ANA/ETC_ETC/ETC%d.DAT", k_demo_cload_pictures_resource);
    return write_disc_file(disc_root, "BIN/CLOAD.BIN", cd_test::compress(demo_cload_image().bytes)) &&
           write_disc_file(disc_root, "BIN/CARDA.BIN", cd_test::compress(demo_carda_image().bytes)) &&
           write_disc_file(disc_root, pictures, demo_cload_pictures());
}

}  // namespace demo_disc
