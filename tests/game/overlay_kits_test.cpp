// The secondary screens' shared kits: encoded-text copies, the screen fade, the panel outline and
// the TIM upload, against recording fakes of the HD fade hook and the VRAM upload.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/overlay_kits.h"
#include "libgpu.h"

namespace {

struct Seen {
    std::vector<std::string> uploads;
    std::vector<int> fade_levels;
    int fade_answer = 0;
    int margin = 0;
};
Seen s_seen;

}  // namespace

// Fakes first on the link line: these win over the graphics layer's own.
int sov_graphics_upload(RECT* area, const void* pixels) {
    std::uint16_t first;
    std::memcpy(&first, pixels, sizeof first);
    char line[64];
    std::snprintf(line, sizeof line, "%d,%d %dx%d %04X", area->x, area->y, area->w, area->h, first);
    s_seen.uploads.emplace_back(line);
    return 0;
}
int sov_draw_fade(std::uint32_t*, int brightness, int, int, int, int) {
    s_seen.fade_levels.push_back(brightness);
    return s_seen.fade_answer;
}
int sov_native_widescreen_margin(void) { return s_seen.margin; }

namespace {

using Bytes = std::vector<std::uint8_t>;

// ---- Encoded text ----

TEST(EncodedText, LeadBytesTakeTheNextByteEvenAZero) {
    const struct {
        Bytes text;
        int length;
    } cases[] = {
        {{0}, 0},
        {{0x41, 0x42, 0}, 2},
        {{0x19, 0x00, 0x41, 0x00}, 3},
        {{0x1F, 0x20, 0x30, 0x00}, 3},
        {{0x18, 0x00, 0x41, 0x00}, 1},
        {{0x1A, 0x05, 0x1D, 0x00, 0x00}, 4},
    };
    for (const auto& c : cases) EXPECT_EQ(encoded_text_byte_length(c.text.data()), c.length);
}

TEST(EncodedText, CopyAndAppendWriteOneTerminator) {
    Bytes dst(8, 0xEE);
    const Bytes empty{0};
    encoded_text_copy(dst.data(), empty.data());
    EXPECT_EQ(dst, (Bytes{0, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}));

    const Bytes code{0x19, 0x00, 0x41, 0x00};
    encoded_text_copy(dst.data(), code.data());
    EXPECT_EQ(dst, (Bytes{0x19, 0x00, 0x41, 0, 0xEE, 0xEE, 0xEE, 0xEE}));

    // Appending nothing rewrites the terminator where it stands.
    dst[3] = 0;
    encoded_text_append(dst.data(), empty.data());
    EXPECT_EQ(dst, (Bytes{0x19, 0x00, 0x41, 0, 0xEE, 0xEE, 0xEE, 0xEE}));

    const Bytes plus{0x2B, 0x33, 0};
    encoded_text_append(dst.data(), plus.data());
    EXPECT_EQ(dst, (Bytes{0x19, 0x00, 0x41, 0x2B, 0x33, 0, 0xEE, 0xEE}));
}

TEST(EncodedText, BoundedCopyNeverSplitsACodeOrOverrunsEitherSide) {
    const struct {
        Bytes src;
        std::size_t src_bytes;  // the source's end
        std::size_t room;
        Bytes want;             // dst after the copy, from a buffer of 0xEE
    } cases[] = {
        {{0x41, 0x42, 0x43, 0}, 4, 8, {0x41, 0x42, 0x43, 0, 0xEE, 0xEE, 0xEE, 0xEE}},
        {{0x41, 0x42, 0x43, 0}, 4, 3, {0x41, 0x42, 0, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}},
        // The code 0x19 0x41 would need bytes 1 and 2 with the terminator at 3: room 3 stops before it.
        {{0x41, 0x19, 0x41, 0}, 4, 3, {0x41, 0, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}},
        // The source ends right after a lead byte: the lead is left out.
        {{0x41, 0x19}, 2, 8, {0x41, 0, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}},
        // No terminator before the source's end.
        {{0x41, 0x42}, 2, 8, {0x41, 0x42, 0, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}},
        {{0x41, 0}, 2, 1, {0, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}},
        {{0x41, 0}, 2, 0, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}},
    };
    for (const auto& c : cases) {
        Bytes dst(8, 0xEE);
        encoded_text_copy_bounded(dst.data(), c.room, c.src.data(), c.src.data() + c.src_bytes);
        EXPECT_EQ(dst, c.want) << "room " << c.room;
    }
}

