// The world map's status art: the shell and the icons chained after it in one frame, the day name
// cut from its sheet, labels centred on the disc label's visible text, the panel of a fade stage,
// and the spirit icons and level orbs with their shades.
#include <cstring>

#include "remaster/remaster_draw.h"
#include "remaster/remaster_game_art.h"
#include "remaster/remaster_gpu.h"
#include "remaster/remaster_screens_fixtures.h"

namespace {

using namespace screens_test;

constexpr const char* kKameo = "kameo.psb.m";

class WorldMapArtTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // Sizes matter in these files: cuts are scaled to HD pixels and tested against the
        // picture's edges, so changing one moves the expected numbers below.
        add_file("system/image/hiduke_en.psb.m", picture_file({sparse("week", 512, 1024)}));
        add_file("system/image/hiduke_ge.psb.m", picture_file({sparse("woche", 512, 1024)}));
        // Only the first and last panels exist, which gives the clamping test its two ends and
        // leaves the stages between without a picture.
        add_file("veyl_panel.psb.m", picture_file({sparse("panel01", 40, 40), sparse("panel10", 40, 40)}));
        add_file("spirit_meter.psb.m", picture_file({sparse("zero", 128, 128), sparse("salamander2", 128, 128),
                                                     sparse("wilowisp3m", 128, 128)}));
        add_file("spirit_anime.psb.m", picture_file({sparse("gnome5", 90, 90)}));
    }
    // `shell_w` lets a test offer a shell of the wrong width; 260 is the accepted one. The day
    // pictures are 260 x 300 in any case.
    void kameo(int shell_w) {
        std::vector<Item> items = {sparse("none_k", shell_w, 300)};
        for (const char* day : {"salamander_k", "aura_k", "gnome_k", "jinn_k", "dryad_k", "undine_k"})
            items.push_back(sparse(day, 260, 300));
        add_file(kKameo, picture_file(items));
    }
};

TEST_F(WorldMapArtTest, DayIconsAreChainedAfterThisFramesShell) {
    kameo(260);
    // An icon before any shell has nothing to follow: it stays a disc sprite.
    std::vector<std::uint32_t> early = sprite(40, 30, 20, 20, 58, 8);
    const std::vector<std::uint32_t> before = early;
    // Must run before the first shell of the test, because a shell is what gives an icon a command
    // to join.
    sov_remaster_wmap_status(early.data(), SOV_REMASTER_WMAP_DAY_ICON);
    EXPECT_EQ(early, before);

    std::vector<std::uint32_t> shell = sprite(10, 20, 48, 56, 0, 168);
    sov_remaster_wmap_status(shell.data(), SOV_REMASTER_WMAP_SHELL);
    ASSERT_TRUE(is_command(shell.data()));
    std::vector<std::uint32_t> icon = sprite(40, 30, 20, 20, 58, 8);
    // Blue, green, red are 20, 30, 40 in the command, which the quad reports as 0x403020 with
    // alpha 0x80.
    icon[0] = 0x66203040u;  // semi-transparent, coloured
    sov_remaster_wmap_status(icon.data(), SOV_REMASTER_WMAP_DAY_ICON);
    // The disc sprite has to be blanked, or the icon would be drawn twice: once here and once by
    // the shell.
    EXPECT_TRUE(is_blank(icon.data())) << "drawn by the shell's command";

    const std::vector<Quad> quads = draw(shell);
    // Order matters: the shell comes first and the icon after it, so the icon ends up on top.
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(corners(quads[0]), std::vector<int>({10, 20, 58, 20, 10, 76, 58, 76}));
    EXPECT_EQ(uvs(quads[0]), atlas_uv(kKameo, "none_k", {0, 0, 260, 300}));
    // u 58 is day 1 (Aura), 10 texels into its cell.
    EXPECT_EQ(corners(quads[1]), std::vector<int>({40, 30, 60, 30, 40, 50, 60, 50}));
    // A 48 x 56 cell maps to 260 x 300 pixels, rounded to the nearest. u is 58 - 48 = 10, and 10 x
    // 260 / 48 gives 54; v 8 x 300 / 56 gives 43; the 20 x 20 size becomes 108 x 107.
    EXPECT_EQ(uvs(quads[1]), atlas_uv(kKameo, "aura_k", {54, 43, 108, 107}));
    EXPECT_EQ(quads[1].rgba, 0x40302080u) << "the icon's colour, semi-transparent";

    // One command draws at most eight placements: the shell and seven of eight icons.
    shell = sprite(10, 20, 48, 56, 0, 168);
    // A new shell starts a new chain, so the icon added to the earlier one does not count towards
    // this limit.
    sov_remaster_wmap_status(shell.data(), SOV_REMASTER_WMAP_SHELL);
    for (int i = 0; i < 8; ++i)
        sov_remaster_wmap_status(sprite(40, 30, 20, 20, 0, 0).data(), SOV_REMASTER_WMAP_DAY_ICON);
    EXPECT_EQ(draw(shell).size(), 8u);
}

