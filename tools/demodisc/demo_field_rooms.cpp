// The demo disc's two rooms: their scene files (layout, scripts, texts, the villager's description)
// and their map files (a picture drawn as a grid of 16-bit tiles, one floor node, spawn points).
#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "demo_field.h"
#include "demo_japanese.h"
#include "demodisc/demo_battle.h"
#include "demodisc/demo_field_effect.h"
#include "demodisc/demo_gover.h"
#include "demodisc/demo_ring_menu.h"
#include "demodisc/demo_town.h"
#include "field_map_builder.h"
#include "field_scene_builder.h"
#include "title/title_image.h"

namespace demo_field {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int k_tile = 16;
constexpr int k_grid_cols = k_room_width / k_tile;
constexpr int k_grid_rows = k_screen_rows / k_tile;
// A 16-bit texture page is 64 pixels wide and 256 rows high: 4 x 16 tiles.
constexpr int k_page_tiles = 64;
constexpr int k_strip_columns = 16;
constexpr int k_strip_rows = 256;
constexpr std::uint8_t k_depth_16bit = 2;
// Part flags: visible, sprite grid (kind 0), 16-bit texture.
constexpr std::uint8_t k_grid_flags = 0x01 | k_depth_16bit << 4;
// Node flags: active at start, a flat floor with at most two spans a row that is a walled region
// (its unmarked edges stop a walker leaving it); an obstacle: a blocker with one span a row.
constexpr std::uint32_t k_floor_flags = 0x80 | 8u | 2u << 16;
constexpr std::uint32_t k_obstacle_flags = 0x80 | 4u | 1u << 16;
using script::k_event_script;
using script::k_no_script;
using script::k_talk_event;
constexpr int k_battle_event = 13;
constexpr std::uint32_t k_opening_kind = 1u << 4;
// A selector outside the two menu-slot groups.
constexpr std::uint32_t k_plain_selector = 2u << 8;
constexpr std::uint16_t k_triggers_resource = 6;
constexpr std::uint8_t k_keep_audio = 0xFF;
constexpr std::uint8_t k_motion_script_end = 0xFF;
// An action slot's target filter 255: the action collects no targets.
constexpr std::uint16_t k_no_targets = 0xFF;
// Script variables of the field command parameter block: runtime word 9's low half (16-bit class
// 6) and words 10 to 12 (32-bit class 7).
constexpr std::uint16_t k_fade_duration_ref = 0x6000 | 9 << 5;
constexpr std::uint16_t k_fade_red_ref = 0x7000 | 10 << 5;
constexpr std::uint16_t k_fade_green_ref = 0x7000 | 11 << 5;
constexpr std::uint16_t k_fade_blue_ref = 0x7000 | 12 << 5;
// Runtime word 46: the bits of the trigger regions already entered. The runtime keeps it across
// scenes, so a room's opening script clears it before installing its own regions.
constexpr std::uint16_t k_triggered_regions_ref = 0x7000 | 46 << 5;
constexpr std::uint8_t k_command_set_fade = 4;
constexpr int k_fade_frames = 30;
// The sprites' one frame lasts 4 ticks and carries a walker 8 units: 2 units a tick.
constexpr std::uint8_t k_frame_ticks = 4;
constexpr std::uint8_t k_frame_step = 8;
// The hit reactions a fighter plays (11 guarded, 20 and 21) and its fall (29); a battle form's
// flinch: the figure this many pixels back for that many ticks.
constexpr int k_hit_animations[] = {11, 20, 21};
constexpr std::size_t k_fall_animation = 29;
constexpr int k_flinch_shift = 3;
constexpr std::uint8_t k_flinch_ticks = 8;
// A monster's hit holds its standing picture this long before the knock-back; its fallen picture
// holds.
constexpr std::uint8_t k_hit_still_ticks = 6;
constexpr std::uint8_t k_fallen_ticks = 250;
// A slam's hop: the figure this many pixels up for its first frame's ticks, then down on its feet.
constexpr int k_slam_hop = 6;
constexpr std::uint8_t k_slam_hop_ticks = demo_disc::k_demo_slam_landing;
constexpr std::uint8_t k_slam_land_ticks = 4, k_slam_rest_ticks = 10;
// A battle form's blade: its top row one row more above the feet than a blow reaches in depth in
// screen rows, and its height the rest of a monster's (demo_battle.h), so that it touches a
// monster's lowest row from in front and its top row from behind at that depth.
constexpr int k_blade_top = -18;
constexpr int k_blade_height = 2 * -k_blade_top - demo_disc::k_demo_monster_height;
static_assert(-k_blade_top - 1 == 7 * demo_disc::k_demo_monster_footprint / 8 / 2, "the blade reaches as deep as a blow");

using title_test::put16;
using title_test::put32;

std::uint16_t rgb(int r, int g, int b) {
    return static_cast<std::uint16_t>((r & 31) | (g & 31) << 5 | (b & 31) << 10);
}
std::uint16_t shade(std::uint16_t colour, int step) {
    const int r = (colour & 31) + step, g = (colour >> 5 & 31) + step, b = (colour >> 10 & 31) + step;
    auto clamp = [](int v) { return v < 0 ? 0 : (v > 31 ? 31 : v); };
    return rgb(clamp(r), clamp(g), clamp(b));
}

// A table of offsets (`width` bytes each) from the table's start, one per entry, then the entries
// back to back, each starting at a 4-byte boundary.
Bytes offset_table(const std::vector<Bytes>& entries, std::size_t width) {
    Bytes out(width * entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto at = static_cast<std::uint32_t>(out.size());
        std::memcpy(out.data() + width * i, &at, width);
        out.insert(out.end(), entries[i].begin(), entries[i].end());
        while (out.size() % 4 != 0) out.push_back(0);
    }
    return out;
}

Bytes trigger_table(const std::vector<std::pair<Box, std::uint16_t>>& triggers) {
    Bytes out;
    put16(out, k_triggers_resource);
    put16(out, static_cast<std::uint16_t>(triggers.size()));
    for (const auto& [box, command] : triggers) {
        put16(out, static_cast<std::uint16_t>(box.min_x));
        put16(out, static_cast<std::uint16_t>(box.min_z));
        put16(out, static_cast<std::uint16_t>(box.max_x));
        put16(out, static_cast<std::uint16_t>(box.max_z));
        put16(out, command);
        put16(out, 0);
    }
    return out;
}

// One figure of an actor's picture: its place, size and colour, drawn with palette entries `base`
// (the outline), `base` + 1 (the body) and `base` + 2 (a lighter face band); a bookshelf's figure
// has shelves instead of a face.
struct Figure {
    int u = 0, v = 0, width = 0, height = 0;
    std::uint16_t colour = 0;
    int base = 1;
    bool shelves = false;
};

int figure_index(const Figure& f, int x, int y) {
    x -= f.u, y -= f.v;
    if (x < 0 || y < 0 || x >= f.width || y >= f.height) return 0;
    if (x == 0 || x == f.width - 1 || y == 0 || y == f.height - 1) return f.base;
    if (f.shelves) return y % 8 == 0 ? f.base : (x % 5 == 0 ? f.base + 2 : f.base + 1);
    if (y >= 3 && y < 9 && x >= 3 && x < f.width - 3) return f.base + 2;
    return f.base + 1;
}

// The colour of a figure's palette entry `base` + `part` (0 the outline, 1 the body, 2 the face).
std::uint16_t figure_colour(const Figure& f, int part) {
    return part == 0 ? shade(f.colour, -12) : part == 2 ? shade(f.colour, 8) : f.colour;
}

void put_figure_colours(std::vector<std::uint16_t>& palette, const Figure& f) {
    for (int part = 0; part < 3; ++part) palette[static_cast<std::size_t>(f.base + part)] = figure_colour(f, part);
}

// An actor picture as a 4-bit TIM: a `words` x `rows` picture of 16-bit units holding `figures`
// (palette entry 0 clear), with `colours` palette entries.
Bytes figures_picture(const std::vector<Figure>& figures, int colours, int words, int rows) {
    Bytes out;
    put32(out, 0x10);
    put32(out, 0x08);
    std::vector<std::uint16_t> palette(static_cast<std::size_t>(colours), 0);
    for (const Figure& f : figures) put_figure_colours(palette, f);
    title_test::put_tim_block(out, 0, 0, colours, palette);
    std::vector<std::uint16_t> pixels;
    for (int y = 0; y < rows; ++y)
        for (int w = 0; w < words; ++w) {
            std::uint16_t word = 0;
            for (int n = 0; n < 4; ++n) {
                int index = 0;
                for (const Figure& f : figures) index = std::max(index, figure_index(f, 4 * w + n, y));
                word = static_cast<std::uint16_t>(word | index << (4 * n));
            }
            pixels.push_back(word);
        }
    title_test::put_tim_block(out, 0, 0, words, pixels);
    return out;
}

Figure figure_of(const RoomActor& actor) {
    Figure f;
    f.width = actor.width;
    f.height = actor.height;
    f.colour = actor.colour;
    f.shelves = actor.shelves;
    return f;
}

// The actor's plain picture (one figure at its top left).
Bytes actor_picture(const RoomActor& actor, int colours, int words, int rows) {
    return figures_picture({figure_of(actor)}, colours, words, rows);
}

// A special item of a sprite frame: the box from (left, top) to (right, bottom) around the feet as
// its four corners, top left, top right, bottom right, bottom left (P3's y in byte 8), of `kind`.
// A sprite item `width` x `height` at (x, y) is drawn as its pixels from x to x + width - 2 and y to
// y + height - 2 (its corners lie at x + width - 1 and y + height - 1, the last column and row not
// drawn): a box over what it shows runs from (x, y) to (x + width - 1, y + height - 1).
constexpr std::uint8_t k_outline_item = 0x20, k_contact_quad_item = 0x21, k_footprint_item = 0x22;
Bytes box_item(int left, int top, int right, int bottom, std::uint8_t kind) {
    auto b = [](int v) { return static_cast<std::uint8_t>(v); };
    return {b(left), b(top), b(right), b(top), b(right), b(bottom), b(left), kind, b(bottom)};
}

// One frame of sprite data: the part of the picture at (u, v), `width` x `height`, as one sprite item
// standing on the actor's feet, and its bounding quad (which gives the actor its body for contacts
// and talks); an actor that fights also has the box over its picture as the outline that blows test
// against. A
// `footprint` narrower than the picture (0: as wide) lets others come that close. A `lift` raises
// the picture and its outline off the feet; the footprint stays on the ground.
Bytes sprite_frame(int u, int v, int width, int height, bool fights = false, int footprint = 0, int lift = 0) {
    const int half = width / 2;
    Bytes frame = {static_cast<std::uint8_t>(fights ? 3 : 2)};
    const std::uint8_t sprite[9] = {static_cast<std::uint8_t>(-half), static_cast<std::uint8_t>(-height - lift),
                                    static_cast<std::uint8_t>(u),      static_cast<std::uint8_t>(v),
                                    static_cast<std::uint8_t>(width),  static_cast<std::uint8_t>(height), 0, 0, 0};
    frame.insert(frame.end(), sprite, sprite + 9);
    const int feet = footprint != 0 ? footprint / 2 : half;
    const Bytes box = box_item(-feet, -height, feet, 0, k_footprint_item);
    frame.insert(frame.end(), box.begin(), box.end());
    if (fights) {
        const Bytes outline = box_item(-half, -height - lift, width - half - 1, -1 - lift, k_outline_item);
        frame.insert(frame.end(), outline.begin(), outline.end());
    }
    return frame;
}

// An animation record of sprite data: short frames (image, ticks) or, when `long_frames`, frames
// that also hold a height and a step (image, ticks, 0, step).
struct SpriteRecord {
    Bytes frames;
    bool long_frames = false;
};

// Sprite data: animation n plays record `animations[n]` of `records`; the records' frames show
// `images`. Header: u16 spare, u16 frame-image table offset, animation count, form, the
// animations' record offsets; then the records (a frame count, then each frame).
Bytes sprite_data(const std::vector<SpriteRecord>& records, const std::vector<int>& animations, const std::vector<Bytes>& images) {
    Bytes data(6 + 2 * animations.size(), 0);
    data[4] = static_cast<std::uint8_t>(animations.size());
    // 8-bit frames; each short frame moves a walking actor this many units over its ticks.
    data[5] = k_frame_step << 1;
    for (std::size_t r = 0; r < records.size(); ++r) {
        const auto record_at = static_cast<std::uint16_t>(data.size() | (records[r].long_frames ? 0x8000 : 0));
        for (std::size_t n = 0; n < animations.size(); ++n)
            if (animations[n] == static_cast<int>(r)) std::memcpy(data.data() + 6 + 2 * n, &record_at, 2);
        data.insert(data.end(), records[r].frames.begin(), records[r].frames.end());
    }
    while (data.size() % 2 != 0) data.push_back(0);
    const auto table_at = static_cast<std::uint16_t>(data.size());
    std::memcpy(data.data() + 2, &table_at, 2);
    put16(data, static_cast<std::uint16_t>(images.size()));
    std::size_t image_at = data.size() + 2 * images.size();
    for (const Bytes& image : images) {
        put16(data, static_cast<std::uint16_t>(image_at));
        image_at += image.size();
    }
    for (const Bytes& image : images) data.insert(data.end(), image.begin(), image.end());
    while (data.size() % 4 != 0) data.push_back(0);
    return data;
}

// Sprite data of one frame a animation: the figure at (u, v) of the picture (animation 0) and, for
// an actor that draws the room's items, a small square of it for the item animations 1 to 47. A
// monster that strikes back has its own frames in the animations a fight plays on it: the hit
// reactions and the fall; no item of the demo has those numbers.
Bytes actor_sprite(const RoomActor& actor, int u = 0, int v = 0) {
    constexpr int k_item_animations = 48, k_item_size = 8;
    std::vector<Bytes> images = {sprite_frame(u, v, actor.width, actor.height, actor.fights, actor.footprint)};
    std::vector<SpriteRecord> records = {{{1, 0, k_frame_ticks}}};
    std::vector<int> animations = {0};
    if (actor.slam_effect != 0) {
        // The slam: the figure (and the outline blows test against) hops up off its feet, comes
        // down and stays down a moment, in long frames that step nowhere (an action's frames carry
        // the actor by their steps).
        images.push_back(sprite_frame(u, v, actor.width, actor.height, actor.fights, actor.footprint, k_slam_hop));
        records.push_back({{3, 1, k_slam_hop_ticks, 0, 0, 0, k_slam_land_ticks, 0, 0, 0, k_slam_rest_ticks, 0, 0}, true});
        animations = {0, 1};
        static_assert(k_slam_animation == 1, "animation 1 plays the slam's record");
    }
    if (actor.draws_items) {
        images.push_back(sprite_frame(u + 2, v + 2, k_item_size, k_item_size));
        records.push_back({{1, 1, k_frame_ticks}});
        animations.resize(k_item_animations, 1);
    }
    if (actor.fights && actor.slam_effect != 0) {
        // A monster that fights back has its own frames for the hits and the fall (the first room's
        // cursed monster fells the hero as its battle starts and is never struck). A hit: the
        // figure stands a moment (the blow's picture shows the blade on it), is knocked
        // back a few pixels (to its right, as a battle form's flinch), and stands again. The fall:
        // knocked back and sunk to the ground, its top half on its feet, as long as the defeat keeps
        // it in the room (the collapse shows it, and the monster is gone the frame after). The
        // outline blows test against stays where the body stands.
        Bytes knocked = images[0];
        knocked[1] = static_cast<std::uint8_t>(knocked[1] + k_flinch_shift);
        Bytes fallen = knocked;
        const int sunk = actor.height / 2;
        fallen[2] = static_cast<std::uint8_t>(-sunk);
        fallen[6] = static_cast<std::uint8_t>(sunk);
        const auto knocked_image = static_cast<std::uint8_t>(images.size());
        const auto fallen_image = static_cast<std::uint8_t>(knocked_image + 1);
        images.push_back(knocked);
        images.push_back(fallen);
        const auto hit = static_cast<int>(records.size());
        records.push_back({{3, 0, k_hit_still_ticks, 0, 0, knocked_image, k_flinch_ticks, 0, 0, 0, k_frame_ticks, 0, 0}, true});
        records.push_back({{1, fallen_image, k_fallen_ticks, 0, 0}, true});
        if (animations.size() <= k_fall_animation) animations.resize(k_fall_animation + 1, 0);
        for (int n : k_hit_animations) animations[static_cast<std::size_t>(n)] = hit;
        animations[k_fall_animation] = hit + 1;
    }
    return sprite_data(records, animations, images);
}

FieldLayoutRecord layout_record(std::uint32_t control, Point at, std::uint16_t source, std::uint16_t events,
                                const std::array<std::uint16_t, 16>& scripts) {
    FieldLayoutRecord r{};
    r.control = control;
    r.variable_ref = 0;
    r.minimum = 0;
    r.maximum = 255;
    r.position = static_cast<std::uint32_t>(at.x & 0xFFFF) | static_cast<std::uint32_t>(at.z & 0x7FF) << 16;
    r.source = source;
    r.enabled_events = events;
    std::memcpy(r.scripts, scripts.data(), sizeof r.scripts);
    return r;
}

std::array<std::uint16_t, 16> no_scripts(void) {
    std::array<std::uint16_t, 16> scripts{};
    scripts.fill(k_no_script);
    return scripts;
}

int screen_row(int z) { return k_screen_rows - z / 2; }

// The room's picture, 320 x 224: a back wall in the wall colour with a lighter skirting, a floor of
// tiles in the floor colour, dark ground around it, and each trigger region hatched.
std::vector<std::uint16_t> room_picture(const Room& room) {
    std::vector<std::uint16_t> pixels(static_cast<std::size_t>(k_room_width * k_screen_rows));
    const int wall_end = screen_row(k_floor.max_z);
    for (int y = 0; y < k_screen_rows; ++y)
        for (int x = 0; x < k_room_width; ++x) {
            std::uint16_t c;
            if (y < wall_end) {
                c = shade(room.wall_colour, (x / 40 + y / 24) % 2 == 0 ? 0 : -2);
                if (y >= wall_end - 4) c = shade(room.wall_colour, 6);
            } else {
                const bool line = (x - k_floor.min_x) % 32 == 0 || (y - wall_end) % 24 == 0;
                c = shade(room.floor_colour, line ? -5 : ((x / 32 + y / 24) % 2 == 0 ? 0 : -2));
                if (x < k_floor.min_x || x > k_floor.max_x || y > screen_row(k_floor.min_z)) c = shade(room.wall_colour, -6);
            }
            pixels[static_cast<std::size_t>(y * k_room_width + x)] = c;
        }
    // Furniture stands on its place as an actor's sprite would: its feet at the place's row.
    for (const RoomActor& a : room.actors) {
        if (!a.in_background) continue;
        const Figure f = figure_of(a);
        const int left = a.at.x - a.width / 2, top = screen_row(a.at.z) - a.height;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                const int index = figure_index(f, x, y);
                const int px = left + x, py = top + y;
                if (index == 0 || px < 0 || py < 0 || px >= k_room_width || py >= k_screen_rows) continue;
                pixels[static_cast<std::size_t>(py * k_room_width + px)] = figure_colour(f, index - f.base);
            }
    }
    for (const auto& [box, command] : room.triggers) {
        (void)command;
        const int top = screen_row(box.max_z), bottom = screen_row(box.min_z);
        for (int y = top; y <= bottom && y < k_screen_rows; ++y)
            for (int x = box.min_x; x <= box.max_x && x < k_room_width; ++x)
                if (x == box.min_x || x == box.max_x || y == top || y == bottom || (x + y) % 8 == 0)
                    pixels[static_cast<std::size_t>(y * k_room_width + x)] = shade(room.floor_colour, 10);
    }
    return pixels;
}

