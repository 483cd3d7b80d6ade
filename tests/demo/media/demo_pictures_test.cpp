// Pictures of the demo disc with words in them, read back from their TIM files as the game uploads
// them (each edition's writer for its own disc): the world map's tutorial prompt keeps its lines
// inside its frame, and the encyclopedia's hints name the disc's own buttons for opening a page
// and going back.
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

TEST(DemoPictures, TheEncyclopediasHintsNameTheDiscsButtonsForOpeningAndGoingBack) {
    TestUnitImage image(sov_unit_zukan);
    image.bytes = demo_disc::demo_zukan_image();
    const std::uint8_t* archive = image.at("g_zukan_resource_archive");
    ZukanArchiveHeader head;
    std::memcpy(&head, archive, sizeof head);
    const Bytes hints(archive, archive + head.border_image_offset);
    const Indexed art = read_tim(hints, static_cast<std::size_t>(head.page_image_offset));
    // Six hints of 40 x 12; the fifth opens a page with the confirm button, the sixth goes back with
    // the cancel button: Circle and Cross on the Japanese disc, Cross and Circle on the other.
    constexpr int k_hint_w = 40;
    ASSERT_EQ(art.width, 6 * k_hint_w);
    const std::string words[2] = {SOV_JP ? "O OPEN" : "X OPEN", SOV_JP ? "X BACK" : "O BACK"};
    for (int h = 0; h < 2; ++h) {
        const std::string& word = words[h];
        SCOPED_TRACE(word);
        // The word in the dot font, centred on its hint as every hint's word is.
        demo_disc::Canvas expected(k_hint_w, art.height, 8);
        expected.text((k_hint_w - demo_disc::Canvas::text_width(word)) / 2, 3, word, 1);
        const int x0 = (4 + h) * k_hint_w;
        int ink = -1;
        for (int y = 0; y < art.height; ++y)
            for (int x = 0; x < k_hint_w; ++x)
                if (expected.pixels[static_cast<std::size_t>(y * k_hint_w + x)] == 1 && ink < 0) ink = art.at(x0 + x, y);
        ASSERT_GE(ink, 0);
        int wrong = 0;
        for (int y = 0; y < art.height; ++y)
            for (int x = 0; x < k_hint_w; ++x)
                wrong += (expected.pixels[static_cast<std::size_t>(y * k_hint_w + x)] == 1) != (art.at(x0 + x, y) == ink);
        EXPECT_EQ(wrong, 0) << "pixels of the hint that do not spell it";
    }
}

}  // namespace