TEST_F(WorldMapArtTest, AShellPictureOfAnotherSizeTurnsShellAndIconsOff) {
    // One pixel short of 260 is enough to refuse the shell. The icon then has no shell to follow,
    // so both stay disc sprites and the two kinds of art are not mixed.
    kameo(259);
    std::vector<std::uint32_t> shell = sprite(10, 20, 48, 56, 0, 168);
    std::vector<std::uint32_t> icon = sprite(40, 30, 20, 20, 58, 8);
    const std::vector<std::uint32_t> shell_before = shell, icon_before = icon;
    sov_remaster_wmap_status(shell.data(), SOV_REMASTER_WMAP_SHELL);
    sov_remaster_wmap_status(icon.data(), SOV_REMASTER_WMAP_DAY_ICON);
    EXPECT_EQ(shell, shell_before);
    EXPECT_EQ(icon, icon_before);
}

TEST_F(WorldMapArtTest, KameoPartsFollowTheSheetLayout) {
    // The day is the 48-texel column plus two for each 56-texel row. For u 150, v 60 the rest
    // inside the cell is (6, 4), which scales to (33, 21), and 24 x 28 scales to 130 x 150. In the
    // last case 40 + 16 runs past the 48-texel cell.
    const struct {
        int shell, u, v, w, h;
        int result;
        const char* label;
        std::vector<int> area;
    } cases[] = {
        {1, 0, 168, 48, 56, 0, "none_k", {0, 0, 260, 300}},
        {1, 48, 168, 48, 56, -1, nullptr, {}},  // the shell is only in the first column
        {1, 0, 224, 48, 32, -1, nullptr, {}},
        {0, 0, 0, 48, 56, 0, "salamander_k", {0, 0, 260, 300}},
        {0, 150, 60, 24, 28, 0, "undine_k", {33, 21, 130, 150}},  // day 3 + 2 x 1 = 5
        {0, 192, 60, 24, 28, -1, nullptr, {}},                    // day 4 + 2 = 6: no such day
        {0, 0, 168, 48, 56, -1, nullptr, {}},                     // the shell's row
        {0, 40, 0, 16, 16, -1, nullptr, {}},                      // reaches past the 260 HD pixels
    };
    for (const auto& c : cases) {
        // The screen place differs from the texture place on purpose here: `xy` must follow `rect`
        // and `area` must follow u and v.
        const int rect[4] = {5, 6, c.w, c.h};
        SovRemasterPart part{};
        ASSERT_EQ(sov_remaster_kameo_part(c.shell, c.u, c.v, rect, &part), c.result) << c.u << " " << c.v;
        if (c.result != 0) continue;
        EXPECT_STREQ(part.label, c.label);
        EXPECT_EQ(std::vector<int>(part.area, part.area + 4), c.area) << c.label;
        EXPECT_EQ(std::vector<int>(part.xy, part.xy + 8),
                  std::vector<int>({5, 6, 5 + c.w, 6, 5, 6 + c.h, 5 + c.w, 6 + c.h}));
    }
}

