// The shadow VRAM and what reads it (the face matcher, the VRAM queries), the HD fades and the HD
// encyclopedia pictures, over a recording HD renderer and fixture tables.
#include <cstdlib>

#include "remaster/remaster_draw.h"
#include "remaster/remaster_gpu.h"
#include "remaster/remaster_ui.h"
#include "remaster/remaster_ui_fixtures.h"
#include "remaster/remaster_vram_shadow.h"
#include "ruze/gpu.h"

namespace {

using namespace ui_test;

// For use after a first upload: until then sov_remaster_vram() is null, as the tests below check.
std::uint16_t shadow(int x, int y) { return sov_remaster_vram_at(sov_remaster_vram(), x, y); }

class VramTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        sov_remaster_ui_initialize();
        // A value inherited from the shell would switch the face log on and upset the tests that
        // compare captured stderr.
        unsetenv("SOV_REMASTER_UI_LOG");
    }
    void TearDown() override {
        // The tables are handed over as pointers, some to arrays local to a test body, so they are
        // withdrawn before another test can run the matcher.
        sov_remaster_use_faces(nullptr, 0);
        sov_remaster_use_encyclopedia(nullptr, 0);
        for (int code = 28; code <= 31; ++code) Ruze_GpuRegisterCommandHandler(code, nullptr, nullptr);
        unsetenv("SOV_REMASTER_UI_LOG");
        UiTest::TearDown();
    }
    static void dispatch(const std::uint32_t* words, int n) {
        // The queue takes 64-bit entries, so each 32-bit packet word is widened into an entry of
        // its own; `n` counts words and entries alike.
        std::vector<std::uint64_t> entries(words, words + n);
        DispatchPackets(entries.data(), n);
    }
};

TEST_F(VramTest, UploadsAndMovesAreMirroredWithWrapping) {
    const std::uint16_t block[4] = {1, 2, 3, 4};
    sov_remaster_set_found(nullptr);
    // With no edition set, the upload is dropped and no shadow is created, so the colour query has
    // nothing to read and answers 0.
    sov_gpu_image_loaded(0, 0, 2, 2, block);
    EXPECT_EQ(sov_remaster_vram(), nullptr) << "nothing before the edition is found";
    EXPECT_EQ(sov_remaster_vram_colour(0, 0), 0u);
    sov_remaster_set_found(kRoot);
    // The block starts on the last cell of the 1024 x 512 area, and each axis wraps by itself:
    // word 2 lands at x 0, word 3 at y 0 and word 4 at (0, 0).
    sov_gpu_image_loaded(1023, 511, 2, 2, block);
    ASSERT_NE(sov_remaster_vram(), nullptr);
    EXPECT_EQ(std::vector<int>({shadow(1023, 511), shadow(0, 511), shadow(1023, 0), shadow(0, 0)}),
              std::vector<int>({1, 2, 3, 4}));
    // A zero width and a null source are both ignored, so (0, 0) keeps the 4 that wrapped there.
    sov_gpu_image_loaded(0, 0, 0, 2, block);
    sov_gpu_image_loaded(0, 0, 2, 2, nullptr);
    EXPECT_EQ(shadow(0, 0), 4);

    std::vector<std::uint16_t> row(16);
    for (int i = 0; i < 16; ++i) row[std::size_t(i)] = std::uint16_t(100 + i);
    sov_gpu_image_loaded(10, 5, 16, 1, row.data());
    // Source 10..19 and target 13..22 share 13..19. A plain left-to-right copy would read cells it
    // had already overwritten and repeat 100, 101, 102.
    sov_gpu_image_moved(10, 5, 10, 1, 13, 5);  // overlapping, to the right
    for (int i = 0; i < 10; ++i) EXPECT_EQ(shadow(13 + i, 5), 100 + i) << i;
    // Cells 1020..1023 take 100..103 and the fifth word, 104, wraps to x 0.
    sov_gpu_image_moved(13, 5, 10, 1, 1020, 5);  // across the right edge
    EXPECT_EQ(shadow(1023, 5), 103);
    EXPECT_EQ(shadow(0, 5), 104);
    sov_gpu_image_moved(0, 5, 0, 1, 0, 6);
    EXPECT_EQ(shadow(0, 6), 0);
}