// Two sections: the picture (a full 64 x 256 place with a 256-entry palette) and the sprite data.
Bytes package(const Bytes& picture, const Bytes& sprite) {
    Bytes out;
    put32(out, 8);
    put32(out, static_cast<std::uint32_t>(8 + picture.size()));
    out.insert(out.end(), picture.begin(), picture.end());
    out.insert(out.end(), sprite.begin(), sprite.end());
    return out;
}

}  // namespace

std::vector<std::uint8_t> party_package(const RoomActor& look) {
    // Animation 0 walks and stands; animation 1 (`k_field_form_still`) is the figure standing still
    // in a long frame that steps nowhere, which the battle opening's queued change plays while the
    // battle form is read (a queued animation plays as a sequence step, carried by its frames).
    const std::vector<Bytes> images = {sprite_frame(0, 0, look.width, look.height)};
    constexpr std::uint8_t k_still_ticks = 60;
    const SpriteRecord still{{1, 0, k_still_ticks, 0, 0}, true};
    static_assert(k_field_form_still == 1, "animation 1 plays the still record");
    return package(actor_picture(look, 256, 64, 256), sprite_data({{{1, 0, k_frame_ticks}}, still}, {0, 1}, images));
}

std::vector<std::uint8_t> battle_form_package(const RoomActor& look) {
    // The blade: a steel bar beside the figure in the picture, drawn with palette entries 4 to 6.
    const Figure blade{look.width + 4, 0, 14, k_blade_height, rgb(26, 26, 28), 4};
    const Bytes picture = figures_picture({figure_of(look), blade}, 256, 64, 256);
    Bytes standing = sprite_frame(0, 0, look.width, look.height, true);
    // The strike: the blade held out at the figure's front (its left; a mirrored figure faces right),
    // and the contact quad exactly over the blade's pixels, so that a blow lands where the blade
    // touches a body's outline (demo_battle.h sets the blade's height from a monster's).
    Bytes strike = standing;
    const int half = look.width / 2;
    const int blade_x = -half - blade.width + 2;
    const std::uint8_t blade_item[9] = {static_cast<std::uint8_t>(blade_x), static_cast<std::uint8_t>(k_blade_top),
                                        static_cast<std::uint8_t>(blade.u), 0, static_cast<std::uint8_t>(blade.width),
                                        static_cast<std::uint8_t>(blade.height), 0, 0, 0};
    strike.insert(strike.end(), blade_item, blade_item + 9);
    const Bytes reach =
        box_item(blade_x, k_blade_top, blade_x + blade.width - 1, k_blade_top + blade.height - 1, k_contact_quad_item);
    strike.insert(strike.end(), reach.begin(), reach.end());
    strike[0] = static_cast<std::uint8_t>(strike[0] + 2);
    // The flinch of a hit: the figure knocked back a few pixels (behind it: to its right), then
    // standing again.
    Bytes flinch = standing;
    flinch[1] = static_cast<std::uint8_t>(flinch[1] + k_flinch_shift);
    // The blow in long frames that step nowhere: raise, strike, hold; the flinch the same way.
    constexpr std::uint8_t k_raise_ticks = 4, k_strike_ticks = 8, k_hold_ticks = 6;
    const SpriteRecord blow{{3, 0, k_raise_ticks, 0, 0, 1, k_strike_ticks, 0, 0, 0, k_hold_ticks, 0, 0}, true};
    const SpriteRecord knocked{{2, 2, k_flinch_ticks, 0, 0, 0, k_frame_ticks, 0, 0}, true};
    std::vector<int> animations(k_weapon_blow_animation + 1, 0);
    animations[k_weapon_blow_animation] = 1;
    for (int n : k_hit_animations) animations[static_cast<std::size_t>(n)] = 2;
    return package(picture, sprite_data({{{1, 0, k_frame_ticks}}, blow, knocked}, animations, {standing, strike, flinch}));
}

