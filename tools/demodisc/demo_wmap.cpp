// Writing the world map's part of the demo disc: the WMAP image, the land layout, the map's
// pictures, sound banks, music and effect files at the paths of the disc's resource table, and
// the lands in the new game of the TITLE image.
#include "demo_wmap.h"

#include <cstddef>
#include <cstring>

#include "cd/cd_test_compressor.h"
#include "demo_sound.h"
#include "demodisc/demo_files.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/wmap/wmap_map_records.h"
#include "support/unit_image.h"

extern const SovUnit sov_unit_title;

namespace demo_wmap {

namespace {

/// Every land of the layout: the home land's and the others' entry scene and music.
constexpr int k_layout_lands = 8;

// Finds a land by adding the offset of the lands array to the start of the saved game and indexing
// from there, so `game` must point at the first byte of a whole SavedGameLayout. The index isn't
// checked. The result is a reference into the caller's bytes, and writing through it changes the
// game directly.
FieldLandRecord& land(std::uint8_t* game, int record) {
    return reinterpret_cast<FieldLandRecord*>(game + offsetof(SavedGameLayout, lands))[record];
}

// Marks a land as obtained and standing on the map. One `order` serves as both the placement and
// the artifact order, and fields not assigned here keep what the game already held.
void place(std::uint8_t* game, int record, int x, int y, int order, bool cleared) {
    FieldLandRecord& r = land(game, record);
    r.flags.artifact_obtained = 1;
    r.flags.placed = 1;
    r.flags.cleared = cleared ? 1 : 0;
    // The cell packs x into the low four bits and y into the high four: x 3, y 5 gives 0x53. Both
    // must stay within 0-15, or x would spill into y's bits and the cast would cut y off.
    r.cell = static_cast<std::uint8_t>(x | y << 4);
    r.placement_order = static_cast<std::uint8_t>(order);
    r.artifact_order = static_cast<std::uint8_t>(order);
    // Spirit levels: neutral.
    for (std::uint8_t& level : r.levels) level = 3;
}

}  // namespace

// Gathers resource numbers with their bytes, still uncompressed; the last member only tells
// write_demo_wmap which ones to compress. By the bases the header gives, world 200 makes the
// layout resource 5042 and its picture 5542.
std::vector<MapFile> map_files(void) {
    std::vector<MapFile> files = {
        {k_layout_base + k_world, land_layout(), false},
        {k_layout_picture_base + k_world, map_picture(), true},
        {k_interface_picture, interface_picture(), true},
        {k_resident_land_picture, resident_land_picture(), true},
        {k_land_image_pack, land_image_pack(), false},
        {k_resident_land_animation, resident_land_animation(), false},
        {k_map_overlay_picture, map_overlay_picture(), false},
        {k_hero_animation, hero_animation(), false},
        {k_hero_picture, hero_picture(), false},
        {k_help_picture, help_picture(), false},
        {k_arrival_animation, arrival_animation(), false},
        {k_arrival_picture, arrival_picture(), false},
        {k_effect_base_model, effect_base_model(), false},
        {k_effect_model_pack, effect_model_pack(), false},
        {k_normal_sound_bank,
         demo_sound::instrument_bank(demo_sound::kWorldMapBankKey, demo_sound::kWorldMapBankAddress,
                                     demo_sound::kWorldMapFirstSlot),
         false},
        {k_shared_sound_bank,
         demo_sound::instrument_bank(demo_sound::kSharedBankKey, demo_sound::kSharedBankAddress,
                                     demo_sound::kSharedFirstSlot),
         false},
        {k_music, demo_sound::world_map_song(), false},
    };
    // Only the first and the last tier get pictures; a tier between them has no file from here.
    for (int tier : {k_first_tier, k_last_tier}) {
        files.push_back({k_tier_picture_base + tier, tier_picture(tier), false});
        files.push_back({k_loading_picture_base + tier, loading_picture(tier), false});
    }
    for (int n = 0; n < 3; ++n) {
        files.push_back({k_effect_textures[n], effect_texture(n), false});
        files.push_back({k_effect_banks[n], effect_bank(n), false});
    }
    return files;
}

// Value initialisation zeroes every layout field that isn't set below. The file is the struct's
// own memory image, so its size and field order follow WmapLayout.
std::vector<std::uint8_t> land_layout(void) {
    WmapLayout layout{};
    layout.starting_x = k_home_x;
    layout.starting_y = k_home_y;
    layout.land_count = k_layout_lands;
    // Each land has four entry slots; every land of the demo leads to the first room.
    for (int record = 0; record < 64; ++record)
        for (int slot = 0; slot < 4; ++slot) {
            // The tables are flat, four entries to a record: record 10, slot 2 is entry 42. All 64
            // records are filled, beyond the land count of 8, so land 10 and land 31 find their
            // scene too.
            layout.scenes[4 * record + slot] = k_land_scene;
            layout.music_ids[4 * record + slot] = k_land_music;
        }
    Bytes bytes(sizeof layout);
    std::memcpy(bytes.data(), &layout, sizeof layout);
    return bytes;
}

void place_lands_in_game(std::uint8_t* game) {
    place(game, k_home_land, k_home_x, k_home_y, 1, false);
    place(game, k_arrival_land, k_arrival_x, k_arrival_y, 2, true);
    place(game, k_resident_land, k_resident_x, k_resident_y, 3, true);
    FieldLandRecord& placed = land(game, k_placed_land);
    placed.flags.artifact_obtained = 1;
    // This land is obtained but not on the map, so it bypasses place(): it gets no placed flag or
    // placement order here, and its cell is 0xFF instead of a packed position. Its artifact order
    // follows the three lands above.
    placed.cell = 0xFF;
    placed.artifact_order = 4;
    for (std::uint8_t& level : placed.levels) level = 3;
    SavedGameControl control{};
    // The control block is copied out, changed and copied back, which keeps its other fields. The
    // artifact count covers the three placed lands and the one still to place.
    std::memcpy(&control, game + offsetof(SavedGameLayout, control), sizeof control);
    control.artifact_count = 4;
    control.placed_land_count = k_first_placed_count;
    std::memcpy(game + offsetof(SavedGameLayout, control), &control, sizeof control);
    std::uint32_t flags[2];
    std::memcpy(flags, game + offsetof(SavedGameLayout, flag_bits), sizeof flags);
    // Events are bits in 32-bit words, so 1 and 20 both fall in word 0 and add 0x00100002. The OR
    // keeps flags already set in the template.
    for (int bit : {k_tutorial_event, k_arrival_event}) flags[bit / 32] |= 1u << (bit % 32);
    std::memcpy(game + offsetof(SavedGameLayout, flag_bits), flags, sizeof flags);
}

void place_lands(std::vector<std::uint8_t>& title_image) {
    TestUnitImage title(sov_unit_title);
    // The unit supplies the symbol's place and the caller's image supplies the bytes, so the bytes
    // go in before the template is looked up and are copied back once it has been edited.
    title.bytes = title_image;
    place_lands_in_game(title.at("g_new_game_template"));
    title_image = title.bytes;
}

// The second parameter is unnamed because both of its values write the same files. Writing stops
// at the first failure, and files written before it stay on the disc.
bool write_demo_wmap(const std::filesystem::path& disc_root, bool) {
    // The new game's template in the TITLE image already on the disc.
    Bytes title;
    if (!demo_disc::read_disc_image(disc_root / "BIN/TITLE.BIN", sov_unit_title, title)) return false;
    place_lands(title);
    if (!demo_disc::write_disc_file(disc_root, "BIN/TITLE.BIN", cd_test::compress(title)) ||
        !demo_disc::write_disc_file(disc_root, "BIN/WMAP.BIN", cd_test::compress(wmap_image())))
        return false;
    for (const MapFile& file : map_files())
        if (!demo_disc::write_disc_resource(disc_root, file.resource,
                                            file.streamed ? cd_test::compress(file.bytes) : file.bytes))
            return false;
    return true;
}

}  // namespace demo_wmap