TEST_F(WorldMapArtTest, TheDayNameIsCutAtFourAndAHalfTimesAndLowered) {
    std::vector<std::uint32_t> day = sprite(100, 50, 40, 12, 16, 32);
    sov_remaster_wmap_status(day.data(), SOV_REMASTER_WMAP_DAY_NAME);
    std::vector<Quad> quads = draw(day);
    ASSERT_EQ(quads.size(), 1u);
    // The name keeps its 40 x 12 size on screen and moves down four lines, from 50 to 54.
    EXPECT_EQ(corners(quads[0]), std::vector<int>({100, 54, 140, 54, 100, 66, 140, 66}));
    // Each texture number is the disc value times 4.5: 16 gives 72, 32 gives 144, 40 gives 180 and
    // 12 gives 54.
    EXPECT_EQ(uvs(quads[0]), atlas_uv("system/image/hiduke_en.psb.m", "", {72, 144, 180, 54}));

    sov_native_remaster_set_text(SOV_REMASTER_TEXT_GERMAN);
    // The sprite is built afresh because the first call turned it into a command.
    day = sprite(100, 50, 40, 12, 16, 32);
    sov_remaster_wmap_status(day.data(), SOV_REMASTER_WMAP_DAY_NAME);
    quads = draw(day);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(uvs(quads[0]), atlas_uv("system/image/hiduke_ge.psb.m", "", {72, 144, 180, 54}));

    SovRemasterPart part;
    const int rect[4] = {0, 0, 40, 12};
    EXPECT_EQ(sov_remaster_day_name_part(1, 16, 192, rect, &part), -1) << "below the sheet's names";
    // The cut would end at (110 + 40) x 4.5 = 675, beyond the sheet's width.
    EXPECT_EQ(sov_remaster_day_name_part(1, 110, 0, rect, &part), -1) << "past 512 HD pixels";
    EXPECT_EQ(sov_remaster_day_name_part(9, 16, 32, rect, &part), -1);
}

TEST_F(WorldMapArtTest, LabelFilesByLanguageAndKind) {
    // Selections 0..63 are lands and 64..127 artifacts, and each group is numbered from 1: 5 gives
    // 0006, 64 gives 0001 and 127 gives 0064. Palette rows 506 and 507 pick the plain land file
    // and the other rows shown the "_c_" one; artifact names ignore the row. Languages run from 1
    // to 8.
    const struct {
        int language, selection, row;
        const char* file;
    } cases[] = {
        {1, 5, 506, "system/image/land_name/US/map_landname_0006.psb.m"},
        {1, 5, 507, "system/image/land_name/US/map_landname_0006.psb.m"},
        {1, 5, 300, "system/image/land_name/US/map_landname_c_0006.psb.m"},
        {2, 64, 506, "system/image/land_name/DE/map_artifactname_0001.psb.m"},
        {8, 127, 0, "system/image/land_name/TW/map_artifactname_0064.psb.m"},
        {5, 0, 0, "system/image/land_name/JP/map_landname_c_0001.psb.m"},
        {0, 5, 506, nullptr},
        {9, 5, 506, nullptr},
        {1, 128, 506, nullptr},
        {1, -1, 506, nullptr},
    };
    for (const auto& c : cases) {
        char file[96];
        ASSERT_EQ(sov_remaster_land_name_file(c.language, c.selection, c.row, file, sizeof file), c.file ? 0 : -1)
            << c.language << " " << c.selection;
        if (c.file) {
            EXPECT_STREQ(file, c.file);
        }
    }
    // Twenty bytes cannot hold the path, and the call must fail instead of returning a shortened
    // name that points to no file.
    char small[20];
    EXPECT_EQ(sov_remaster_land_name_file(1, 5, 506, small, sizeof small), -1);
}