TEST(EncodedText, BoundedAppendKeepsWithinTheDestination) {
    Bytes dst{0x41, 0x42, 0, 0xEE, 0xEE, 0xEE};
    const Bytes tail{0x19, 0x30, 0x19, 0x31, 0};
    EXPECT_EQ(encoded_text_append_bounded(dst.data(), 5, tail.data(), tail.data() + tail.size()), 4u);
    EXPECT_EQ(dst, (Bytes{0x41, 0x42, 0x19, 0x30, 0, 0xEE}));
}

// ---- Screen fade ----

struct FadeFrame {
    std::uint8_t buffer[256];
    OT_TYPE entry[2];
};

// One fade frame into a fresh entry: the words of each packet linked, in drawing order, and the
// bytes the cursor moved.
std::string fade_frame(ScreenFade& target, ScreenFade& current, std::ptrdiff_t* moved = nullptr) {
    static FadeFrame frame;
    ClearOTagR(frame.entry, 2);
    std::uint8_t* end = screen_fade_render({target, current}, frame.buffer, &frame.entry[1]);
    if (moved != nullptr) *moved = end - frame.buffer;
    std::string out;
    const auto* tag = reinterpret_cast<const P_TAG*>(frame.entry[1].tag);
    while (tag != nullptr && tag->len != 0) {
        const auto* words = reinterpret_cast<const std::uint32_t*>(&tag->r0);
        for (unsigned i = 0; i < tag->len; ++i) {
            char w[12];
            std::snprintf(w, sizeof w, "%s%08X", i == 0 ? "" : " ", words[i]);
            out += w;
        }
        out += '\n';
        tag = reinterpret_cast<const P_TAG*>(tag->addr);
    }
    return out;
}

class Fade : public ::testing::Test {
protected:
    void SetUp() override { s_seen = {}; }
    ScreenFade target_{256, 256, 256, 0};
    ScreenFade current_{256, 256, 256, 0};
};

TEST_F(Fade, DarkensOverItsStepsAndStays) {
    screen_fade_set_target(target_, 0, 0, 0, 16);
    EXPECT_EQ(current_.red, 256) << "nothing changes before the next drawing";
    fade_frame(target_, current_);
    EXPECT_EQ(current_.red, 240);
    for (int frame = 2; frame <= 16; ++frame) fade_frame(target_, current_);
    EXPECT_EQ(current_.red, 0);
    EXPECT_EQ(target_.steps_remaining, 0);
    EXPECT_EQ(fade_frame(target_, current_), "E1000045\n62FFFFFF 00000000 00F00140\n");
    EXPECT_EQ(current_.red, 0);
}

TEST_F(Fade, LevelsGiveTheirTileAndDrawMode) {
    const struct {
        std::int16_t r, g, b;
        const char* words;
    } cases[] = {
        {255, 255, 255, "E1000045\n62000000 00000000 00F00140\n"},
        {512, 512, 512, "E1000025\n62FFFFFF 00000000 00F00140\n"},
        {257, 257, 257, "E1000025\n62000000 00000000 00F00140\n"},
        // Red alone chooses: green 256 and blue 100 follow red's additive rule.
        {300, 256, 100, "E1000025\n6263FF2B 00000000 00F00140\n"},
        {128, 256, 200, "E1000045\n6237007F 00000000 00F00140\n"},
    };
    for (const auto& c : cases) {
        target_ = {c.r, c.g, c.b, 0};
        EXPECT_EQ(fade_frame(target_, current_), c.words) << c.r << " " << c.g << " " << c.b;
    }
}

TEST_F(Fade, NeutralDrawsNothingAndKeepsThePlace) {
    std::ptrdiff_t moved = -1;
    EXPECT_EQ(fade_frame(target_, current_, &moved), "");
    EXPECT_EQ(moved, 0);
}

