// The demo disc's WMAP image: the map's plane and cursor, the artifact ring and the pointer that
// carries an artifact to a cell, the land display's tables, the tutorial's input script, the map's
// sound effects, the sprite textures and the step tables of the scripts the demo plays (the land
// focus, land effect 03 and the arrival event), laid out by the unit tables this tool is linked with.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "demo_sound.h"
#include "demo_wmap_places.h"
#include "overlays/wmap/wmap_artifact_carousel.h"
#include "overlays/wmap/wmap_input.h"
#include "overlays/wmap/wmap_land_preview.h"
#include "overlays/wmap/wmap_map_records.h"
#include "support/unit_image.h"

extern const SovUnit sov_unit_wmap;

namespace demo_wmap {

namespace {

constexpr std::uint32_t k_wmap_id = 15;
/// The map view's grid of points.
constexpr std::uint32_t k_grid_points = 25;

/// The map camera of a visit's start and its projection (screen distance, centre).
constexpr double k_camera_angles[3] = {736, 0, 432};
constexpr double k_camera_translation[3] = {8, -24, 28000};
constexpr double k_screen = 16384, k_centre_x = 160, k_centre_y = 120;

/// The artifact ring: radius, tilt and place (12 slots, one every 30 degrees).
constexpr double k_ring_radius = 100;
constexpr std::int16_t k_ring_tilt = 400;
constexpr std::int32_t k_ring_place[3] = {100, -160, 32768};
constexpr int k_ring_segments = 24;
/// Ring slot 7 stands in front of the pointer while the ring is at rest (frame 0).
constexpr int k_front_slot = 7;
constexpr int k_path_points = 16;
/// The pointer points at a cell from above the land standing on it.
constexpr double k_pointer_lift = 40;
constexpr int k_transfer_frames = 8;
/// The sound land effect 03 plays at its start.
constexpr std::uint32_t k_land_effect_sound = 33;

/// An image with a cursor into the bytes no global holds, where the data that its pointers name
/// (the input scripts and the sound effects) is placed.
struct Image : TestUnitImage {
    Image() : TestUnitImage(sov_unit_wmap) {}

    void put(const char* global, std::uint32_t offset, const void* data, std::size_t size) {
        std::memcpy(at(global, offset), data, size);
    }
    void put_function(const char* global, std::uint32_t entry, const std::string& function) {
        put32(global, 4 * entry, test_unit_function(*unit, function.c_str()));
    }
    /// Places `data` in a free span of the image; its console address.
    std::uint32_t place(const Bytes& data) {
        const std::uint32_t address = free_span(static_cast<std::uint32_t>(data.size()));
        std::memcpy(bytes.data() + (address - unit->vram), data.data(), data.size());
        spans.push_back({address, address + static_cast<std::uint32_t>(data.size())});
        return address;
    }

private:
    std::vector<std::pair<std::uint32_t, std::uint32_t>> spans;