TEST_F(WorldMapArtTest, LabelsAreCentredOnTheDiscLabelsVisibleText) {
    const char* file = "system/image/land_name/US/map_landname_0004.psb.m";
    // At 4.5 HD pixels to a screen pixel, 90 x 45 is drawn as 20 x 10, the size expected in each
    // check below.
    add_file(file, picture_file({sparse("label", 90, 45)}));
    // Texture page 0x12: x 128, y 256. Texels 10..29 of rows 4..9 of the sprite's area are set.
    std::vector<std::uint16_t> page(64 * 32, 0);
    // Sets the lowest bit of each four-bit texel, which is enough to make it non-zero. Row and
    // column are offset by v 8 and u 16, and four texels share a word.
    for (int j = 4; j < 10; ++j)
        for (int i = 10; i < 30; ++i) page[(8 + j) * 64 + (16 + i) / 4] |= std::uint16_t(1u << (((16 + i) % 4) * 4));
    std::vector<std::uint32_t> label = sprite(100, 50, 64, 16, 16, 8);
    // The palette row sits in the top ten bits, so the shift is 22; the mask keeps u and v. Row
    // 506 selects the plain land file.
    label[2] = (label[2] & 0xFFFF) | (506u << 22);

    // No shadow VRAM yet: centred on the whole sprite.
    std::vector<std::uint32_t> whole = label;
    sov_remaster_wmap_label(whole.data(), 3, 0x12);
    std::vector<Quad> quads = draw(whole);
    ASSERT_EQ(quads.size(), 1u);
    // The sprite's centre is (100 + 32, 50 + 8) = (132, 58), and half of 20 x 10 to each side
    // gives 122..142 and 53..63.
    EXPECT_EQ(corners(quads[0]), std::vector<int>({122, 53, 142, 53, 122, 63, 142, 63}));
    EXPECT_EQ(uvs(quads[0]), atlas_uv(file, "", {}));
    EXPECT_EQ(quads[0].rgba, 0x808080FFu) << "the sprite's colour, opaque";

    // Loaded only after the first check, because any upload creates the shadow and the fallback
    // for having none could no longer be seen.
    sov_gpu_image_loaded(128, 256, 64, 32, page.data());
    sov_remaster_wmap_label(label.data(), 3, 0x12);
    quads = draw(label);
    ASSERT_EQ(quads.size(), 1u);
    // The visible text is 20 x 6, starting at (110, 54). Its centre is (120, 57), so the label
    // moves to 110..130 and 52..62.
    EXPECT_EQ(corners(quads[0]), std::vector<int>({110, 52, 130, 52, 110, 62, 130, 62}));

    // An empty texture area counts as the whole sprite too.
    std::vector<std::uint32_t> empty = sprite(100, 50, 64, 16, 16, 20);
    empty[2] = (empty[2] & 0xFFFF) | (506u << 22);
    sov_remaster_wmap_label(empty.data(), 3, 0x12);
    quads = draw(empty);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(corners(quads[0]), std::vector<int>({122, 53, 142, 53, 122, 63, 142, 63}));

    // Another palette row names another file, which is missing: the disc label stays.
    std::vector<std::uint32_t> other = sprite(100, 50, 64, 16, 16, 8);
    const std::vector<std::uint32_t> before = other;
    sov_remaster_wmap_label(other.data(), 3, 0x12);
    // 128 is past the last selection, so no file name can be formed and the sprite is left as it
    // was.
    sov_remaster_wmap_label(other.data(), 128, 0x12);
    EXPECT_EQ(other, before);
}

TEST_F(WorldMapArtTest, ThePanelOfAFadeStageIsClampedToItsTenPictures) {
    // Stage -3 is raised to the first picture and stage 12 lowered to the last, so a stage outside
    // the range still gets a panel.
    for (const auto& [stage, label] : {std::pair{-3, "panel01"}, std::pair{12, "panel10"}}) {
        std::vector<std::uint32_t> panel = quad(20, 30, 120, 90, 0, 0x1A);
        sov_remaster_wmap_panel(panel.data(), stage);
        ASSERT_TRUE(is_command(panel.data())) << stage;
        // The polygon has nine words and the command takes four. The other five must be zero so
        // that no old vertex data is left behind the command.
        EXPECT_EQ(std::vector<std::uint32_t>(panel.begin() + 4, panel.end()), std::vector<std::uint32_t>(5, 0u));
        const std::vector<Quad> quads = draw(panel);
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(corners(quads[0]), std::vector<int>({20, 30, 120, 30, 20, 90, 120, 90}));
        EXPECT_EQ(uvs(quads[0]), atlas_uv("veyl_panel.psb.m", label, {}));
        EXPECT_EQ(quads[0].tpage, 0x1A) << "the polygon's texture page";
    }
    std::vector<std::uint32_t> missing = quad(20, 30, 120, 90);
    const std::vector<std::uint32_t> before = missing;
    // Stage 4 is within the range, but the file holds no picture for it, so the polygon must stay
    // intact for the disc's panel.
    sov_remaster_wmap_panel(missing.data(), 4);
    EXPECT_EQ(missing, before);
}