TEST_F(Fade, OnlyEqualDarkLevelsAreOfferedToTheHdHook) {
    target_ = {100, 100, 100, 0};
    fade_frame(target_, current_);
    target_ = {100, 120, 100, 0};
    fade_frame(target_, current_);
    target_ = {300, 300, 300, 0};
    fade_frame(target_, current_);
    EXPECT_EQ(s_seen.fade_levels, (std::vector<int>{100}));

    // Accepted: one sprite packet widened by the margin; the tile is not built.
    s_seen.fade_answer = 1;
    s_seen.margin = 53;
    target_ = {0, 0, 0, 0};
    std::ptrdiff_t moved = 0;
    EXPECT_EQ(fade_frame(target_, current_, &moved), "64808080 0000FFCB 00000000 00F001AA\n");
    EXPECT_EQ(moved, static_cast<std::ptrdiff_t>(sizeof(SPRT)));
}

// ---- Panel outline ----

TEST(PanelOutline, FourLinesRoundTheBoxInOrder) {
    LINE_F2 lines[5]{};
    OT_TYPE entry[2];
    ClearOTagR(entry, 2);
    EXPECT_EQ(emit_panel_outline(lines, &entry[1], 10, 20, 30, 40, 0x00C08040), lines + 4);
    const char* want[4] = {"40 40 80 C0 10,20 40,20", "40 40 80 C0 40,20 40,60", "40 40 80 C0 40,60 10,60",
                           "40 40 80 C0 10,20 10,60"};
    for (int i = 0; i < 4; ++i) {
        char got[64];
        std::snprintf(got, sizeof got, "%02X %02X %02X %02X %d,%d %d,%d", lines[i].code, lines[i].r0, lines[i].g0,
                      lines[i].b0, lines[i].x0, lines[i].y0, lines[i].x1, lines[i].y1);
        EXPECT_STREQ(got, want[i]);
        EXPECT_EQ(lines[i].len, 3u);
    }
    // Each is linked at the head: the last line is drawn first.
    EXPECT_EQ(reinterpret_cast<LINE_F2*>(entry[1].tag), &lines[3]);
}

// ---- TIM upload ----

// A TIM: magic, flags, an optional palette block of `palette_colours`, then a pixel block.
Bytes tim(bool palette, int palette_colours, std::uint16_t w, std::uint16_t h, std::size_t cut = 0) {
    Bytes out;
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i))); };
    auto u16 = [&](std::uint16_t v) { out.push_back(static_cast<std::uint8_t>(v)); out.push_back(static_cast<std::uint8_t>(v >> 8)); };
    u32(0x10);
    u32(palette ? 0x9 : 0x2);
    if (palette) {
        u32(12 + 2 * palette_colours);
        u16(7), u16(7), u16(static_cast<std::uint16_t>(palette_colours)), u16(1);
        for (int i = 0; i < palette_colours; ++i) u16(static_cast<std::uint16_t>(0xC000 + i));
    }
    u32(12 + 2u * w * h);
    u16(9), u16(9), u16(w), u16(h);
    for (int i = 0; i < w * h; ++i) u16(static_cast<std::uint16_t>(0xA000 + i));
    out.resize(out.size() - cut);
    return out;
}

TEST(TimUpload, RecordsThePaletteRowAndThePixelRectangle) {
    const TimUploadDestination to{320, 0, 0, 498};
    const struct {
        Bytes picture;
        std::vector<std::string> uploads;
    } cases[] = {
        {tim(false, 0, 4, 2), {"320,0 4x2 A000"}},
        // The palette is always one row of 256, whatever its block says; the pixels follow its block.
        {tim(true, 256, 4, 2), {"0,498 256x1 C000", "320,0 4x2 A000"}},
        {tim(true, 300, 4, 2), {"0,498 256x1 C000", "320,0 4x2 A000"}},
        // A 16-colour palette block: the 256-entry row would read past the picture.
        {tim(true, 16, 4, 2), {"320,0 4x2 A000"}},
        // Pixels cut short: not uploaded.
        {tim(true, 256, 4, 2, 2), {"0,498 256x1 C000"}},
        {tim(false, 0, 4, 2, 1), {}},
        {Bytes{0x10, 0, 0, 0}, {}},
        // A pixel block larger than VRAM (1,024 x 512) is no picture: a mod's or a damaged file.
        {tim(false, 0, 1024, 1), {"320,0 1024x1 A000"}},
        {tim(false, 0, 1025, 1), {}},
        {tim(false, 0, 1, 513), {}},
    };
    for (const auto& c : cases) {
        s_seen = {};
        upload_tim_to_vram(&to, c.picture.data(), c.picture.size());
        EXPECT_EQ(s_seen.uploads, c.uploads) << c.picture.size();
    }
}

}  // namespace