TEST_F(VramTest, BoundsAndColourQueries) {
    int bounds[4] = {};
    EXPECT_EQ(sov_remaster_vram_bounds(0, 0, 0, 0, 8, 8, bounds), -1) << "no shadow yet";
    // Four-bit texel 6 of row 3 and texel 9 of row 4, in a page at (64, 0).
    const std::uint16_t words[2][3] = {{0x0000, 0x0F00, 0x0000}, {0x0000, 0x0000, 0x00A0}};
    // A word holds four texels, lowest bits first. Word 1 covers texels 4..7, so 0x0F00 sets texel
    // 6; word 2 covers 8..11, so 0x00A0 sets texel 9.
    sov_gpu_image_loaded(64, 3, 3, 1, words[0]);
    sov_gpu_image_loaded(64, 4, 3, 1, words[1]);
    const std::uint16_t white = 0x7FFF, mixed = static_cast<std::uint16_t>(31 | (16 << 5) | (1 << 10));
    sov_gpu_image_loaded(500, 400, 1, 1, &white);
    sov_gpu_image_loaded(501, 400, 1, 1, &mixed);

    // The result is left, top, width, height: texels 6..9 in rows 3..4 give 6, 3, 4, 2.
    ASSERT_EQ(sov_remaster_vram_bounds(64, 0, 0, 0, 12, 8, bounds), 0);
    EXPECT_EQ(std::vector<int>(bounds, bounds + 4), std::vector<int>({6, 3, 4, 2}));
    // From (2, 1) the 6 x 6 area ends at texel 7, so texel 9 drops out. Only texel 6 of row 3 is
    // left, at offset (4, 2) and one texel in size.
    ASSERT_EQ(sov_remaster_vram_bounds(64, 0, 2, 1, 6, 6, bounds), 0) << "offsets count from (u, v)";
    EXPECT_EQ(std::vector<int>(bounds, bounds + 4), std::vector<int>({4, 2, 1, 1}));
    EXPECT_EQ(sov_remaster_vram_bounds(64, 0, 0, 0, 4, 8, bounds), -1) << "only zero texels";
    EXPECT_EQ(sov_remaster_vram_bounds(64, 0, 0, 0, 0, 8, bounds), -1);
    EXPECT_EQ(sov_remaster_vram_colour(500, 400), 0xFFFFFFu);
    // Coordinates wrap at 1024 and 512. Each five-bit channel is scaled by 255 / 31 and cut down:
    // 31 gives 255, 16 gives 131 and 1 gives 8, with red in the top byte.
    EXPECT_EQ(sov_remaster_vram_colour(501 + 1024, 400 + 512), (255u << 16) | (131u << 8) | 8u);
}

// Pages start every 64 words and a word holds four texels, so page 2 begins at 128 and u 16 lies 4
// words in.
constexpr int kFaceX = 128 + 4;  // page 2, u 16
constexpr int kFaceY = 256 + 10;  // page bit 4, v 10
constexpr std::uint32_t kPage = 2 | 0x10;
// The low six bits count steps of 16 words, so 3 means x 48; the row sits above them.
constexpr std::uint32_t kClut = (480u << 6) | 3u;  // palette at VRAM (48, 480)