RoomActor hero_look(void) {
    RoomActor hero;
    hero.colour = k_hero_colour;
    return hero;
}

namespace script {

std::vector<std::uint8_t> end(void) { return {0x00}; }

std::vector<std::uint8_t> install_triggers(void) {
    Bytes out = set_u16_variable(k_triggered_regions_ref, 0);
    out.push_back(0x0F);
    out.push_back(0x03);
    return out;
}

std::vector<std::uint8_t> fade_in(int frames) {
    // The fade command's parameters: its duration in runtime word 9's low half, the colour in
    // words 10 to 12 (256 each: no tint). Each is written with set_variable (two u16 operands).
    const std::pair<std::uint16_t, int> params[] = {
        {k_fade_duration_ref, frames}, {k_fade_red_ref, 256}, {k_fade_green_ref, 256}, {k_fade_blue_ref, 256}};
    Bytes out;
    for (const auto& [reference, value] : params) {
        const Bytes set = set_u16_variable(reference, static_cast<std::uint16_t>(value));
        out.insert(out.end(), set.begin(), set.end());
    }
    out.push_back(0x03);
    out.push_back(k_command_set_fade);
    return out;
}

std::vector<std::uint8_t> talk(int string) {
    // open_text_window: speaker, plane, portrait and layout as bytes; 255 the owner, the talk
    // window's plane, no portrait and the talk window's layout.
    Bytes out = {0x32, 0x55, 0xFF, 0xFF, 0xFF, 0xFF};
    // show_text: window, string and options as bytes; 255 the talk window's plane.
    const Bytes show = {0x33, 0x54, 0xFF, static_cast<std::uint8_t>(string), 1};
    out.insert(out.end(), show.begin(), show.end());
    // wait_text_window on the talk window, then the end.
    out.push_back(0x15);
    out.push_back(0xFF);
    out.push_back(0x00);
    return out;
}

std::vector<std::uint8_t> change_scene(int scene, int spawn) {
    // Operands: scene id (u16), object id (byte), audio (s32: bank, music, second song), spawn (byte).
    Bytes out = {0x85, 0x01, 0x02};
    put16(out, static_cast<std::uint16_t>(scene));
    out.push_back(0);
    put32(out, k_keep_audio | k_keep_audio << 8 | k_keep_audio << 16);
    out.push_back(static_cast<std::uint8_t>(spawn));
    return out;
}

}  // namespace script

