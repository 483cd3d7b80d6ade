// Pictures of the demo disc with words in them, read back from their TIM files as the game uploads
// them (each edition's writer for its own disc): the world map's tutorial prompt keeps its lines
// inside its frame, and the encyclopedia's hints name the disc's own buttons for opening a page
// and going back, each with room around its word inside its box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/unit.h"
#include "demodisc/demo_canvas.h"
#include "demodisc/demo_wmap_places.h"
#include "demodisc/demo_zukan.h"
#include "overlays/zukan/zukan.h"
#include "support/unit_image.h"

extern const SovUnit sov_unit_zukan;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The pixel indexes of a TIM's picture block (4 or 8 bits a pixel, after its palette block).
struct Indexed {
    int width = 0, height = 0;
    std::vector<int> pixels;
    int at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

std::uint32_t u32(const Bytes& b, std::size_t at) {
    std::uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
std::uint16_t u16(const Bytes& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8); }

Indexed read_tim(const Bytes& tim, std::size_t start = 0) {
    Indexed out;
    const std::uint32_t flags = u32(tim, start + 4);
    const int bits = (flags & 3) == 0 ? 4 : 8;
    std::size_t at = start + 8;
    if ((flags & 8) != 0) at += u32(tim, at);
    const int words = u16(tim, at + 8);
    out.height = u16(tim, at + 10);
    out.width = words * (16 / bits);
    const std::size_t data = at + 12;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const std::uint8_t byte = tim[data + static_cast<std::size_t>(y * words * 2) + static_cast<std::size_t>(x * bits / 8)];
            out.pixels.push_back(bits == 8 ? byte : (x % 2 == 0 ? byte & 15 : byte >> 4));
        }
    return out;
}

TEST(DemoPictures, TheTutorialPromptsLinesKeepClearOfItsFrame) {
    const Indexed picture = read_tim(demo_wmap::help_picture());
    ASSERT_EQ(picture.width, demo_wmap::k_help_w);
    // The frame's inside is colour 3; the two lines are colours 4 and 5.
    int inside_left = picture.width, inside_right = -1;
    for (const int colour : {4, 5}) {
        int left = picture.width, right = -1;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                if (picture.at(x, y) == 3) inside_left = std::min(inside_left, x), inside_right = std::max(inside_right, x);
                if (picture.at(x, y) != colour) continue;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        ASSERT_GE(right, 0) << "no line in colour " << colour;
        SCOPED_TRACE("line of colour " + std::to_string(colour));
        // At least a glyph's width of room between each line and the frame on either side.
        EXPECT_GE(left - inside_left, 6);
        EXPECT_GE(inside_right - right, 6);
    }
}

// The encyclopedia's six control hints as its interface sprite records cut them from the hint art
// (records 0-5: image, u, v, width, height, and the place drawn at x + 8, y).
struct Hint {
    int u, v, w, h, x, y;
};
std::vector<Hint> encyclopedia_hints(TestUnitImage& image) {
    std::vector<Hint> hints;
    for (std::uint32_t r = 0; r < 6; ++r) {
        const std::uint8_t* record = image.at("g_zukan_ui_sprites", 12 * r);
        std::uint32_t first, second;
        std::uint16_t x, y;
        std::memcpy(&first, record, 4);
        std::memcpy(&second, record + 4, 4);
        std::memcpy(&x, record + 8, 2);
        std::memcpy(&y, record + 10, 2);
        EXPECT_EQ(first & 0xFF, 0u) << "hint " << r << " is not cut from the hint art";
        hints.push_back({static_cast<int>(first >> 8 & 0xFF), static_cast<int>(second & 0xFF),
                         static_cast<int>(second >> 14 & 0x1FF), static_cast<int>(second >> 23 & 0x1FF), x + 8, y});
    }
    return hints;
}

TEST(DemoPictures, TheEncyclopediasHintsNameTheDiscsButtonsWithRoomInsideTheirBoxes) {
    TestUnitImage image(sov_unit_zukan);
    image.bytes = demo_disc::demo_zukan_image();
    const std::uint8_t* archive = image.at("g_zukan_resource_archive");
    ZukanArchiveHeader head;
    std::memcpy(&head, archive, sizeof head);
    const Bytes hints(archive, archive + head.border_image_offset);
    const Indexed art = read_tim(hints, static_cast<std::size_t>(head.page_image_offset));
    const std::vector<Hint> boxes = encyclopedia_hints(image);
    for (std::size_t n = 0; n < boxes.size(); ++n) {
        const Hint& b = boxes[n];
        SCOPED_TRACE("hint " + std::to_string(n));
        ASSERT_LE(b.u + b.w, std::min(art.width, 256)) << "past the hint art or its texture page";
        ASSERT_LE(b.v + b.h, art.height);
        // On the 320 x 224 screen, left of the next hint.
        EXPECT_GE(b.x, 0);
        EXPECT_LE(b.x + b.w, 320);
        EXPECT_LE(b.y + b.h, 224);
        if (n + 1 < boxes.size()) EXPECT_LT(b.x + b.w, boxes[n + 1].x) << "runs into the next hint";
        // The word: the pixels inside the box's one-pixel rim that are not its face. At least 3
        // pixels of face keep it clear of the rim on every side.
        const int face = art.at(b.u + 1, b.v + 1);
        int left = b.w, right = -1, top = b.h, bottom = -1;
        for (int y = 1; y + 1 < b.h; ++y)
            for (int x = 1; x + 1 < b.w; ++x) {
                if (art.at(b.u + x, b.v + y) == face) continue;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        ASSERT_GE(right, 0) << "no word";
        EXPECT_GE(left - 1, 3) << "left of the word";
        EXPECT_GE(b.w - 2 - right, 3) << "right of the word";
        EXPECT_GE(top - 1, 3) << "above the word";
        EXPECT_GE(b.h - 2 - bottom, 3) << "below the word";
    }
    // The fifth opens a page with the confirm button, the sixth goes back with the cancel button:
    // Circle and Cross on the Japanese disc, Cross and Circle on the other. Each is the word in the
    // dot font, centred on its hint as every hint's word is.
    const std::string words[2] = {SOV_JP ? "O OPEN" : "X OPEN", SOV_JP ? "X BACK" : "O BACK"};
    for (int h = 0; h < 2; ++h) {
        const std::string& word = words[h];
        const Hint& b = boxes[static_cast<std::size_t>(4 + h)];
        SCOPED_TRACE(word);
        demo_disc::Canvas expected(b.w, b.h, 8);
        expected.text((b.w - demo_disc::Canvas::text_width(word)) / 2, 0, word, 1);
        // The word's top row: the first row inside the rim with a pixel off the face.
        const int face = art.at(b.u + 1, b.v + 1);
        int top = -1;
        for (int y = 1; y + 1 < b.h && top < 0; ++y)
            for (int x = 1; x + 1 < b.w; ++x)
                if (art.at(b.u + x, b.v + y) != face) top = y;
        ASSERT_GE(top, 0);
        int ink = -1, wrong = 0;
        for (int y = 0; y + top + 1 < b.h; ++y)
            for (int x = 1; x + 1 < b.w; ++x) {
                const bool dot = expected.pixels[static_cast<std::size_t>(y * b.w + x)] == 1;
                const int pixel = art.at(b.u + x, b.v + top + y);
                if (dot && ink < 0) ink = pixel;
                wrong += dot != (pixel == ink && ink >= 0);
            }
        EXPECT_EQ(wrong, 0) << "pixels of the hint that do not spell it";
    }
}

}  // namespace