// A portrait with palette `tone`; its hash.
std::uint64_t upload_face(int tone) {
    // At four bits a texel, a 48 x 48 picture is 12 words wide.
    std::vector<std::uint16_t> texels(12 * 48), palette(16), all;
    for (std::size_t i = 0; i < texels.size(); ++i) texels[i] = std::uint16_t(i * 37);
    // Only the palette depends on `tone`, so two tones share their texels but still hash
    // differently, which shows that the palette is part of the key.
    for (int i = 0; i < 16; ++i) palette[std::size_t(i)] = std::uint16_t(tone * 16 + i);
    sov_gpu_image_loaded(kFaceX, kFaceY, 12, 48, texels.data());
    sov_gpu_image_loaded(48, 480, 16, 1, palette.data());
    // Texels first, then the 16 palette words: the matcher finds a face only if its own hash
    // covers them in this order.
    all = texels;
    all.insert(all.end(), palette.begin(), palette.end());
    return fnv(all);
}

std::vector<std::uint32_t> sprite(std::uint32_t word0, int u) {
    // Words are command and colour, position (30, 20), then palette with v 10 and the given u,
    // then the size 48 x 48.
    return {word0, (20u << 16) | 30u, (kClut << 16) | (10u << 8) | std::uint32_t(u), 0x00300030u};
}

// A four-point polygon with corners 40 apart and the given texture spans.
std::vector<std::uint32_t> polygon(int u0, int span_u, int span_v) {
    // The upper half carries the palette on the first corner and the page on the second. The
    // polygon thus names its own page, and the tests pass 0 for the current one.
    auto uv = [](int u, int v, std::uint32_t high) { return (high << 16) | (std::uint32_t(v) << 8) | std::uint32_t(u); };
    return {0x2C808080u, 0x00000000u, uv(u0, 10, kClut),           0x00000028u, uv(u0 + span_u, 10, kPage),
            0x00280000u, uv(u0, 10 + span_v, 0), 0x00280028u, uv(u0 + span_u, 10 + span_v, 0)};
}

TEST_F(VramTest, KnownPortraitsAreDrawnFromTheirHdFaces) {
    add_file("icon_pet.psb.m", picture_file({{"kao_grel", 96, 96, {}}, {"kao_scop", 96, 96, {}}}));
    const std::uint64_t plain = upload_face(1);
    const SovRemasterFace faces[] = {{plain, "icon_pet.psb.m", "kao_grel", 0}};
    sov_remaster_use_faces(faces, 1);
    SovAtlasPicture pic;
    ASSERT_TRUE(sov_remaster_atlas_picture("icon_pet.psb.m", "kao_grel", &pic));

    auto s = sprite(0x65808080u, 16);
    // The return value is the number of words taken over: 4 for a sprite, 9 for a polygon, 0 when
    // the primitive is left to the disc's art.
    EXPECT_EQ(sov_gpu_prim_filter(s.data(), 4, kPage), 4);
    ASSERT_EQ(renderer_.quads.size(), 1u);
    const Quad& q = renderer_.quads[0];
    // The quad keeps the sprite's 48 x 48 screen area, while its texture spans the full 96 x 96 HD
    // picture.
    EXPECT_EQ(std::vector<int>(q.xy, q.xy + 8), std::vector<int>({30, 20, 78, 20, 30, 68, 78, 68}));
    EXPECT_EQ(std::vector<int>(q.uv, q.uv + 8),
              std::vector<int>({pic.x, pic.y, pic.x + 96, pic.y, pic.x, pic.y + 96, pic.x + 96, pic.y + 96}));
    EXPECT_EQ(q.rgba, 0x808080FFu) << "raw texture: neutral";
    EXPECT_EQ(q.tpage, int(kPage));

    // Spans 47 and 48 both pass; the mapping divides by the measured span.
    auto p = polygon(16, 47, 48);
    EXPECT_EQ(sov_gpu_prim_filter(p.data(), 9, 0), 9);
    // A span of 47 still reaches the right edge of the picture; dividing by a fixed 48 would stop
    // at 94.
    EXPECT_EQ(renderer_.quads.back().uv[2], pic.x + 96);
    EXPECT_EQ(sov_gpu_prim_filter(p.data(), 8, 0), 0) << "a polygon needs nine words";

    // The limits are checked from both sides: 46 and 49 are refused while 47 and 48 pass. u 18
    // does not start on a word, since it is no multiple of four.
    const struct {
        const char* what;
        std::vector<std::uint32_t> words;
        std::uint32_t page;
    } refused[] = {
        {"unaligned u", sprite(0x65808080u, 18), kPage},
        {"8-bit page", sprite(0x65808080u, 16), kPage | 0x80},
        {"46 span", polygon(16, 46, 48), 0},
        {"49 span", polygon(16, 48, 49), 0},
        {"not 48 x 48", {0x65808080u, 0, (kClut << 16) | 16u, 0x00300020u}, kPage},
    };
    renderer_.quads.clear();
    for (const auto& r : refused) {
        std::vector<std::uint32_t> w = r.words;
        // Sprites are padded to nine words so that no refusal can come from a short packet.
        w.resize(9);
        EXPECT_EQ(sov_gpu_prim_filter(w.data(), 9, r.page), 0) << r.what;
    }
    sov_native_remaster_set_switch(SOV_REMASTER_SWITCH_FACES, 0);
    EXPECT_EQ(sov_gpu_prim_filter(s.data(), 4, kPage), 0) << "faces switched off";
    EXPECT_TRUE(renderer_.quads.empty());
}