std::string encode_text(const std::string& text) {
    std::string out;
    for (char c : text) out.push_back(c == '\n' ? '\x01' : c);
    return out;
}

namespace {

// The rooms' Japanese texts, each as one string.
std::vector<std::string> japanese_texts(void) {
    return {std::string(k_villager_line_1_jp) + "\n" + k_villager_line_2_jp, k_villager_again_jp};
}

}  // namespace

std::vector<std::uint16_t> japanese_glyphs(void) {
    std::vector<std::uint16_t> glyphs;
    for (const std::string& text : japanese_texts())
        for (std::uint16_t c : demo_japanese::shift_jis_characters(demo_japanese::to_shift_jis(text)))
            if (c > 0xFF && std::find(glyphs.begin(), glyphs.end(), c) == glyphs.end()) glyphs.push_back(c);
    return glyphs;
}

std::string encode_japanese_text(const std::string& utf8) {
    const std::string sjis = demo_japanese::to_shift_jis(utf8);
    if (sjis.empty() && !utf8.empty()) return {};
    const std::vector<std::uint16_t> glyphs = japanese_glyphs();
    std::string out;
    for (std::uint16_t c : demo_japanese::shift_jis_characters(sjis)) {
        if (c <= 0xFF) {
            out.push_back(c == '\n' ? '\x01' : static_cast<char>(c));
            continue;
        }
        const auto at = std::find(glyphs.begin(), glyphs.end(), c);
        if (at == glyphs.end()) return {};
        const int code = k_first_japanese_glyph + static_cast<int>(at - glyphs.begin());
        // Code 0x200 is a narrow glyph of the disc's own and its text byte would be 0x00.
        if (code >= k_japanese_glyph_end) return {};
        out.push_back(static_cast<char>(0x18 + code / 256));
        out.push_back(static_cast<char>(code % 256));
    }
    return out;
}

