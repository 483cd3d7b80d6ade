// Writing the world map's part of the demo disc: the WMAP image, the land layout, the map's
// pictures, sound banks and music at the paths of the disc's resource table, and the home land in
// the new game of the TITLE image.
#include "demo_wmap.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "cd/cd_decompress.h"
#include "cd/cd_disc.h"
#include "cd/cd_test_compressor.h"
#include "demo_sound.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/wmap/wmap_map_records.h"
#include "support/unit_image.h"
#include "title/title_disc.h"
#include "title/title_image.h"

extern const SovUnit sov_unit_wmap;
extern const SovUnit sov_unit_title;

namespace demo_wmap {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t k_wmap_id = 15;

// The map's resources (disc resource numbers).
constexpr int k_interface_picture = 4292;
constexpr int k_land_image_pack = 4293;
constexpr int k_resident_land_picture = 4294;
constexpr int k_resident_land_animation = 4295;
constexpr int k_map_overlay_picture = 4296;
constexpr int k_hero_animation = 4297;
constexpr int k_hero_picture = 4298;
constexpr int k_tier_picture_base = 4302;
constexpr int k_layout_base = 4842;
constexpr int k_loading_picture_base = 5203;
constexpr int k_normal_sound_bank = 5214;
constexpr int k_shared_sound_bank = 5216;
constexpr int k_music = 5217;
constexpr int k_layout_picture_base = 5342;
/// The map view's grid of points and a cell's size in map pixels.
constexpr std::uint32_t k_grid_points = 25;
constexpr int k_cell_pixels = 48;
/// The land count tier of a new game (the image's tier table is all 0).
constexpr int k_tier = 0;

// Sound-bank keys of the map's two banks.
constexpr std::uint32_t k_map_bank_key = 0x00040001;
constexpr std::uint32_t k_shared_bank_key = 0x00050001;

// Colours (15-bit): sea, the interface's frame, the home land, the hero.
constexpr std::uint16_t k_sea = 0x5D86;
constexpr std::uint16_t k_frame = 0x318C;
constexpr std::uint16_t k_land = 0x1AA9;
constexpr std::uint16_t k_hero = 0x0DDF;

bool write(const std::filesystem::path& root, const std::string& relative, const Bytes& bytes) {
    if (relative.empty()) return false;
    const std::filesystem::path path = root / relative;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    return test_write_file(path.string(), bytes);
}

Bytes read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A resource's path as the disc's resource table names it ("" when it has none).
std::string resource_path(int resource) {
    const char* name = sov_native_cd_resource_name(resource);
    return name != nullptr ? name : "";
}

// `colour` darkened to `eighths` eighths of its brightness.
std::uint16_t shade(std::uint16_t colour, int eighths) {
    const int r = (colour & 0x1F) * eighths / 8, g = ((colour >> 5) & 0x1F) * eighths / 8,
              b = ((colour >> 10) & 0x1F) * eighths / 8;
    return static_cast<std::uint16_t>(r | g << 5 | b << 10);
}

}  // namespace

std::vector<std::uint8_t> plain_picture(int x, int y, int w, int h, std::uint16_t colour, int cell) {
    std::vector<std::uint16_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    const std::uint16_t grid = shade(colour, 5);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            const bool line = cell > 0 && (row % cell == 0 || col % cell == 0);
            pixels[static_cast<std::size_t>(row * w + col)] = line ? grid : colour;
        }
    Bytes tim;
    title_test::put32(tim, 0x10);
    title_test::put32(tim, 0x02);
    title_test::put_tim_block(tim, x, y, w, pixels);
    return tim;
}

std::vector<std::uint8_t> land_layout(void) {
    WmapLayout layout{};
    layout.starting_x = k_home_x;
    layout.starting_y = k_home_y;
    layout.land_count = 1;
    // Each land has four entry slots; a new game enters the home land through slot 0.
    for (int slot = 0; slot < 4; ++slot) {
        layout.scenes[4 * k_home_land + slot] = k_home_scene;
        layout.music_ids[4 * k_home_land + slot] = k_home_music;
    }
    Bytes bytes(sizeof layout);
    std::memcpy(bytes.data(), &layout, sizeof layout);
    return bytes;
}