TEST_F(VramTest, MirroredFacesFlipTheirTextureAcross) {
    add_file("icon_pet.psb.m", picture_file({{"kao_scop", 96, 48, {}}}));
    // The last field asks for mirroring; in the test above it is 0.
    const SovRemasterFace faces[] = {{upload_face(2), "icon_pet.psb.m", "kao_scop", 1}};
    sov_remaster_use_faces(faces, 1);
    auto s = sprite(0x66102030u, 16);
    ASSERT_EQ(sov_gpu_prim_filter(s.data(), 4, kPage), 4);
    const Quad& q = renderer_.quads[0];
    EXPECT_EQ(q.uv[0], 8 + 96) << "the left corner takes the right edge";
    EXPECT_EQ(q.uv[2], 8);
    EXPECT_EQ(q.uv[5], 8 + 48);
    // The command stores blue, green, red as 10, 20, 30, and the quad wants red first. Command
    // 0x66 gives alpha 0x80, where the raw 0x65 gave 0xFF.
    EXPECT_EQ(q.rgba, 0x30201080u) << "the sprite's tint, semi-transparent";
}

TEST_F(VramTest, UnknownPortraitsAreReportedOncePerHashAndAtMostSixtyFourTimes) {
    setenv("SOV_REMASTER_UI_LOG", "1", 1);
    // This hash is in the table, but its picture cannot be loaded, so it is reported just like an
    // unknown one.
    const std::uint64_t known = upload_face(0);
    const SovRemasterFace faces[] = {{known, "icon_npc.psb.m", "ralk", 1}};  // its file is absent
    sov_remaster_use_faces(faces, 1);
    auto s = sprite(0x65808080u, 16);
    testing::internal::CaptureStderr();
    EXPECT_EQ(sov_gpu_prim_filter(s.data(), 4, kPage), 0);
    EXPECT_EQ(sov_gpu_prim_filter(s.data(), 4, kPage), 0);
    // Tone 0 is already used, so these are 70 new hashes, 71 in all, of which 64 may be logged.
    for (int tone = 1; tone <= 70; ++tone) {
        upload_face(tone);
        EXPECT_EQ(sov_gpu_prim_filter(s.data(), 4, kPage), 0);
    }
    const std::string log = testing::internal::GetCapturedStderr();
    char first[128];
    std::snprintf(first, sizeof first, "[sov-native] No HD face for the 48x48 picture %016llx at %d,%d.\n",
                  static_cast<unsigned long long>(known), kFaceX, kFaceY);
    EXPECT_EQ(log.rfind(first, 0), 0u) << log.substr(0, 200);
    std::size_t lines = 0;
    for (char c : log) lines += c == '\n';
    EXPECT_EQ(lines, 64u);
}