namespace {

// The actors' descriptions and layout records. An actor that shares another's description names
// it; an actor on a sheet draws its figure from the picture of the description before it, placed
// to the right of the figures already there; furniture's figure is in the room's picture and its
// sprite shows an empty band below the sheet's figures.
void put_descriptions(const std::vector<RoomActor>& actors, scene_test::SceneFile& s) {
    constexpr int k_sheet_figures = 5;
    struct Sheet {
        int image = 0;
        std::vector<Figure> figures;
        int width = 0, height = 0;
        int band_width = 0, band_height = 0;  // the empty band furniture shows
    };
    std::vector<Sheet> sheets;
    std::vector<int> description_of(actors.size(), -1), sheet_of(actors.size(), -1);
    std::vector<int> u_of(actors.size(), 0);
    for (std::size_t i = 0; i < actors.size(); ++i) {
        const RoomActor& a = actors[i];
        if (a.shares >= 0) {
            // Its body is the other's sprite's: a picture of another width would stand off it.
            if (a.width != actors.at(static_cast<std::size_t>(a.shares)).width)
                throw std::invalid_argument("an actor sharing a description is as wide as the body it shares");
            description_of[i] = description_of.at(static_cast<std::size_t>(a.shares));
            continue;
        }
        description_of[i] = static_cast<int>(s.descriptions.size());
        scene_test::Description d;
        if (!a.on_sheet || sheets.empty()) {
            sheets.push_back(Sheet{static_cast<int>(s.images.size())});
            s.images.emplace_back();
            d.images[0] = static_cast<std::uint8_t>(sheets.back().image);
        }
        Sheet& sheet = sheets.back();
        sheet_of[i] = static_cast<int>(sheets.size() - 1);
        if (a.in_background) {
            sheet.band_width = std::max(sheet.band_width, a.width);
            sheet.band_height = std::max(sheet.band_height, a.height);
        } else {
            if (sheet.figures.size() == k_sheet_figures) throw std::length_error("an actor sheet holds five figures");
            Figure f = figure_of(a);
            f.u = sheet.width;
            f.base = 1 + 3 * static_cast<int>(sheet.figures.size());
            sheet.figures.push_back(f);
            u_of[i] = f.u;
            sheet.width += (a.width + 3) / 4 * 4;
            sheet.height = std::max(sheet.height, a.height);
        }
        s.descriptions.push_back(d);
    }
    for (std::size_t i = 0; i < actors.size(); ++i) {
        if (actors[i].shares >= 0) continue;
        const Sheet& sheet = sheets[static_cast<std::size_t>(sheet_of[i])];
        const bool band = actors[i].in_background;
        scene_test::Description& d = s.descriptions[static_cast<std::size_t>(description_of[i])];
        d.geometry = actor_sprite(actors[i], band ? 0 : u_of[i], band ? sheet.height : 0);
        // The slam as action 0: no targets of its own (its effect finds them), no action parameter.
        if (actors[i].slam_effect != 0)
            d.actions = {FieldActionSlot{static_cast<std::uint16_t>(k_slam_animation), k_no_targets,
                                         static_cast<std::uint16_t>(actors[i].slam_effect), 0}};
    }
    for (const Sheet& sheet : sheets) {
        const int width = std::max(sheet.width, sheet.band_width);
        s.images[static_cast<std::size_t>(sheet.image)] =
            figures_picture(sheet.figures, 16, (width + 3) / 4, sheet.height + sheet.band_height);
    }
    for (std::size_t i = 0; i < actors.size(); ++i) {
        const RoomActor& a = actors[i];
        s.layout.push_back(layout_record(0x80000000u | a.control, a.at, static_cast<std::uint16_t>(description_of[i]),
                                         a.enabled_events, a.scripts));
    }
}

}  // namespace

