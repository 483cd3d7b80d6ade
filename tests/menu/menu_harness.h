#pragma once
// The screen test harness of the ring menu and the workshop screens: fakes of the field, pad,
// graphics, HD-hook and disc services that record what a screen does, a synthetic saved game and
// the hand-filled MENU image of menu/menu_image.h. Link it with sov_menu_screen_test() (tests/menu/CMakeLists.txt).
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "main/render_buffers.h"
#include "menu/menu_image.h"
#include "support/unit_image.h"

namespace menu_test {

/// How the remastered edition's hooks answer: off (no edition), or on and refusing every
/// drawing they are offered, with the HD column layout of the ring menu on or off.
struct HdHooks {
    bool columns = false;  ///< `sov_draw_menu_columns`
    bool menu_hd = false;  ///< `sov_draw_menu_hd` and `sov_draw_text_hd`
    /// Texts `sov_draw_text` draws, by their width (left edge by the alignment); it refuses others.
    std::map<std::string, int> text_widths;
    /// What `sov_draw_menu_prompt` answers for prompts 0-3; empty is none.
    std::string prompts[4];
};

/// One VRAM upload or fill.
struct VramCall {
    int x, y, w, h;
    std::uint32_t first_word;  ///< uploads: the first two pixels; fills: the colour as r | g << 8 | b << 16
    std::string text(void) const;
};

/// What the fakes saw and what they answer.
struct World {
    HdHooks hooks;
    /// Every service call of interest, in order ("sound 125", "show 1", "hd menu begin", ...).
    std::vector<std::string> events;
    std::vector<VramCall> uploads;
    std::vector<VramCall> fills;
    std::vector<std::string> frames;  ///< each drawn ordering table's packets, one line of words a packet
    std::vector<std::string> labels;  ///< packet labels with their byte counts ("MENU grid 0")
    /// The field's pad words of each frame (the repeat layer's output), counted from 0, for the
    /// first and the second pad.
    std::function<std::uint32_t(int frame)> pad;
    std::function<std::uint32_t(int frame)> pad2;
    int input_frames = 0;  ///< calls of field_update_input_repeat
    int vblank_waits = 0;  ///< vertical-blank waits of every mode
    int time_frames = 0;  ///< what `sov_time_frames` answers
    int frame_limit = 2000;  ///< a screen still running after this many frames fails the test
    /// Disc resources of the in-memory disc queue, by number; reads arrive 2,048 bytes per step.
    std::map<std::int32_t, std::vector<std::uint8_t>> files;
    struct Read {
        std::vector<std::uint8_t> bytes;
        std::uint8_t* destination;
        std::size_t done;
    };
    std::deque<Read> queue;
    bool trace_to_stderr = false;  ///< also print each event (death tests read stderr)
    /// Whether events, drawn tables, labels, uploads and fills are kept; a fuzz run reads none of
    /// them and skips their formatting.
    bool record = true;
};
World& world(void);
/// A fuzz input's fresh world, which records nothing unless SOV_FUZZ_VERBOSE is set.
World& fuzz_world(void);
/// Frees what the world holds at the end of a fuzz input: libFuzzer runs an input again and scans
/// the heap for leaks when the input kept more blocks than it freed.
void end_fuzz_world(void);
void note(const std::string& event);
/// Number of events equal to `event`.
int count(const std::string& event);
/// The sound ids played, in order.
std::vector<int> sounds(void);
/// The words of every packet linked from `ot` on, one line per packet.
std::string frame_words(OT_TYPE* ot);

/// The packets linked into entry `entry` of a reversed 16-entry table, in drawing order: "sprt x,y
/// wxh uv u,v clut C rgb RRGGBB[ semi]", "mode WORD", "twin WORD", "env x0,y0 x1,y1 ofs x,y" or
/// "packet len N".
std::vector<std::string> entry_packets(OT_TYPE* ot, int entry);


/// A pad script: `words[i]` on frame i, then nothing.
std::function<std::uint32_t(int)> pad_words(std::vector<std::uint32_t> words);

// The synthetic saved game (the live saved game, bound as `g_saved_game_ctx`) and the field's party.
/// Clears the saved game and the party and names the hero.
void reset_saved_game(void);
/// The party's second member: `kind` 0 the second player, else a companion.
void join_second_member(std::uint8_t character_kind, bool pad_controlled, const char* name);
/// The party's third member: a pet, or a golem (saved character type 4).
void join_third_member(bool golem);
/// A held item of `category` (0 weapon, 1 armour, 2 instrument, 3 other) in record `index`.
void put_item(int index, int category, const char* name);


/// Runs screens on the fixture image with a fresh world and saved game.
class MenuScreenTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    /// Loads `image` (a fresh fixture unless given) as the streamed secondary overlay.
    void load_menu(TestUnitImage* image = nullptr);
    /// Runs the menu from its entry on the two buffers; the screen id.
    std::int32_t run_menu(void);
    /// The visible nodes in drawing order, as the tree drawing lists them each frame; also stored
    /// as the menu's visible list.
    std::vector<int> list_visible_nodes(void);
    /// One tree-cursor frame: the visible list, then the node input on `word`.
    void press_in_tree(std::uint32_t word);
    /// The menu's texts bound, every window slot free and no event seen yet.
    static void reset_windows(void);

    TestUnitImage image_{menu_image()};
    static RenderContext buffers_[2];
};

}  // namespace menu_test