TEST_F(VramTest, NoFaceLogUnlessAskedFor) {
    // A value of "0" must count as off, just like an unset variable.
    setenv("SOV_REMASTER_UI_LOG", "0", 1);
    upload_face(1);
    auto s = sprite(0x65808080u, 16);
    testing::internal::CaptureStderr();
    EXPECT_EQ(sov_gpu_prim_filter(s.data(), 4, kPage), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Alpha is 255 minus the brightness: 0 gives solid black, 128 gives 127 and 255 a clear square.
// Values outside 0..255 are refused.
TEST_F(VramTest, FadesBecomeStretchedBlackSquares) {
    std::uint32_t tile[4] = {0x60000000u, 0, 0, 0};
    const struct {
        int brightness, handled, alpha;
    } cases[] = {{0, 1, 255}, {255, 1, 0}, {128, 1, 127}, {256, 0, 0}, {-1, 0, 0}};
    for (const auto& c : cases) {
        renderer_.uploads.clear();
        renderer_.quads.clear();
        // An accepted fade rewrites this word into a picture command, so each case needs the
        // tile's own code back.
        tile[0] = 0x60000000u;
        EXPECT_EQ(sov_remaster_fade(tile, c.brightness, -53, 0, 426, 240), c.handled) << c.brightness;
        if (!c.handled) continue;
        ASSERT_EQ(renderer_.uploads.size(), 1u);
        const Upload& u = renderer_.uploads[0];
        EXPECT_EQ(std::vector<int>({u.w, u.h}), std::vector<int>({20, 20}));
        // Pixel 9 is inside the black square and pixel 12 is outside it. The quad samples from 9
        // to 11, so stretching it over the screen does not pull in the clear border.
        EXPECT_EQ(pixel(u, 9, 10)[3], c.alpha) << c.brightness;
        EXPECT_EQ(pixel(u, 12, 10)[3], 0);
        // 0x1C is 28, the first of the picture commands registered in SetUp, so dispatching the
        // rewritten tile reaches that handler.
        EXPECT_EQ(tile[0] >> 24, 0x1Cu);
        dispatch(tile, 4);
        ASSERT_EQ(renderer_.quads.size(), 1u);
        const Quad& q = renderer_.quads[0];
        EXPECT_EQ(std::vector<int>(q.xy, q.xy + 8), std::vector<int>({-53, 0, 373, 0, -53, 240, 373, 240}));
        EXPECT_EQ(q.uv[0], u.x + 9);
        EXPECT_EQ(q.uv[6], u.x + 11);
        EXPECT_EQ(q.rgba, 0x808080FFu);
    }
    EXPECT_EQ(sov_remaster_fade(nullptr, 0, 0, 0, 1, 1), 0);
    sov_native_remaster_set_switch(SOV_REMASTER_SWITCH_ALL, 0);
    EXPECT_EQ(sov_remaster_fade(tile, 0, 0, 0, 1, 1), 0);
}

// Each row gives the disc name, the HD name, the screen box as left, top, right, bottom, and four
// texture corners. JT0436 uses jt0432, so the HD name must come from the table and not from the
// path.
const SovRemasterEncyclopediaPicture kRows[] = {
    {"JT0001", "jt0001", {166, 54, 267, 180}, {24, 24, 482, 24, 24, 595, 482, 595}},
    {"JT0436", "jt0432", {100, 50, 116, 66}, {0, 0, 16, 0, 0, 16, 16, 16}},
};

TEST_F(VramTest, EncyclopediaSpritesBecomeOnePictureCommand) {
    sov_remaster_use_encyclopedia(kRows, 2);
    add_file("system/image/zukan/jt0432.psb.m", picture_file({{"any", 16, 16, {whole_tile(16, 16, 1)}}}));
    std::uint32_t sprites[3][4];
    // The filler 0x55 makes any word the call fails to rewrite stand out.
    for (auto& s : sprites) s[0] = 0x64808080u, s[1] = s[2] = s[3] = 0x55;
    // 16 is the distance in bytes from one sprite to the next, four words here, and 3 is how many
    // there are.
    sov_remaster_encyclopedia_picture(&sprites[0][0], 16, 3, "cdrom/zukan/JT0436.TIM");
    EXPECT_EQ(sprites[0][2], 0u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sprites[i][0], 0x1C808080u) << i;
        EXPECT_EQ(sprites[i][1], (50u << 16) | 100u);
        EXPECT_EQ(sprites[i][3], (66u << 16) | 116u);
    }
    // All three sprites become commands, but this mark makes the later ones draw nothing; twelve
    // words dispatched give a single quad.
    EXPECT_EQ(sprites[1][2], 0xFFFFFFFFu);
    dispatch(&sprites[0][0], 12);
    ASSERT_EQ(renderer_.quads.size(), 1u);
    EXPECT_EQ(std::vector<int>(renderer_.quads[0].uv, renderer_.quads[0].uv + 8),
              std::vector<int>({8, 8, 24, 8, 8, 24, 24, 24}));

    std::uint32_t untouched[4] = {0x64808080u, 1, 2, 3};
    for (const char* path : {"zukan/JT043", "JT0002.TIM", "a/JT04", "x/JT9999.TIM"}) {
        sov_remaster_encyclopedia_picture(untouched, 16, 1, path);
        EXPECT_EQ(untouched[0], 0x64808080u) << path;
    }
    EXPECT_EQ(sov_remaster_picture_ready("system/image/zukan/jt0432.psb.m", "", nullptr, nullptr), 1);
    sov_native_remaster_set_switch(SOV_REMASTER_SWITCH_ENCYCLOPEDIA, 0);
    sov_remaster_encyclopedia_picture(untouched, 16, 1, "cdrom/zukan/JT0436.TIM");
    EXPECT_EQ(untouched[0], 0x64808080u);
}

TEST_F(VramTest, EncyclopediaCoverCountsScanlinesOverOpaquePixels) {
    sov_remaster_use_encyclopedia(kRows, 2);
    Tile left = whole_tile(16, 16, 1);
    for (int y = 0; y < 16; ++y) {
        for (int x = 8; x < 16; ++x) left.pixels[std::size_t(y * 16 + x) * 4 + 3] = 16;  // not above 16
    }
    add_file("system/image/zukan/jt0432.psb.m", picture_file({{"", 16, 16, {left}}}));
    const int rows = 3, width = 112;
    // Filled with 99 so that a cell left unwritten cannot pass for a count of 0.
    std::vector<std::uint8_t> cover(rows * width, 99);
    // Row 0: lines 48..51 (two inside); row 1: 56..59; row 2: 64..67 (two inside).
    ASSERT_EQ(sov_remaster_encyclopedia_cover("zukan/JT0436.TIM", 48, 8, 4, rows, width, cover.data()), 1);
    for (int r = 0; r < rows; ++r) {
        for (int x = 0; x < width; ++x) {
            const int expected = x >= 100 && x < 108 ? (r == 1 ? 4 : 2) : 0;
            ASSERT_EQ(cover[std::size_t(r * width + x)], expected) << r << "," << x;
        }
    }
    // Zero rows, a null buffer or a picture that cannot be loaded all give 0, which tells the
    // caller that no cover was worked out.
    EXPECT_EQ(sov_remaster_encyclopedia_cover("zukan/JT0436.TIM", 48, 8, 4, 0, width, cover.data()), 0);
    EXPECT_EQ(sov_remaster_encyclopedia_cover("zukan/JT0436.TIM", 48, 8, 4, 1, width, nullptr), 0);
    EXPECT_EQ(sov_remaster_encyclopedia_cover("zukan/JT0001.TIM", 48, 8, 4, 1, width, cover.data()), 0)
        << "its picture file is absent";
}

}  // namespace