std::vector<std::uint8_t> Room::scene_file(void) const {
    scene_test::SceneFile s;
    s.map_word = static_cast<std::uint16_t>(map);
    s.song_volume = 100;
    std::vector<Bytes> scripts = event_scripts;
    // Record 0 opens the room: its script fades the room in, installs the trigger regions, runs the
    // room's own opening instructions and then hands the party back.
    Bytes opening_script = script::fade_in(k_fade_frames);
    for (const Bytes& part : {script::install_triggers(), opening, script::end()})
        opening_script.insert(opening_script.end(), part.begin(), part.end());
    scripts.push_back(opening_script);
    std::array<std::uint16_t, 16> opening_scripts = no_scripts();
    opening_scripts[15] = static_cast<std::uint16_t>(k_event_script | (scripts.size() - 1));
    std::uint16_t room_events = 0;
    if (battle_script >= 0) {
        opening_scripts[k_battle_event] = static_cast<std::uint16_t>(k_event_script | battle_script);
        room_events = 1u << k_battle_event;
    }
    s.layout.push_back(layout_record(k_opening_kind | k_plain_selector, {}, 0, room_events, opening_scripts));
    put_descriptions(actors, s);
    s.event_scripts = offset_table(scripts, 2);
    // Motion script 0, which the party runs while an interaction holds it, ends at once; the room's
    // own follow it.
    std::vector<Bytes> motion = {{k_motion_script_end}};
    motion.insert(motion.end(), motion_scripts.begin(), motion_scripts.end());
    s.actor_scripts = offset_table(motion, 2);
    std::vector<Bytes> texts;
    for (const std::string& t : strings) {
        Bytes b(t.begin(), t.end());
        b.push_back(0);
        texts.push_back(b);
    }
    s.strings = offset_table(texts, 2);
    std::vector<Bytes> all = resources;
    all.push_back(trigger_table(triggers));
    // The resource directory: u32 offsets, the first equal to the table's size.
    s.records = offset_table(all, 4);
    return s.build();
}

