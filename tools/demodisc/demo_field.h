#pragma once
// The demo disc's field: the FIELD, GNAME and WSEL program images, the files the field reads when it
// starts (font, window and panel pictures, portraits, party script pages, sprite packages, effect
// set) and two rooms joined by an exit. A new game begins in the first room; walking right into its
// exit region leads to the second room, where a villager stands whose talk event opens a two-line
// text window, and once met greets the party and puts up two of the field's ring menus.
//
// Positions are whole map units: x across the room, z along its depth (two z units to a screen row).
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>


namespace demo_field {

/// Scene ids of the two rooms: the first is the one a new game starts in.
inline constexpr int k_first_room_scene = 13;
inline constexpr int k_second_room_scene = 14;
/// Map ids (disc resource 180 + id) of the two rooms' map files.
inline constexpr int k_first_room_map = 1;
inline constexpr int k_second_room_map = 2;

struct Point {
    int x = 0;
    int z = 0;
};
struct Box {
    int min_x = 0, min_z = 0, max_x = 0, max_z = 0;
};

/// The room's size in whole units: one screen, 320 units across and 448 deep (a screen row is two
/// z units; z grows up the screen, row = 224 - z / 2), and the walkable floor inside it, whose
/// edges are walls.
inline constexpr int k_room_width = 320;
inline constexpr int k_room_depth = 448;
inline constexpr int k_screen_rows = 224;
inline constexpr Box k_floor{16, 48, 304, 336};
/// Where the party stands on entering: spawn 0 of each room (a new game enters with spawn 0).
inline constexpr Point k_first_room_spawn{96, 176};
inline constexpr Point k_second_room_spawn{64, 176};
/// The first room's exit: a trigger region on its right; entering it leads to spawn 0 of the
/// second room. The leader walks right from its spawn to reach it.
inline constexpr Box k_first_room_exit{248, 96, 304, 256};
/// The villager of the second room; the leader walks right from its spawn until it stands before
/// the villager, then talks with Cross.
inline constexpr Point k_villager{200, 176};
/// The villager's layout record (its actor key is the record's number + 3) and its talk script
/// (event script 0 of the second room).
inline constexpr int k_villager_record = 1;
inline constexpr int k_villager_talk_script = 0;
/// The two lines the villager says, in the game's text encoding.
inline constexpr const char* k_villager_line_1 = "Welcome to the demo room.";
inline constexpr const char* k_villager_line_2 = "Press Cross to close this window.";
/// The same on the Japanese disc (in UTF-8; the disc holds them in its own glyph numbers), whose
/// text windows close with Circle.
inline constexpr const char* k_villager_line_1_jp = "デモの部屋へ ようこそ。";
inline constexpr const char* k_villager_line_2_jp = "○ボタンで まどを とじます。";
/// What the villager says once met, before the field ring menus it puts up (demo_ring_menu.h).
inline constexpr const char* k_villager_again = "Welcome back.";
inline constexpr const char* k_villager_again_jp = "ようこそ。";

/// One actor that a room places: its picture, its sprite and its talk text or script. The sprite
/// has one animation of one frame: the picture standing on the actor's feet and the bounding quad
/// that gives the actor its body for contacts and talks.
struct RoomActor {
    Point at;
    /// The layout's enabled events and its sixteen scripts (0xFFFF none; a script with bit 15
    /// clear is a string index the talk window shows, with bit 15 set an event script).
    std::uint16_t enabled_events = 0;
    std::array<std::uint16_t, 16> scripts{};
    /// The layout record's control word without its active bit.
    std::uint32_t control = 0;
    /// Size of the actor's plain picture (a 4-bit TIM: one colour, a darker outline, a face band).
    int width = 16, height = 32;
    std::uint16_t colour = 0x2D6B;
    /// Its sprite data also draws the items that lie in the room: the field draws an item dropped
    /// from the item drop list with the resource entry of the room's second actor, one animation an
    /// item id from 96 on. Animations 1 to 47 then show a small square of the picture.
    bool draws_items = false;
    /// An earlier actor of the room (its index) whose description, look and body this one shares;
    /// -1: a description of its own.
    int shares = -1;
    /// Its description has no picture of its own: its figure is drawn beside the figure of the
    /// nearest description before it that has one, in that picture and its palette (at most five
    /// figures a picture).
    bool on_sheet = false;
    /// Furniture: its figure is drawn in the room's picture and its sprite shows nothing but gives
    /// it its body. It goes on the sheet before it.
    bool in_background = false;
    /// Its figure has shelves of books in place of a face.
    bool shelves = false;
    /// It fights: its sprite's frame also has its body as the outline that blows test against.
    bool fights = false;
    /// The width of its footprint when it is not the picture's (0).
    int footprint = 0;
    /// It strikes back: its action 0 plays its sprite's animation 1 (`k_slam_animation`), a hop that
    /// lands with a slam, and starts this builtin animation of the field (0: it has no action).
    int slam_effect = 0;
};
/// The sprite animation a striking actor's slam plays.
inline constexpr int k_slam_animation = 1;

/// A room's contents, turned into its scene file and its map file. Another part of the demo disc
/// can add an actor (an enemy) or a trigger region before the files are written.
struct Room {
    int scene = 0;
    int map = 0;
    /// Spawn points by number, with a direction each.
    std::vector<std::pair<Point, int>> spawns;
    /// The ground's colours: the floor's and the walls' 15-bit colours.
    std::uint16_t floor_colour = 0, wall_colour = 0;
    std::vector<RoomActor> actors;
    /// The scene's texts, by string index (already in the game's encoding, without terminator).
    std::vector<std::string> strings;
    /// The scene's event scripts, by index.
    std::vector<std::vector<std::uint8_t>> event_scripts;
    /// Trigger regions: the box and its command (bit 15 set: event script index, else a battle
    /// group). The room's opening script installs them.
    std::vector<std::pair<Box, std::uint16_t>> triggers;
    /// Obstacles of the walk mesh on the floor (inclusive boxes): the walker stops at their edges.
    std::vector<Box> obstacles;
    /// The event script (index into `event_scripts`) the room's own record runs for its battle
    /// event as a battle starts, ends or is stopped; -1 none.
    int battle_script = -1;
    /// Further scene resources (records section), each starting with its u16 resource id.
    std::vector<std::vector<std::uint8_t>> resources;
    /// Instructions the opening script runs once it has installed the trigger regions.
    std::vector<std::uint8_t> opening;
    /// The room's motion scripts from 1 on (motion script 0, which the party runs while an
    /// interaction holds it, ends at once).
    std::vector<std::vector<std::uint8_t>> motion_scripts;