TEST_F(WorldMapArtTest, SpiritPartsMapDiscSpritesToHdLabels) {
    // An orb's number is four times its 16-texel column from u 128, plus its row: (160, 32) is 4 x
    // 2 + 2 = 10. An icon's frame is u / 24 and its row v / 24 must equal the spirit: (96, 120) is
    // frame 4 of spirit 5, and labels count from 1, hence gnome5.
    const struct {
        int spirit, kind, u, v, w, h;
        const char* label;  // null: left to the disc
        int shade;
    } cases[] = {
        {4, 1, 160, 32, 16, 16, "salamander2", 128},  // sprite 10: the Salamander's bare level
        {4, 1, 176, 48, 16, 16, "salamander3", 128},  // sprite 15
        {0, 1, 160, 32, 16, 16, "wilowisp2m", 128},
        {0, 1, 128, 16, 16, 16, nullptr, 0},  // sprite 1 is not an orb
        {0, 1, 144, 0, 16, 16, "zero", 96},   // sprite 4
        {0, 1, 176, 0, 16, 16, "zero", 32},   // sprite 12
        {0, 1, 112, 0, 16, 16, nullptr, 0},   // u below 128
        {0, 1, 160, 32, 16, 12, nullptr, 0},
        {5, 0, 96, 120, 24, 24, "gnome5", 128},  // disc frame 4 of 5 is HD frame 4 of 6
        {5, 0, 0, 120, 24, 24, "gnome1", 128},
        {7, 0, 48, 168, 24, 24, "undine3", 128},  // frame 2 of 3 is frame 2 of 4
        {5, 0, 120, 120, 24, 24, nullptr, 0},     // past the disc's frames
        {5, 0, 0, 96, 24, 24, nullptr, 0},        // another spirit's row
        {8, 0, 0, 192, 24, 24, nullptr, 0},
        {0, 2, 0, 0, 24, 24, nullptr, 0},
    };
    for (const auto& c : cases) {
        const int rect[4] = {50, 60, c.w, c.h};
        SovRemasterPart part{};
        int shade = 0;
        ASSERT_EQ(sov_remaster_spirit_part(c.spirit, c.kind, c.u, c.v, rect, &part, &shade), c.label ? 0 : -1)
            << c.spirit << " " << c.kind << " " << c.u << " " << c.v;
        if (!c.label) continue;
        EXPECT_STREQ(part.label, c.label);
        EXPECT_EQ(shade, c.shade) << c.label;
        // Both kinds start two pixels in from the sprite's corner. Orbs shrink from 16 x 16 to 13
        // x 12 and icons from 24 x 24 to 20 x 20.
        const int size = c.kind == 1 ? 13 : 20, height = c.kind == 1 ? 12 : 20;
        EXPECT_EQ(std::vector<int>(part.xy, part.xy + 8),
                  std::vector<int>({52, 62, 52 + size, 62, 52, 62 + height, 52 + size, 62 + height}));
    }
}

TEST_F(WorldMapArtTest, SpiritsAreTintedByTheirColourAndShade) {
    std::vector<std::uint32_t> orb = sprite(50, 60, 16, 16, 144, 0);  // "zero" at shade 96
    orb[0] = 0x64FF4020u;
    sov_remaster_wmap_spirit(orb.data(), 0, SOV_REMASTER_WMAP_SPIRIT_LEVEL);
    std::vector<Quad> quads = draw(orb);
    ASSERT_EQ(quads.size(), 1u);
    // The orb is cut out of the middle of its 128 x 128 picture: 30 pixels are skipped on each
    // side and 68 remain.
    EXPECT_EQ(uvs(quads[0]), atlas_uv("spirit_meter.psb.m", "zero", {30, 30, 68, 68}));
    // Red 32 x 96 / 128 is 24, or 0x18; green 64 becomes 48, or 0x30; blue 255 is first capped to
    // 128 and becomes 96, or 0x60.
    EXPECT_EQ(quads[0].rgba, 0x183060FFu) << "each channel at most 128, times 96 / 128";

    std::vector<std::uint32_t> icon = sprite(50, 60, 24, 24, 96, 120);
    // The colour bits are set to an odd value to show that a raw-texture sprite ignores them.
    icon[0] = 0x65123456u;  // raw texture: neutral
    sov_remaster_wmap_spirit(icon.data(), 5, SOV_REMASTER_WMAP_SPIRIT_ICON);
    quads = draw(icon);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(uvs(quads[0]), atlas_uv("spirit_anime.psb.m", "gnome5", {}));
    EXPECT_EQ(quads[0].rgba, 0x808080FFu);

    // Without the world map switch every hook leaves its sprite alone.
    sov_native_remaster_set_switch(SOV_REMASTER_SWITCH_WORLD_MAP, 0);
    std::vector<std::uint32_t> off = sprite(50, 60, 24, 24, 96, 120);
    const std::vector<std::uint32_t> before = off;
    sov_remaster_wmap_spirit(off.data(), 5, SOV_REMASTER_WMAP_SPIRIT_ICON);
    sov_remaster_wmap_status(off.data(), SOV_REMASTER_WMAP_DAY_NAME);
    EXPECT_EQ(off, before);
}

}  // namespace