std::vector<std::uint8_t> Room::map_file(void) const {
    map_test::MapFileBuilder b;
    // The grid: tile i of row-major order lies in page i / 64, u cell (i mod 64) mod 4, v 16 x row.
    std::vector<FieldTileDesc> tiles;
    const int tile_count = k_grid_cols * k_grid_rows;
    for (int i = 0; i < tile_count; ++i) {
        const int in_page = i % k_page_tiles;
        const int uv = (in_page % 4) | ((in_page / 4) * k_tile & 0xF0);
        tiles.push_back(map_test::tile(i / k_page_tiles, 0, false, 0, uv));
    }
    const int pages = (tile_count + k_page_tiles - 1) / k_page_tiles;
    const std::vector<std::uint16_t> picture = room_picture(*this);
    b.texture.assign(static_cast<std::size_t>(pages) * 4 * k_strip_columns * k_strip_rows * 2, 0);
    for (int i = 0; i < tile_count; ++i) {
        const int in_page = i % k_page_tiles;
        const int strip = 4 * (i / k_page_tiles) + in_page % 4;
        const int v = (in_page / 4) * k_tile;
        const int px = (i % k_grid_cols) * k_tile, py = (i / k_grid_cols) * k_tile;
        for (int y = 0; y < k_tile; ++y)
            for (int x = 0; x < k_tile; ++x) {
                const std::uint16_t c = picture[static_cast<std::size_t>((py + y) * k_room_width + px + x)] | 0x8000;
                const std::size_t at = (static_cast<std::size_t>(strip) * k_strip_rows + static_cast<std::size_t>(v + y)) *
                                           k_strip_columns + static_cast<std::size_t>(x);
                std::memcpy(&b.texture[2 * at], &c, 2);
            }
    }
    map_test::PartSpec grid;
    grid.tiles = b.tiles(tiles);
    grid.flags = k_grid_flags;
    grid.cols = k_grid_cols;
    grid.rows = k_grid_rows;
    grid.corners = {2047, 2047, 2047, 2047};
    map_test::ObjSpec object;
    object.parts = {b.part(grid)};
    object.colors = b.colors({{128, 128, 128}});

    // The floor: one rectangle over the points 0 to 3; each obstacle a rectangle over the next four.
    std::vector<std::int16_t> points;
    const auto add_box = [&points](const Box& box) {
        const auto first = static_cast<std::uint16_t>(points.size() / 2);
        for (const int corner : {0, 1, 2, 3}) {
            points.push_back(static_cast<std::int16_t>(corner == 0 || corner == 3 ? box.min_x : box.max_x));
            points.push_back(static_cast<std::int16_t>(corner < 2 ? box.min_z : box.max_z));
        }
        return first;
    };
    map_test::NodeSpec floor;
    floor.flags = k_floor_flags;
    floor.runs = {{4, add_box(k_floor)}};
    std::vector<map_test::NodeSpec> nodes = {floor};
    for (const Box& box : obstacles) {
        map_test::NodeSpec obstacle;
        obstacle.flags = k_obstacle_flags;
        obstacle.runs = {{4, add_box(box)}};
        nodes.push_back(obstacle);
    }

    std::vector<std::array<std::int16_t, 4>> spawn_bodies;
    for (const auto& [at, direction] : spawns)
        spawn_bodies.push_back({static_cast<std::int16_t>(at.x), 0, static_cast<std::int16_t>(at.z),
                                static_cast<std::int16_t>(direction & 0xF)});

    map_test::MapObjSpec room;
    room.objects = {b.object(object)};
    room.nodes = b.nodes(nodes);
    room.records = b.header_records(spawn_bodies);
    room.width = k_room_width;
    room.depth = k_room_depth;
    // Bit 1: the room's edges are walls.
    room.background = {2, 0, 0, 0};
    return b.build({b.map_object(room)}, 0, {}, points);
}

