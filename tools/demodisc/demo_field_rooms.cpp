// The demo disc's two rooms: their scene files (layout, scripts, texts, the villager's description)
// and their map files (a picture drawn as a grid of 16-bit tiles, one floor node, spawn points).
#include <algorithm>
#include <cstring>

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

// The actor's plain picture as a 4-bit TIM: a `words` x `rows` picture of 16-bit units with the
// actor's figure at its top left, and `colours` palette entries: 0 clear, 1 the outline, 2 the body,
// 3 a lighter face band.
Bytes actor_picture(const RoomActor& actor, int colours, int words, int rows) {
    Bytes out;
    put32(out, 0x10);
    put32(out, 0x08);
    std::vector<std::uint16_t> palette(static_cast<std::size_t>(colours), 0);
    palette[1] = shade(actor.colour, -12);
    palette[2] = actor.colour;
    palette[3] = shade(actor.colour, 8);
    title_test::put_tim_block(out, 0, 0, colours, palette);
    std::vector<std::uint16_t> pixels;
    for (int y = 0; y < rows; ++y)
        for (int w = 0; w < words; ++w) {
            std::uint16_t word = 0;
            for (int n = 0; n < 4; ++n) {
                const int x = 4 * w + n;
                int index = 0;
                if (x < actor.width && y < actor.height) {
                    index = 2;
                    if (x == 0 || x == actor.width - 1 || y == 0 || y == actor.height - 1) index = 1;
                    else if (y >= 3 && y < 9 && x >= 3 && x < actor.width - 3) index = 3;
                }
                word = static_cast<std::uint16_t>(word | index << (4 * n));
            }
            pixels.push_back(word);
        }
    title_test::put_tim_block(out, 0, 0, words, pixels);
    return out;
}

// One frame of sprite data: the part of the picture at (u, v), `width` x `height`, as one sprite item
// standing on the actor's feet, and its bounding quad (which gives the actor its body for contacts
// and talks).
Bytes sprite_frame(int u, int v, int width, int height) {
    const auto half = static_cast<std::uint8_t>(width / 2);
    const auto h = static_cast<std::uint8_t>(height);
    Bytes frame = {2};
    const std::uint8_t sprite[9] = {static_cast<std::uint8_t>(-half), static_cast<std::uint8_t>(-h),
                                    static_cast<std::uint8_t>(u),      static_cast<std::uint8_t>(v),
                                    static_cast<std::uint8_t>(width),  h, 0, 0, 0};
    frame.insert(frame.end(), sprite, sprite + 9);
    // Kind 2: corners top left, top right, bottom right, bottom left (P3's y in byte 8).
    const std::uint8_t box[9] = {static_cast<std::uint8_t>(-half), static_cast<std::uint8_t>(-h), half,
                                 static_cast<std::uint8_t>(-h), half, 0, static_cast<std::uint8_t>(-half), 0x22, 0};
    frame.insert(frame.end(), box, box + 9);
    return frame;
}

// Sprite data of one frame a animation: the whole picture (animation 0) and, for an actor that
// draws the room's items, a small square of it for the item animations 1 to 47.
Bytes actor_sprite(const RoomActor& actor) {
    constexpr int k_item_animations = 48, k_item_size = 8;
    std::vector<Bytes> frames = {sprite_frame(0, 0, actor.width, actor.height)};
    if (actor.draws_items) frames.push_back(sprite_frame(2, 2, k_item_size, k_item_size));
    const int animations = actor.draws_items ? k_item_animations : 1;
    // Header: u16 spare, u16 frame-image table offset, animation count, form, the animations'
    // record offsets; then the records (a frame count, then image and ticks of each frame).
    Bytes data(6 + 2 * static_cast<std::size_t>(animations), 0);
    data[4] = static_cast<std::uint8_t>(animations);
    // 8-bit frames; each frame moves a walking actor this many units over its ticks.
    data[5] = k_frame_step << 1;
    for (std::size_t f = 0; f < frames.size(); ++f) {
        const auto record_at = static_cast<std::uint16_t>(data.size());
        for (int n = f == 0 ? 0 : 1; n < (f == 0 ? 1 : animations); ++n) std::memcpy(data.data() + 6 + 2 * n, &record_at, 2);
        data.push_back(1);  // one frame: image f
        data.push_back(static_cast<std::uint8_t>(f));
        data.push_back(k_frame_ticks);
    }
    while (data.size() % 2 != 0) data.push_back(0);
    const auto table_at = static_cast<std::uint16_t>(data.size());
    std::memcpy(data.data() + 2, &table_at, 2);
    put16(data, static_cast<std::uint16_t>(frames.size()));
    std::size_t image_at = data.size() + 2 * frames.size();
    for (const Bytes& frame : frames) {
        put16(data, static_cast<std::uint16_t>(image_at));
        image_at += frame.size();
    }
    for (const Bytes& frame : frames) data.insert(data.end(), frame.begin(), frame.end());
    while (data.size() % 4 != 0) data.push_back(0);
    return data;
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

}  // namespace

std::vector<std::uint8_t> party_package(const RoomActor& look) {
    // Two sections: the picture (a full 64 x 256 place with a 256-entry palette) and the sprite data.
    const Bytes picture = actor_picture(look, 256, 64, 256);
    const Bytes sprite = actor_sprite(look);
    Bytes out;
    put32(out, 8);
    put32(out, static_cast<std::uint32_t>(8 + picture.size()));
    out.insert(out.end(), picture.begin(), picture.end());
    out.insert(out.end(), sprite.begin(), sprite.end());
    return out;
}

RoomActor hero_look(void) {
    RoomActor hero;
    hero.colour = rgb(28, 8, 6);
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
    for (std::size_t i = 0; i < actors.size(); ++i) {
        const RoomActor& a = actors[i];
        s.layout.push_back(layout_record(0x80000000u | a.control, a.at, static_cast<std::uint16_t>(i), a.enabled_events,
                                         a.scripts));
        scene_test::Description d;
        d.images[0] = static_cast<std::uint8_t>(s.images.size());
        s.images.push_back(actor_picture(a, 16, (a.width + 3) / 4, a.height));
        d.geometry = actor_sprite(a);
        s.descriptions.push_back(d);
    }
    s.event_scripts = offset_table(scripts, 2);
    // Motion script 0, which the party runs while an interaction holds it: it ends at once.
    s.actor_scripts = offset_table({{k_motion_script_end}}, 2);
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
    // The room's second actor (the first monster) draws the items the party drops.
    room.actors[1].draws_items = true;
    demo_disc::add_demo_save_stone(room);
    demo_disc::add_demo_town(room);
    return room;
}

}  // namespace demo_field