std::vector<std::uint8_t> wmap_image(void) {
    TestUnitImage image(sov_unit_wmap);
    std::memcpy(image.bytes.data(), &k_wmap_id, sizeof k_wmap_id);
    // The map's plane: 25 x 25 grid points 20 units apart (a tile of six map pixels each, eight
    // tiles to a cell), centred on the view; point (row, column) is vertex 25 row + column.
    for (std::uint32_t row = 0; row < k_grid_points; ++row)
        for (std::uint32_t column = 0; column < k_grid_points; ++column) {
            const std::uint32_t index = k_grid_points * row + column;
            image.put16("g_wmap_grid_vertex_indices", 8 + 8 * row + 208 * column, static_cast<std::uint16_t>(index));
            image.put16("g_wmap_grid_vertices", 8 * index, static_cast<std::uint16_t>(20 * column - 240));
            image.put16("g_wmap_grid_vertices", 8 * index + 2, static_cast<std::uint16_t>(20 * row - 240));
        }
    // The cursor moves over the three columns and rows of the map view's window.
    image.put32("g_wmap_cursor_limits", 0, 2);
    return image.bytes;
}

std::vector<std::uint8_t> map_picture(void) {
    // Map pixel of a texel of the map's pages: the first page starts 48 pixels before the map;
    // the second takes over at map pixel 208 (its texels from 0), its texels 208-223 repeating
    // map pixels 192-207 for the tiles that straddle the seam.
    const auto map_pixel = [](int texel) {
        if (texel < 256) return texel - 48;
        texel -= 256;
        return texel < 208 ? texel + 208 : texel - 16;
    };
    // Colours by index: margin, sea, the cell lines, the home land and its shore.
    const std::vector<std::uint16_t> palette = {0x2C63, k_sea, 0x4124, k_land, 0x2A52, 0x2C63, 0x2C63, 0x2C63,
                                                0x2C63, 0x2C63, 0x2C63, 0x2C63, 0x2C63, 0x2C63, 0x2C63, 0x2C63};
    const auto colour = [](int x, int y) -> int {
        const int extent = k_cell_pixels * 6;
        if (x < 0 || y < 0 || x >= extent || y >= extent) return 0;
        const int cx = x / k_cell_pixels, cy = y / k_cell_pixels, ix = x % k_cell_pixels, iy = y % k_cell_pixels;
        if (cx == k_home_x && cy == k_home_y) {
            const int edge = std::min(std::min(ix, iy), std::min(k_cell_pixels - 1 - ix, k_cell_pixels - 1 - iy));
            if (edge >= 8) return 3;
            if (edge >= 5) return 4;
        }
        return ix == 0 || iy == 0 ? 2 : 1;
    };
    constexpr int width = 512, height = 384;
    std::vector<std::uint16_t> pixels(width / 4 * height);
    for (int v = 0; v < height; ++v)
        for (int u = 0; u < width; ++u) {
            const auto index = static_cast<std::uint16_t>(colour(map_pixel(u), map_pixel(v)));
            std::uint16_t& word = pixels[static_cast<std::size_t>(v * (width / 4) + u / 4)];
            word = static_cast<std::uint16_t>(word | index << (4 * (u % 4)));
        }
    Bytes tim;
    title_test::put32(tim, 0x10);
    title_test::put32(tim, 0x08);
    title_test::put_tim_block(tim, 576, 384, 16, palette);
    title_test::put_tim_block(tim, 576, 0, width / 4, pixels);
    return tim;
}