Room first_room(void) {
    Room room;
    room.scene = k_first_room_scene;
    room.map = k_first_room_map;
    room.spawns = {{k_first_room_spawn, 0}};
    room.floor_colour = rgb(20, 16, 10);
    room.wall_colour = rgb(10, 12, 18);
    room.event_scripts.push_back(script::change_scene(k_second_room_scene, 0));
    room.triggers.push_back({k_first_room_exit, static_cast<std::uint16_t>(k_event_script | 0)});
    demo_disc::add_demo_shrine(room);
    demo_disc::add_demo_cursed_battle(room);
    return room;
}

Room second_room(bool japanese) {
    Room room;
    room.scene = k_second_room_scene;
    room.map = k_second_room_map;
    room.spawns = {{k_second_room_spawn, 0}};
    room.floor_colour = rgb(12, 20, 12);
    room.wall_colour = rgb(18, 12, 10);
    room.strings.push_back(japanese ? encode_japanese_text(japanese_texts()[0])
                                    : encode_text(std::string(k_villager_line_1) + "\n" + k_villager_line_2));
    room.strings.push_back(japanese ? encode_japanese_text(japanese_texts()[1]) : encode_text(k_villager_again));
    room.event_scripts.push_back(demo_disc::demo_ring_talk(script::talk(0), script::talk(1)));
    RoomActor villager;
    villager.at = k_villager;
    villager.enabled_events = k_talk_event;
    villager.scripts = no_scripts();
    villager.scripts[0] = static_cast<std::uint16_t>(k_event_script | k_villager_talk_script);
    villager.colour = rgb(6, 14, 26);
    room.actors.push_back(villager);
    demo_disc::add_demo_battle(room);
    // The room's second actor (the first monster) draws the items the party drops; the villager
    // keeps the side the leader faces for the battle's start.
    room.actors[1].draws_items = true;
    demo_disc::track_leader_side(room, room.actors[0]);
    demo_disc::add_demo_save_stone(room);
    demo_disc::add_demo_town(room);
    return room;
}

}  // namespace demo_field
