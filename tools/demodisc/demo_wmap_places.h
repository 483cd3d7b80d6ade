#pragma once
// Where the demo disc's world map keeps things: its lands and cells, the resources it reads and
// the places in VRAM of every picture, so that the WMAP image's tables and the pictures agree.
#include <cstdint>
#include <vector>

namespace demo_wmap {

using Bytes = std::vector<std::uint8_t>;

/// The lands: the home land, land 10 beside it (the arrival event's land), land 31 (the resident
/// picture) and land 3, whose artifact the player places. Land 3's cell lies two cells from home:
/// the party walks over land 31 to reach it.
inline constexpr int k_home_land = 0;
inline constexpr int k_home_x = 2, k_home_y = 2;
inline constexpr int k_arrival_land = 10;
inline constexpr int k_arrival_x = 2, k_arrival_y = 1;
inline constexpr int k_resident_land = 31;
inline constexpr int k_resident_x = 3, k_resident_y = 2;
inline constexpr int k_placed_land = 3;
inline constexpr int k_placed_x = 3, k_placed_y = 3;
/// The lands drawn from the land image pack, and the marker icon of each land (icon n of the
/// interface picture) in the same order; land 31's picture is the resident one.
inline constexpr int k_pack_lands[] = {k_home_land, k_arrival_land, k_placed_land};
inline constexpr int k_marker_lands[] = {k_home_land, k_arrival_land, k_placed_land, k_resident_land};
/// Land counts: three lands are placed when the map first opens, four after the player's; the
/// image's tier table gives them tiers 1 and 2.
inline constexpr int k_first_placed_count = 3;
inline constexpr int k_first_tier = 1;
inline constexpr int k_last_tier = 2;

// Disc resources the map reads.
inline constexpr int k_interface_picture = 4292;
inline constexpr int k_land_image_pack = 4293;
inline constexpr int k_resident_land_picture = 4294;
inline constexpr int k_resident_land_animation = 4295;
inline constexpr int k_map_overlay_picture = 4296;
inline constexpr int k_hero_animation = 4297;
inline constexpr int k_hero_picture = 4298;
inline constexpr int k_tier_picture_base = 4302;
inline constexpr int k_arrival_animation = 4314;
inline constexpr int k_arrival_picture = 4315;
inline constexpr int k_help_picture = 4427;
inline constexpr int k_layout_base = 4842;
inline constexpr int k_loading_picture_base = 5203;
inline constexpr int k_normal_sound_bank = 5214;
inline constexpr int k_shared_sound_bank = 5216;
inline constexpr int k_music = 5217;
inline constexpr int k_layout_picture_base = 5342;
/// Land effect 03's resources: three textures, the base model, model pack 1 and three banks.
inline constexpr int k_effect_textures[3] = {4479, 4480, 4481};
inline constexpr int k_effect_base_model = 4482;
inline constexpr int k_effect_model_pack = 4483;
inline constexpr int k_effect_banks[3] = {4484, 4485, 4486};

// VRAM: the map's pages are a 4-bit picture of 512 x 384 at (576, 0), its palette at (576, 384).
/// Land pictures: two 64 x 48 frames side by side in 4 bits (32 halfwords a row) over a row that
/// holds their 16 colours. Cache slots 0-14 lie five to a page in the pages at x 640, 768 and 832
/// from row 256; slot 15 and slot 16 (land 31's) in the page at x 448.
inline constexpr int k_land_picture_words = 32, k_land_picture_rows = 48;
inline constexpr int k_land_frame_texels = 64;
inline constexpr int k_land_slot_rows = k_land_picture_rows + 1;
/// The marker icons (4 bits, 32 x 32 each, eight to a row) and the pointer's hand at (768, 0),
/// their palettes at (736, 352 + icon); the hand uses icon 31's palette.
inline constexpr int k_marker_page_x = 768;
inline constexpr int k_marker_palette_x = 736, k_marker_palette_y = 352;
inline constexpr int k_hand_v = 192, k_hand_palette = 31;
/// The empty-cell marker (the map's own texture page and palette) at (704, 448) and (720, 508):
/// the map overlay picture's palette block covers (704, 448) to (960, 512) and holds them.
inline constexpr int k_empty_marker_x = 704, k_empty_marker_y = 448;
inline constexpr int k_empty_marker_palette_x = 720, k_empty_marker_palette_y = 508;
/// The ring's texture (4 bits, the map's texture page 27) at (704, 256) with its palette at
/// (752, 496): the tier picture.
inline constexpr int k_ring_texture_x = 704, k_ring_texture_y = 256, k_ring_palette_x = 752, k_ring_palette_y = 496;
/// The artifacts' 8-bit page at (896, 0) and their palette row at (704, 511); the backdrop's sky
/// (128 x 128 texels) and clouds (128 x 64) lie in the same page from rows 64 and 192.
inline constexpr int k_artifact_page_x = 896, k_artifact_palette_x = 704, k_artifact_palette_y = 511;
inline constexpr int k_sky_v = 64, k_cloud_v = 192;
/// Palette entries of the artifacts' row: the orb 1-31, its stand 38-39, the sky 64-95, the
/// clouds 96-103 (blended).
inline constexpr int k_sky_colours = 64, k_cloud_colours = 96;
/// The loading picture (16 bits) at (704, 64).
inline constexpr int k_loading_x = 704, k_loading_y = 64, k_loading_w = 64, k_loading_h = 32;
/// The help prompt: an 8-bit picture at (320, 256) with its palette at (320, 500).
inline constexpr int k_help_x = 320, k_help_y = 256, k_help_w = 160, k_help_h = 48;
inline constexpr int k_help_palette_x = 320, k_help_palette_y = 500;
/// Sprites in 16 bits: the party's sheet at (832, 0) (64 rows a traveller), the effect's three
/// textures at (960, 0), (960, 64) and (960, 128) and the arrival's figures at (960, 192).
inline constexpr int k_hero_sheet_x = 832;
inline constexpr int k_effect_page_x = 960;
inline constexpr int k_arrival_v = 192;

/// Sprite texture entries: the hero's, the arrival figures' and land effect 03's two.
inline constexpr int k_hero_texture = 0;
inline constexpr int k_arrival_texture = 3;
inline constexpr int k_effect_textures_at[2] = {19, 26};

/// A texture-page word: 4-bit (depth 0), 8-bit (1) or 16-bit (2) texels at VRAM (x, y), blend
/// `abr`.
constexpr std::uint16_t tpage(int depth, int abr, int x, int y) {
    return static_cast<std::uint16_t>((depth & 3) << 7 | (abr & 3) << 5 | (y & 0x100) >> 4 | (x & 0x3FF) >> 6);
}
/// A palette word for the palette at VRAM (x, y).
constexpr std::uint16_t clut(int x, int y) { return static_cast<std::uint16_t>(y << 6 | (x >> 4 & 0x3F)); }

/// A cache slot's place.
constexpr int land_slot_x(int slot) { return slot >= 15 ? 448 : slot < 5 ? 640 : 768 + 64 * (slot / 10); }
constexpr int land_slot_y(int slot) { return 256 + k_land_slot_rows * (slot >= 15 ? slot - 15 : slot % 5); }

/// The WMAP image as the disc holds it (id word first, uncompressed), its tables the demo's own.
Bytes wmap_image(void);

/// Pictures and data files of the map (each as the disc stores it).
Bytes map_picture(void);
Bytes interface_picture(void);
Bytes land_image_pack(void);
Bytes resident_land_picture(void);
Bytes resident_land_animation(void);
Bytes map_overlay_picture(void);
Bytes tier_picture(int tier);
Bytes loading_picture(int tier);
Bytes help_picture(void);
Bytes hero_picture(void);
Bytes hero_animation(void);

/// Land effect 03's texture `n` (0-2), base model, model pack and animation bank `n` (0-2), and
/// the arrival event's figures and their picture.
Bytes effect_texture(int n);
Bytes effect_base_model(void);
Bytes effect_model_pack(void);
Bytes effect_bank(int n);
Bytes arrival_animation(void);
Bytes arrival_picture(void);

}  // namespace demo_wmap