    // The end of a global or placed span that overlaps [from, to), or 0 when none does.
    std::uint32_t taken_until(std::uint32_t from, std::uint32_t to) const {
        const SovUnitGlobal* globals = unit->globals;
        // The globals are sorted and never overlap: only the last one starting before `to` can.
        const SovUnitGlobal* after =
            std::upper_bound(globals, globals + unit->global_count, to - 1,
                             [](std::uint32_t a, const SovUnitGlobal& g) { return a < g.address; });
        if (after != globals && from < after[-1].address + after[-1].size) return after[-1].address + after[-1].size;
        for (const auto& s : spans)
            if (s.first < to && from < s.second) return s.second;
        return 0;
    }
    // The image's code area holds no data the program reads: free spans are sought from there,
    // past whatever stands in the way.
    std::uint32_t free_span(std::uint32_t size) const {
        const std::uint32_t end = unit->vram + unit->image_size;
        for (std::uint32_t at = (unit->vram + unit->image_size / 2) & ~3u; at + size <= end;) {
            const std::uint32_t until = taken_until(at, at + size);
            if (until == 0) return at;
            at = (until + 3) & ~3u;
        }
        return 0;
    }
};

// A point through a rotation of the console's angles (4096 a turn) as the geometry library
// builds it, a translation and the perspective of the map's projection; the screen point.
struct Screen {
    double x, y;
};
Screen project(const double angles[3], const double t[3], double x, double y, double z) {
    const double k = 2 * std::acos(-1.0) / 4096;
    const double sx = std::sin(angles[0] * k), cx = std::cos(angles[0] * k), sy = std::sin(angles[1] * k),
                 cy = std::cos(angles[1] * k), sz = std::sin(angles[2] * k), cz = std::cos(angles[2] * k);
    const double d = cz * -sy, e = -sy * sz;
    const double m[3][3] = {{cy * cz, -cy * sz, sy},
                            {cx * sz - d * sx, cx * cz + e * sx, -sx * cy},
                            {sx * sz + d * cx, sx * cz - e * cx, cx * cy}};
    const double px = m[0][0] * x + m[0][1] * y + m[0][2] * z + t[0];
    const double py = m[1][0] * x + m[1][1] * y + m[1][2] * z + t[1];
    const double pz = m[2][0] * x + m[2][1] * y + m[2][2] * z + t[2];
    return {k_centre_x + px * k_screen / pz, k_centre_y + py * k_screen / pz};
}

// The screen point of cursor cell k of the 3 x 3 window at a visit's start (window column and
// row 0 to 2, 160 map units a cell, the middle cell at the view's centre).
Screen cursor_cell(int k) {
    return project(k_camera_angles, k_camera_translation, 160.0 * (k % 3 - 1), 160.0 * (k / 3 - 1), 0);
}

// Ring slot s's position on the ring (x, z) and its point on the screen at rest.
double slot_angle(int s) { return std::acos(-1.0) * (1.0 - (s - k_front_slot) / 6.0); }
Screen ring_slot(int s) {
    const double angles[3] = {k_ring_tilt, 0, 0};
    const double place[3] = {double(k_ring_place[0]), double(k_ring_place[1]), double(k_ring_place[2])};
    return project(angles, place, k_ring_radius * std::sin(slot_angle(s)), 0, k_ring_radius * std::cos(slot_angle(s)));
}

std::int16_t s16(double v) { return static_cast<std::int16_t>(std::lround(v)); }

// A textured quad as the image holds it (the console's 40-byte POLY_FT4): corners 0-3 are top
// left, top right, bottom left and bottom right.
struct Quad {
    std::uint8_t grey = 0x80, code = 0x2C;
    std::int16_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::uint8_t u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    std::uint16_t clut = 0, tpage = 0;
};
void put_quad(Image& image, const char* global, std::uint32_t offset, const Quad& q) {
    std::uint8_t bytes[40] = {};
    const std::uint32_t tag = 9u << 24;
    std::memcpy(bytes, &tag, 4);
    bytes[4] = bytes[5] = bytes[6] = q.grey;
    bytes[7] = q.code;
    const std::int16_t xy[4][2] = {{q.x0, q.y0}, {q.x1, q.y0}, {q.x0, q.y1}, {q.x1, q.y1}};
    const std::uint8_t uv[4][2] = {{q.u0, q.v0}, {q.u1, q.v0}, {q.u0, q.v1}, {q.u1, q.v1}};
    for (int k = 0; k < 4; ++k) {
        std::memcpy(bytes + 8 + 8 * k, xy[k], 4);
        std::memcpy(bytes + 12 + 8 * k, uv[k], 2);
    }
    std::memcpy(bytes + 14, &q.clut, 2);
    std::memcpy(bytes + 22, &q.tpage, 2);
    image.put(global, offset, bytes, sizeof bytes);
}

void put_plane(Image& image) {
    // 25 x 25 grid points 20 units apart (a tile of six map pixels each, eight tiles to a cell),
    // centred on the view; point (row, column) is vertex 25 row + column.
    for (std::uint32_t row = 0; row < k_grid_points; ++row)
        for (std::uint32_t column = 0; column < k_grid_points; ++column) {
            const std::uint32_t index = k_grid_points * row + column;
            image.put16("g_wmap_grid_vertex_indices", 8 + 8 * row + 208 * column, static_cast<std::uint16_t>(index));
            image.put16("g_wmap_grid_vertices", 8 * index, static_cast<std::uint16_t>(20 * column - 240));
            image.put16("g_wmap_grid_vertices", 8 * index + 2, static_cast<std::uint16_t>(20 * row - 240));
        }
    // The cursor moves over the three columns and rows of the map view's window.
    image.put32("g_wmap_cursor_limits", 0, 2);
    // The land focus moves the view a cell toward the cursor's cell, so that it lies in the middle.
    for (int k = 0; k < 9; ++k) {
        image.put16("g_wmap_cell_focus_offsets", 4 * k, static_cast<std::uint16_t>(48 * (k % 3 - 1)));
        image.put16("g_wmap_cell_focus_offsets", 4 * k + 2, static_cast<std::uint16_t>(48 * (k / 3 - 1)));
    }
    // Tiers by placed-land count: the first four lands are tier 1, the fifth on tier 2.
    for (std::uint32_t count = 0; count < 64; ++count)
        image.put32("g_wmap_land_count_tiers", 4 * count, count < 3 ? 0 : count == 3 ? k_first_tier : k_last_tier);
}

void put_ring(Image& image) {
    // A flat band with each segment a quad of two triangles, both windings, textured with the
    // tier picture's stripes.
    for (int i = 0; i < k_ring_segments; ++i) {
        const double a = 2 * std::acos(-1.0) * i / k_ring_segments;
        const double outer = k_ring_radius + 14, inner = k_ring_radius - 14;
        const std::int16_t ring[2][4] = {{s16(outer * std::sin(a)), 0, s16(outer * std::cos(a)), 0},
                                         {s16(inner * std::sin(a)), 0, s16(inner * std::cos(a)), 0}};
        image.put("g_wmap_carousel_vertices", 16 * i, ring[0], 8);
        image.put("g_wmap_carousel_vertices", 16 * i + 8, ring[1], 8);
    }
    const std::uint16_t palette = clut(k_ring_palette_x, k_ring_palette_y);
    for (int i = 0; i < k_ring_segments; ++i) {
        const auto o0 = static_cast<std::int16_t>(2 * i), i0 = static_cast<std::int16_t>(2 * i + 1);
        const auto o1 = static_cast<std::int16_t>(2 * ((i + 1) % k_ring_segments)), i1 = static_cast<std::int16_t>(o1 + 1);
        const std::int16_t faces[4][3] = {{o0, o1, i0}, {i0, o1, i1}, {o0, i0, o1}, {i0, i1, o1}};
        const auto u0 = static_cast<std::uint16_t>(i % 2 == 0 ? 0 : 32), u1 = static_cast<std::uint16_t>(u0 + 31);
        const std::uint16_t uvs[4][6] = {{u0, 0, u1, 0, u0, 31}, {u0, 31, u1, 0, u1, 31}, {u0, 0, u0, 31, u1, 0},
                                         {u0, 31, u1, 31, u1, 0}};
        for (int f = 0; f < 4; ++f) {
            const int face = 4 * i + f;
            image.put("g_wmap_carousel_faces", 6 * face, faces[f], 6);
            const std::uint16_t texture[7] = {palette, uvs[f][0], uvs[f][1], uvs[f][2], uvs[f][3], uvs[f][4], uvs[f][5]};
            image.put("g_wmap_carousel_textures", 14 * face, texture, 14);
        }
    }
    for (int s = 0; s < wmap_carousel_slots; ++s) {
        image.put16("g_wmap_artifact_positions", 4 * s, static_cast<std::uint16_t>(s16(k_ring_radius * std::sin(slot_angle(s)))));
        image.put16("g_wmap_artifact_positions", 4 * s + 2, static_cast<std::uint16_t>(s16(k_ring_radius * std::cos(slot_angle(s)))));
    }
    // One slot (30 degrees) every four frames.
    for (std::uint32_t f = 0; f < wmap_carousel_frames; ++f) image.put32("g_wmap_carousel_angles", 4 * f, 4096 * f / 48);
    const std::int16_t rotation[4] = {k_ring_tilt, 0, 0, 0};
    image.put("g_wmap_carousel_rotation", 0, rotation, sizeof rotation);
    image.put("g_wmap_carousel_translation", 0, k_ring_place, sizeof k_ring_place);
    // Land 3's artifact: a 32 x 32 picture of the artifacts' page, standing on its ring slot.
    WmapArtifactImage artifact{};
    artifact.width = artifact.height = 32;
    artifact.carousel_x = static_cast<std::uint16_t>(-16);
    artifact.carousel_y = static_cast<std::uint16_t>(-30);
    artifact.shadow_x = static_cast<std::uint16_t>(-20);
    artifact.shadow_y = static_cast<std::uint16_t>(-6);
    artifact.offset_x = 0, artifact.offset_y = -24;
    artifact.anchor_x = -16, artifact.anchor_y = -28;
    image.put("g_wmap_artifact_images", sizeof artifact * k_placed_land, &artifact, sizeof artifact);
}

// The pointer: a hand over the cursor cell; its path from each cursor cell to the ring's front
// slot and back; and the short reach of taking land 3's artifact and of putting it back.
void put_pointer(Image& image) {
    const Screen front = ring_slot(k_front_slot);
    for (int k = 0; k < 9; ++k) {
        const Screen cell = cursor_cell(k);
        image.put16("g_wmap_preview_map_positions", 4 * k, static_cast<std::uint16_t>(s16(cell.x)));
        image.put16("g_wmap_preview_map_positions", 4 * k + 2, static_cast<std::uint16_t>(s16(cell.y - k_pointer_lift)));
        const std::uint32_t marker = static_cast<std::uint16_t>(s16(cell.x - 16)) |
                                     static_cast<std::uint32_t>(static_cast<std::uint16_t>(s16(cell.y - 20))) << 16;
        image.put32("g_wmap_empty_marker_positions", 4 * k, marker);
        for (int p = 0; p < k_path_points; ++p) {
            const double t = double(p) / (k_path_points - 1);
            const double y = cell.y - k_pointer_lift;
            const WmapPreviewPathPoint point{s16(cell.x + (front.x - cell.x) * t), s16(y + (front.y - 36 - y) * t), {}};
            image.put("g_wmap_preview_travel_frames", sizeof point * (k * k_path_points + p), &point, sizeof point);
        }
        image.put32("g_wmap_preview_travel_frame_bounds", 4 * k, static_cast<std::uint32_t>(k * k_path_points));
    }
    image.put32("g_wmap_preview_travel_frame_bounds", 4 * 9, 9 * k_path_points);
    // Record r's pickup and return run from bound r to bound r + 1 - 1: only land 3's are long.
    for (std::uint32_t r = 0; r < 65; ++r) {
        const std::uint32_t bound = r <= k_placed_land ? 0 : k_transfer_frames;
        image.put32("g_wmap_artifact_transfer_frame_bounds", 4 * r, bound);
        image.put32("g_wmap_artifact_return_offsets", 4 * r, bound);
    }
    for (int f = 0; f < k_transfer_frames; ++f) {
        const int dip = f < k_transfer_frames / 2 ? 3 * f : 3 * (k_transfer_frames - 1 - f);
        const WmapArtifactTransferFrame frame{s16(front.x), s16(front.y - 36 + dip), 0, 0,
                                              static_cast<std::int16_t>(f == 0 ? WMAP_SOUND_CONFIRM : -1), 0};
        image.put("g_wmap_artifact_pickup_frames", sizeof frame * f, &frame, sizeof frame);
        image.put("g_wmap_artifact_return_frames", sizeof frame * f, &frame, sizeof frame);
    }
    // The hand: 24 x 28 texels pointing down at its anchor.
    const std::int8_t shape[8] = {-12, -28, 12, -28, -12, 0, 12, 0};
    image.put("g_wmap_preview_quad_shapes", 0, shape, sizeof shape);
    const std::uint16_t hand[4] = {static_cast<std::uint16_t>(k_hand_v << 8), 24 | 28 << 8, 0, 0};
    image.put("g_wmap_preview_textures", 0, hand, sizeof hand);
    // The pointer's quad: opaque, textured from the marker page with the hand's palette.
    Quad pointer;
    pointer.clut = clut(k_marker_palette_x, k_marker_palette_y + k_hand_palette);
    pointer.tpage = tpage(0, 0, k_marker_page_x, 0);
    put_quad(image, "g_wmap_preview_quad_template", 0, pointer);
    // The bob: a slow cosine wave of two pixels.
    for (std::uint32_t i = 0; i < 512; ++i)
        image.put8("g_wmap_cosine_wave", i, static_cast<std::uint8_t>(std::lround(31 * std::cos(2 * std::acos(-1.0) * i / 64))));
}

void put_land_display(Image& image) {
    // Size transitions: the growing and shrinking pictures step two of their 16 scale frames a
    // frame; scale frame f draws at (f + 1) / 16 of the picture's size, in every row.
    const std::int32_t steps[5] = {0, 0, 0, 2, -2};
    image.put("g_wmap_land_scale_steps", 0, steps, sizeof steps);
    image.put("g_wmap_cell_effect_steps", 0, steps, sizeof steps);
    for (int row = 0; row < 3; ++row)
        for (int f = 0; f < 16; ++f) {
            const auto s = static_cast<std::int16_t>(16 * (f + 1));
            const WmapQuadScale scale{s, s, s, s, s, s, s, s};
            image.put("g_wmap_land_quad_scales", sizeof scale * (16 * row + f), &scale, sizeof scale);
        }
    // The highlight of a cell where the artifact may go: one glowing quad over the cell.
    const std::uint16_t corners[4][4] = {{0xFFB0, 0xFFB0, 0, 0}, {0x0050, 0xFFB0, 0, 0}, {0xFFB0, 0x0050, 0, 0}, {0x0050, 0x0050, 0, 0}};
    const std::uint32_t colours[4] = {0x3A804020, 0x3A208040, 0x3A408020, 0x3A204080};
    image.put("g_wmap_cell_effect_quads", 0, corners, sizeof corners);
    image.put("g_wmap_cell_effect_quads", sizeof corners, colours, sizeof colours);
    for (std::size_t n = 0; n < std::size(k_marker_lands); ++n)
        image.put16("g_wmap_land_label_cells", 2 * static_cast<std::uint32_t>(k_marker_lands[n]), static_cast<std::uint16_t>(n));
    for (int cell = 0; cell < wmap_cell_count; ++cell) {
        const WmapCellScreenPosition at{static_cast<std::int16_t>(64 + 36 * (cell % 6)), static_cast<std::int16_t>(24 + 30 * (cell / 6))};
        image.put("g_wmap_spirit_view_cell_positions", 4 * static_cast<std::uint32_t>(cell), &at, sizeof at);
    }
    // The land image cache's slots, and the lands whose pictures the pack holds.
    for (int slot = 0; slot <= 16; ++slot) {
        WmapTextureInfo info{};
        info.x = static_cast<std::int16_t>(land_slot_x(slot));
        info.y = static_cast<std::int16_t>(land_slot_y(slot));
        info.w = k_land_picture_words;
        info.h = k_land_slot_rows;
        for (std::uint16_t& c : info.clut) c = clut(land_slot_x(slot), land_slot_y(slot) + k_land_picture_rows);
        info.tpage_x = static_cast<std::uint16_t>(land_slot_x(slot));
        info.tpage_y = 256;
        image.put("g_wmap_land_image_uploads", sizeof info * static_cast<std::uint32_t>(slot), &info, sizeof info);
    }
    for (std::uint32_t land = 0; land < 37; ++land) {
        const bool packed = std::find(std::begin(k_pack_lands), std::end(k_pack_lands), int(land)) != std::end(k_pack_lands);
        image.put32("g_wmap_land_image_indices", 4 * land, packed ? land : 0xFFFFFFFFu);
    }
}

// Sprite texture entries: 16-bit pages, so the parts need no palette. The arrival's figures add
// their light to the map where they blend (mode 1), so they fade in from nothing and out to it.
void put_sprite_textures(Image& image) {
    const auto entry = [&image](int n, int x, int abr = 0) {
        WmapTextureInfo info{};
        info.tpage_x = tpage(2, abr, x, 0);
        image.put("g_wmap_sprite_textures", sizeof info * static_cast<std::uint32_t>(n), &info, sizeof info);
    };
    constexpr int k_additive = 1;
    for (int t = 0; t < 4; ++t) entry(k_hero_texture + t, k_hero_sheet_x);
    entry(k_arrival_texture, k_effect_page_x, k_additive);
    for (int n : k_effect_textures_at) entry(n, k_effect_page_x);
}

void put_templates(Image& image) {
    // The help prompt: the 8-bit help picture drawn whole near the top of the screen.
    std::uint8_t sprite[20] = {};
    const std::uint32_t tag = 4u << 24;
    std::memcpy(sprite, &tag, 4);
    sprite[4] = sprite[5] = sprite[6] = 0x80;
    sprite[7] = 0x64;
    const std::int16_t at[2] = {(320 - k_help_w) / 2, 24};
    std::memcpy(sprite + 8, at, 4);
    const std::uint16_t palette = clut(k_help_palette_x, k_help_palette_y);
    std::memcpy(sprite + 14, &palette, 2);
    const std::int16_t size[2] = {k_help_w, k_help_h};
    std::memcpy(sprite + 16, size, 4);
    image.put("g_wmap_prompt_sprite_template", 0, sprite, sizeof sprite);
    // The loading picture: a quad in the middle of the screen.
    Quad loading;
    loading.x0 = 160 - k_loading_w, loading.x1 = 160 + k_loading_w, loading.y0 = 120 - k_loading_h, loading.y1 = 120 + k_loading_h;
    loading.u1 = k_loading_w - 1;
    loading.v0 = k_loading_y, loading.v1 = k_loading_y + k_loading_h - 1;
    loading.tpage = tpage(2, 0, k_loading_x, 0);
    put_quad(image, "g_wmap_loading_quad", 0, loading);
    // The backdrop behind the map: four strips of sky a layer, 160 pixels wide each, from the
    // artifacts' page (the back layer its sky, the front its blended clouds).
    for (std::uint32_t t = 0; t < 4; ++t) {
        Quad sky;
        sky.x0 = static_cast<std::int16_t>(160 * t), sky.x1 = static_cast<std::int16_t>(160 * t + 160);
        sky.y0 = 0, sky.y1 = 240;
        sky.u1 = 127, sky.v0 = k_sky_v, sky.v1 = k_sky_v + 127;
        sky.clut = clut(k_artifact_palette_x, k_artifact_palette_y);
        sky.tpage = tpage(1, 0, k_artifact_page_x, 0);
        put_quad(image, "g_wmap_backdrop_back_quads", 40 * t, sky);
        Quad clouds = sky;
        clouds.code = 0x2E;
        clouds.y0 = 8, clouds.y1 = 104;
        clouds.v0 = k_cloud_v, clouds.v1 = k_cloud_v + 63;
        put_quad(image, "g_wmap_backdrop_front_quads", 40 * t, clouds);
    }
}

// The first-land tutorial (input script 2): it waits for the map to open and for its pending
// event to play, shows the help prompt until the player confirms, then hands the map over.
void put_input_scripts(Image& image) {
    const std::int16_t script[] = {
        60, 0,                                                               // the map opens
        -2, 5,                                                               // the arrival event plays
        -2, 0, static_cast<std::int16_t>(k_help_picture),                    // the prompt
        0, static_cast<std::int16_t>(WMAP_BUTTON_START | WMAP_BUTTON_CONFIRM),  // until confirmed
        -2, 0, 0,                                                            // no prompt
        -1};
    Bytes bytes(sizeof script);
    std::memcpy(bytes.data(), script, sizeof script);
    image.put32("g_wmap_input_scripts", 4, image.place(bytes));
}

// The map's sounds: an effect list on the map bank's instruments for each sound number, so that
// every sound the map and its scripts play is heard.
void put_sounds(Image& image) {
    struct Sound {
        int number;
        std::uint8_t instrument, octave, pitch, length;
    };
    const Sound sounds[] = {{WMAP_SOUND_CURSOR, 0, 5, 7, 4},        {WMAP_SOUND_OPEN_ARTIFACTS, 1, 5, 0, 3},
                            {WMAP_SOUND_TURN_RIGHT, 0, 5, 4, 4},    {WMAP_SOUND_TURN_LEFT, 0, 5, 2, 4},
                            {20, 1, 4, 0, 10},                      {21, 0, 4, 7, 3},
                            {WMAP_SOUND_PLACE_ARTIFACT, 1, 5, 9, 3}, {WMAP_SOUND_CONFIRM, 1, 5, 4, 4},
                            {WMAP_SOUND_CLOSE_ARTIFACTS, 0, 4, 9, 4}};
    const std::uint32_t blip = image.place(demo_sound::note_list(demo_sound::kWorldMapFirstSlot, 5, 0, 4, demo_sound::kWorldMapBankKey));
    for (std::uint32_t n = 0; n < 63; ++n) image.put32("g_wmap_sfx_buffers", 4 * n, blip);
    for (const Sound& s : sounds) {
        const Bytes list = demo_sound::note_list(demo_sound::kWorldMapFirstSlot + s.instrument, s.octave, s.pitch, s.length,
                                                 demo_sound::kWorldMapBankKey);
        image.put32("g_wmap_sfx_buffers", 4 * static_cast<std::uint32_t>(s.number - 1), image.place(list));
    }
    // Land effect 03's sound: a chime of about ten seconds, which carries the effect while the
    // map's song is faded down.
    const Bytes chime = demo_sound::tune_list(demo_sound::kWorldMapFirstSlot + 1, 5, {0, 4, 7, 4}, 2, 8, demo_sound::kWorldMapBankKey);
    image.put32("g_wmap_sfx_buffers", 4 * (k_land_effect_sound - 1), image.place(chime));
}

// Step tables by entry order: a script's entries are its reset, then its numbered steps and
// waits, then its end.
void put_steps(Image& image, const char* table, const std::string& prefix, const std::vector<std::string>& entries) {
    for (std::size_t i = 0; i < entries.size(); ++i) image.put_function(table, static_cast<std::uint32_t>(i), prefix + entries[i]);
}
std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
/// reset, then step_NN and wait_NN (or, with `waits` false, step_NN only) up to `last`, then `end`.
std::vector<std::string> stepped(const std::string& base, int last, bool waits, const std::string& end, const char* wait = "wait_") {
    std::vector<std::string> entries = {base + "reset"};
    for (int n = 1; n <= last; ++n) entries.push_back(base + (waits && n % 2 == 0 ? wait : "step_") + two(n));
    entries.push_back(base + end);
    return entries;
}

void put_step_tables(Image& image) {
    put_steps(image, "g_wmap_land_focus_steps", "",
              {"wmap_land_focus_reset", "wmap_begin_cell_focus", "wmap_land_focus_wait_2", "wmap_land_focus_fade_out",
               "wmap_land_focus_wait_4", "wmap_land_focus_hold", "wmap_land_focus_wait_6", "wmap_land_focus_lock",
               "wmap_land_focus_wait_8", "wmap_project_focus_position"});
    put_steps(image, "g_wmap_land_entry_steps", "wmap_land_entry_", {"reset", "start_focus", "wait", "finish"});
    put_steps(image, "g_wmap_view_sequence_steps", "", {"wmap_reset_view_sequence", "wmap_advance_view_sequence"});
    const std::string m = "wmap_land_effect_03_";
    put_steps(image, "g_wmap_land_effect_03_steps", m, stepped("", 4, true, "end", "wait_idle_"));
    put_steps(image, "g_wmap_land_effect_03_timeline_steps", m, stepped("timeline_", 14, true, "finish"));
    for (int n = 1; n <= 8; ++n) {
        const bool short_one = n == 1 || n == 2 || n == 4;
        const std::string table = "g_wmap_land_effect_03_sequence_" + std::to_string(n) + "_steps";
        put_steps(image, table.c_str(), m, stepped("sequence_" + std::to_string(n) + "_", short_one ? 2 : 4, false, "end"));
    }
    image.put_function("g_wmap_effect_resource_loaders", k_placed_land, "wmap_queue_effect_03_resources");
    put_steps(image, "g_wmap_arrival_event_steps", "wmap_arrival_event_", stepped("", 14, true, "end"));
}

}  // namespace

Bytes wmap_image(void) {
    Image image;
    std::memcpy(image.bytes.data(), &k_wmap_id, sizeof k_wmap_id);
    put_plane(image);
    put_ring(image);
    put_pointer(image);
    put_land_display(image);
    put_sprite_textures(image);
    put_templates(image);
    put_input_scripts(image);
    put_sounds(image);
    put_step_tables(image);
    return image.bytes;
}

}  // namespace demo_wmap