void place_home_land(std::vector<std::uint8_t>& title_image) {
    TestUnitImage title(sov_unit_title);
    title.bytes = title_image;
    std::uint8_t* game = title.at("g_new_game_template");
    FieldLandRecord home{};
    std::memcpy(&home, game + offsetof(SavedGameLayout, lands) + sizeof home * k_home_land, sizeof home);
    home.flags.artifact_obtained = 1;
    home.flags.placed = 1;
    home.cell = static_cast<std::uint8_t>(k_home_x | k_home_y << 4);
    home.placement_order = 1;
    home.artifact_order = 1;
    std::memcpy(game + offsetof(SavedGameLayout, lands) + sizeof home * k_home_land, &home, sizeof home);
    SavedGameControl control{};
    std::memcpy(&control, game + offsetof(SavedGameLayout, control), sizeof control);
    // The placed-land count stays 0: a count of 1 would start the first land's tutorial, whose
    // input script this image does not hold.
    control.artifact_count = 1;
    std::memcpy(game + offsetof(SavedGameLayout, control), &control, sizeof control);
    title_image = title.bytes;
}

bool write_demo_wmap(const std::filesystem::path& disc_root, bool) {
    // The new game's template in the TITLE image already on the disc.
    const Bytes packed = read_file(disc_root / "BIN/TITLE.BIN");
    Bytes title(sov_unit_title.image_size);
    std::size_t length = 0;
    if (packed.empty() || sov_cd_unpack(packed.data(), packed.size(), title.data(), title.size(), &length) != 0)
        return false;
    place_home_land(title);
    // The land image pack: an offset for each land image (none but land 0's), then land 0's picture
    // (empty: the image's upload slots are 0 by 0) and its animation data.
    Bytes pack(4 * 37, 0xFF);
    const std::uint32_t home_picture = 256;
    std::memcpy(pack.data(), &home_picture, sizeof home_picture);
    pack.resize(home_picture + 8196 + 64, 0);
    // Streamed pictures are stored compressed, pictures read through the queue plain; the small
    // ones lie right of the map's texture pages.
    return write(disc_root, "BIN/TITLE.BIN", cd_test::compress(title)) &&
           write(disc_root, "BIN/WMAP.BIN", cd_test::compress(wmap_image())) &&
           write(disc_root, resource_path(k_layout_base + k_world), land_layout()) &&
           write(disc_root, resource_path(k_layout_picture_base + k_world), cd_test::compress(map_picture())) &&
           write(disc_root, resource_path(k_interface_picture),
                 cd_test::compress(plain_picture(768, 0, 64, 64, k_frame, 8))) &&
           write(disc_root, resource_path(k_resident_land_picture),
                 cd_test::compress(plain_picture(832, 0, 32, 32, k_land, 0))) &&
           write(disc_root, resource_path(k_land_image_pack), pack) &&
           write(disc_root, resource_path(k_resident_land_animation), Bytes(64, 0)) &&
           write(disc_root, resource_path(k_map_overlay_picture), plain_picture(864, 0, 32, 32, k_land, 4)) &&
           write(disc_root, resource_path(k_hero_animation), Bytes(1024, 0)) &&
           write(disc_root, resource_path(k_hero_picture), plain_picture(896, 0, 16, 32, k_hero, 0)) &&
           write(disc_root, resource_path(k_tier_picture_base + k_tier),
                 plain_picture(912, 0, 16, 16, k_frame, 0)) &&
           write(disc_root, resource_path(k_loading_picture_base + k_tier),
                 plain_picture(928, 0, 64, 32, k_frame, 0)) &&
           write(disc_root, resource_path(k_normal_sound_bank),
                 demo_sound::instrument_bank(k_map_bank_key, demo_sound::kWorldMapBankAddress,
                                             demo_sound::kWorldMapFirstSlot)) &&
           write(disc_root, resource_path(k_shared_sound_bank),
                 demo_sound::instrument_bank(k_shared_bank_key, demo_sound::kSharedBankAddress,
                                             demo_sound::kSharedFirstSlot)) &&
           // The home land's field song (SND_SOTO/MUSICS00.SET) is one of the disc's sounds.
           write(disc_root, resource_path(k_music), demo_sound::world_map_song());
}

}  // namespace demo_wmap