    std::vector<std::uint8_t> scene_file(void) const;
    std::vector<std::uint8_t> map_file(void) const;
};

/// Event-script instructions the rooms use.
namespace script {
/// An actor's script slot: none, or event script n as `k_event_script | n`; the talk event's bit of
/// the events an actor has enabled.
inline constexpr std::uint16_t k_no_script = 0xFFFF;
inline constexpr std::uint16_t k_event_script = 0x8000;
inline constexpr std::uint16_t k_talk_event = 1u << 1;
/// Opcodes several scripts share: a jump table on a variable, ending the battle, a pair instruction
/// setting a variable (its operand types in the next byte: 0x11 two u16 operands) and the
/// miscellaneous command (its number in the operands).
inline constexpr std::uint8_t k_jump_on_variable = 0x0E;
inline constexpr std::uint8_t k_end_battle = 0x1F;
inline constexpr std::uint8_t k_set_variable = 0x40;
inline constexpr std::uint8_t k_u16_operands = 0x11;
inline constexpr std::uint8_t k_misc_command = 0x44;
/// Waiting frames and testing a variable against a range, then branching on the test (the branch's
/// displacement follows it).
inline constexpr std::uint8_t k_wait_frames = 0x0A;
inline constexpr std::uint8_t k_test_range = 0x08;
inline constexpr std::uint8_t k_branch_if_true = 0x04;
inline constexpr std::uint8_t k_branch_if_false = 0x05;
/// An operand's type byte: a variable's value (0), a byte (1) or a u16 (2) follows; and the range
/// test's form with two byte bounds after the variable.
inline constexpr std::uint8_t k_variable_operand = 0x00;
inline constexpr std::uint8_t k_byte_operand = 0x01;
inline constexpr std::uint8_t k_u16_operand = 0x02;
inline constexpr std::uint8_t k_two_byte_bounds = 0x05;
/// The variable holding the argument of the event a script runs for (a battle event's 0 started,
/// 1 won or lost, 2 unused, 3 stopped).
inline constexpr std::uint16_t k_event_argument = 0xD000;
/// Sets variable `reference` to `value` (set_variable with two u16 operands).
inline std::vector<std::uint8_t> set_u16_variable(std::uint16_t reference, std::uint16_t value) {
    return {k_set_variable,
            k_u16_operands,
            static_cast<std::uint8_t>(reference),
            static_cast<std::uint8_t>(reference >> 8),
            static_cast<std::uint8_t>(value),
            static_cast<std::uint8_t>(value >> 8)};
}
/// Returns from the script (ends it at depth 0).
std::vector<std::uint8_t> end(void);
/// Clears the trigger regions already entered and installs the scene's (resource 6) for the runtime.
std::vector<std::uint8_t> install_triggers(void);
/// Requests a change to `scene` at `spawn`, keeping the song and the sound bank, and ends.
std::vector<std::uint8_t> change_scene(int scene, int spawn);
/// Fades the screen in from black over `frames` frames.
std::vector<std::uint8_t> fade_in(int frames);
/// Opens the talk window for the script's owner, shows string `string` in it and waits until the
/// player has closed it.
std::vector<std::uint8_t> talk(int string);
}  // namespace script

/// A text in the game's encoding: plain ASCII; '\n' starts a new line.
std::string encode_text(const std::string& text);

/// The Japanese disc's glyphs past its one-byte ones: the two-byte Shift-JIS characters of the
/// rooms' Japanese texts in order of first use, glyph n having the code 0x120 + n (in a text the
/// bytes 0x18 + code / 256 and code % 256).
std::vector<std::uint16_t> japanese_glyphs(void);
inline constexpr int k_first_japanese_glyph = 0x120;
inline constexpr int k_japanese_glyph_end = 0x200;
/// A text in the Japanese disc's encoding: the UTF-8 text in Shift-JIS, a two-byte character as
/// its glyph's two-byte code, a one-byte character as it is; '\n' starts a new line. Empty when a
/// character has no Shift-JIS code or no glyph below `k_japanese_glyph_end`.
std::string encode_japanese_text(const std::string& utf8);

/// The two rooms as the demo disc holds them (`japanese`: the Japanese disc's texts).
Room first_room(void);
Room second_room(bool japanese);

/// The leader's look (its picture's colour `k_hero_colour`), and a party member's sprite package
/// (its picture and its sprite data) in it.
inline constexpr std::uint16_t k_hero_colour = 28 | 8 << 5 | 6 << 10;
RoomActor hero_look(void);
std::vector<std::uint8_t> party_package(const RoomActor& look);
/// The field form's animation that stands still without stepping (the battle opening plays it).
inline constexpr int k_field_form_still = 1;
/// The animation the game's action maps give a party member's weapon blow, and the package of a
/// party member's battle form: the look of `party_package` (with the outline blows test against),
/// a blow that swings a blade in front of it, whose contact quad hits what the blade reaches, and a
/// flinch that the hit reactions play.
inline constexpr int k_weapon_blow_animation = 31;
std::vector<std::uint8_t> battle_form_package(const RoomActor& look);

/// Writes the room's scene file and map file below `disc_root`; false when a file can't be written.
bool write_room(const std::filesystem::path& disc_root, const Room& room);

/// The FIELD, GNAME and WSEL program images as the disc holds them (id word first, uncompressed).
/// The home-land choice (WSEL) that follows the name entry has no pictures of its own here.
std::vector<std::uint8_t> field_image(bool japanese);
std::vector<std::uint8_t> gname_image(void);
std::vector<std::uint8_t> wsel_image(void);
/// The panels' frame picture (WAKU1.TIM).
std::vector<std::uint8_t> panel_frame_picture(void);
/// The text windows' palettes and textures (WINDOW.TIM).
std::vector<std::uint8_t> window_textures(void);
/// The party's portrait sheet and a party member's (empty) script page.
std::vector<std::uint8_t> portrait_sheet(void);
std::vector<std::uint8_t> party_script_page(void);
/// The field font: 12-row glyphs of the printable ASCII codes and their widths; on the Japanese
/// disc (`japanese`), whose glyphs are all as wide, no widths but the Japanese glyphs as well.
std::vector<std::uint8_t> field_font(bool japanese);

/// Writes the resident image's geometry tables (sine and cosine, and the vector normalisation
/// factors) into a resident executable file (`japanese` selects the Japanese disc's places); false
/// when the file is too short to hold them.
bool put_resident_geometry_tables(std::vector<std::uint8_t>& exe, bool japanese);

/// Writes the field's part of the demo disc below `disc_root`: the FIELD and GNAME images, the field
/// font and both rooms, and the geometry tables into the resident executable already on the disc.
/// `japanese` selects the Japanese disc's texts; the program images follow the
/// unit tables this tool is linked with. False when a file can't be written.
bool write_demo_field(const std::filesystem::path& disc_root, bool japanese);

}  // namespace demo_field
