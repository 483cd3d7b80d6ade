/*
 * Holds the shared record that the fake services write and the menu tests read, and puts the menu
 * into a known state. One World object carries the answers and pad input a test prepares along
 * with the events noted while a screen runs. MenuScreenTest replaces that object, clears the saved
 * game and the pads, and then loads a menu image before a test body starts. Other helpers turn
 * ordering tables back into text and rebuild the visible-node list, so that node input can run
 * without a drawing pass.
 */
#include "menu/menu_harness.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <sstream>

#include "common/script_shared_globals.h"
#include "core/unit.h"
#include "support/ot_words.h"
#include "main/main_globals.h"
#include "main/controller/controller.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/menu/menu.h"
#include "overlays/menu/menu_globals.h"
#include "overlays/menu/menu_image_tables.h"

extern const SovUnit sov_unit_menu;

namespace menu_test {

namespace {

// Resets assign a new value to this one object, so a reference obtained from world() stays valid
// across them, while pointers into its vectors do not.
World s_world;

}  // namespace

std::string VramCall::text(void) const {
    char s[64];
    // A call of {320, 0, 4, 2, 0x22221111} reads "320,0 4x2 22221111"; the word is padded to eight
    // digits, so leading zeros stay visible.
    std::snprintf(s, sizeof s, "%d,%d %dx%d %08X", x, y, w, h, first_word);
    return s;
}

World& world(void) { return s_world; }

World& fuzz_world(void) {
    s_world = World{};
    s_world.record = std::getenv("SOV_FUZZ_VERBOSE") != nullptr;
    return s_world;
}

void end_fuzz_world(void) { s_world = World{}; }

// With recording off the function returns before the print as well, so trace_to_stderr has no
// effect then.
void note(const std::string& event) {
    if (!s_world.record) return;
    s_world.events.push_back(event);
    if (s_world.trace_to_stderr) std::fprintf(stderr, "%s\n", event.c_str());
}

// Compares whole strings: "sound 12" does not count "sound 125".
int count(const std::string& event) {
    int n = 0;
    for (const std::string& e : s_world.events) n += e == event ? 1 : 0;
    return n;
}

// Takes the number after the six characters of "sound ", so "sound 125" gives 125; events with
// another prefix are passed over.
std::vector<int> sounds(void) {
    std::vector<int> ids;
    for (const std::string& e : s_world.events)
        if (e.rfind("sound ", 0) == 0) ids.push_back(std::atoi(e.c_str() + 6));
    return ids;
}

std::string frame_words(OT_TYPE* ot) { return test_ot_words(ot); }

std::vector<std::string> entry_packets(OT_TYPE* ot, int entry) {
    std::vector<std::string> out;
    // A cleared reversed table links each entry to the one below it, and packets are linked in
    // between. The walk from an entry therefore ends at the address of entry - 1, or at the end
    // mark for entry 0, which has nothing below it.
    const u_long stop = entry == 0 ? RUZE_OT_END : reinterpret_cast<u_long>(&ot[entry - 1]);
    char text[96];
    for (u_long p = ot[entry].tag; p != stop && p != RUZE_OT_END;) {
        auto* head = reinterpret_cast<P_TAG*>(p);
        const auto* slots = reinterpret_cast<const u_long*>(head + 0) + 2;
        // The mask drops the two low option bits of the command, so codes 0x64 to 0x67 all count
        // as sprites; bit 1 is the semi-transparency flag, so 0x66 prints " semi".
        if (head->len == 4 && (head->code & 0xFC) == 0x64) {
            const auto* s = reinterpret_cast<const SPRT*>(head);
            std::snprintf(text, sizeof text, "sprt %d,%d %dx%d uv %d,%d clut %04X rgb %02X%02X%02X%s", s->x0, s->y0, s->w,
                          s->h, s->u0, s->v0, s->clut, s->r0, s->g0, s->b0, (s->code & 2) != 0 ? " semi" : "");
        } else if (head->len == 1) {
            std::snprintf(text, sizeof text, "mode %08X", static_cast<unsigned>(slots[0]));
        } else if (head->len == 2 && (slots[0] >> 24) == 0xE2) {
            std::snprintf(text, sizeof text, "twin %08X", static_cast<unsigned>(slots[0]));
        } else if (head->len >= 6 && (slots[0] >> 24) == 0xE3) {
            // Drawing-area corners pack x into bits 0-9 and y into bits 10-19: a low part of
            // 0x3C000 gives x 0 and y 240.
            const auto at = [](u_long w, int shift) { return static_cast<int>(w >> shift & 0x3FF); };
            // The drawing offset uses eleven bits per axis, not ten, and is printed unsigned, so a
            // stored -1 shows as 2047.
            const int ox = static_cast<int>(slots[2] & 0x7FF), oy = static_cast<int>(slots[2] >> 11 & 0x7FF);
            std::snprintf(text, sizeof text, "env %d,%d %d,%d ofs %d,%d", at(slots[0], 0), at(slots[0], 10),
                          at(slots[1], 0), at(slots[1], 10), ox, oy);
        } else {
            std::snprintf(text, sizeof text, "packet len %d", static_cast<int>(head->len));
        }
        out.push_back(text);
        p = head->addr;
    }
    return out;
}

// The returned function owns its word list, so it may outlive the caller's vector. A negative
// frame or one past the end gives 0, meaning no button.
std::function<std::uint32_t(int)> pad_words(std::vector<std::uint32_t> words) {
    return [words = std::move(words)](int frame) -> std::uint32_t {
        return frame >= 0 && static_cast<std::size_t>(frame) < words.size() ? words[static_cast<std::size_t>(frame)] : 0;
    };
}

void reset_saved_game(void) {
    std::memset(g_saved_game.bytes, 0, sizeof g_saved_game.bytes);
    // The context pointer is bound again on each reset, so a test that redirected it cannot affect
    // the next one.
    g_saved_game_ctx = &g_saved_game.layout;
    std::memcpy(g_saved_game.layout.characters[0].name, "HERO", 5);
    for (FieldPlayerRecord& r : g_field_player_records) r = FieldPlayerRecord{};
    // A head of 1 marks a party place as taken; the join functions below set the same field for
    // members two and three.
    g_field_player_records[0].head = 1;
}

void join_second_member(std::uint8_t character_kind, bool pad_controlled, const char* name) {
    g_field_player_records[1].head = 1;
    g_field_player_records[1].character_kind = character_kind;
    FieldCharacterRecord& second = g_saved_game.layout.characters[1];
    // A name longer than the field is cut and still ends in a zero byte.
    std::snprintf(reinterpret_cast<char*>(second.name), sizeof second.name, "%s", name);
    second.info.kind.pad_controlled = pad_controlled ? 1 : 0;
}

void join_third_member(bool golem) {
    g_field_player_records[2].head = 1;
    FieldCharacterRecord& third = g_saved_game.layout.characters[2];
    std::memcpy(third.name, "THIRD", 6);
    third.info.kind.type = golem ? 4 : 2;
}

// Writes just the name and the category. Other fields keep what the record held, so after
// reset_saved_game the item type is 0 until a test sets it.
void put_item(int index, int category, const char* name) {
    FieldItemRecord& item = g_saved_game.layout.items[index];
    std::snprintf(reinterpret_cast<char*>(item.name), sizeof item.name, "%s", name);
    // The category is cut to its two bits before the store: 5 would be kept as 1.
    item.info.category = static_cast<std::uint32_t>(category) & 3u;
}

// One pair serves the whole test class and SetUp does not clear it, so a test must not count on
// its contents.
RenderContext MenuScreenTest::buffers_[2];

void MenuScreenTest::SetUp() {
    s_world = World{};
    reset_saved_game();
    g_active_script = 0;
    g_script_repeat_count = 0;
    std::memset(sov_input_ports(), 0, 2 * sizeof(ControllerPortState));
    load_menu();
}

void MenuScreenTest::TearDown() { sov_unit_reset(); }

// Passes on the chosen image's own bytes without making a copy here, so a caller who supplies an
// image must keep it alive while the menu is loaded.
void MenuScreenTest::load_menu(TestUnitImage* image) {
    TestUnitImage& use = image != nullptr ? *image : image_;
    sov_unit_load(&sov_unit_menu, use.bytes.data(), use.bytes.data());
    // The content groups are no globals of the image: the menu reads them from it when it starts.
    menu_load_image_tables();
}

std::int32_t MenuScreenTest::run_menu(void) { return menu_run(buffers_); }

std::vector<int> MenuScreenTest::list_visible_nodes(void) {
    std::vector<int> visible;
    // A parent index of 255 means no parent; the same value marks an unused child place.
    const auto top_level = [](int n) { return g_menu_nodes[n].active && g_menu_nodes[n].parent_idx == 255; };
    if (world().hooks.columns) {
        int open = -1;
        // The column layout lists its top-level nodes in this fixed order rather than by number:
        // 18 comes after 25.
        for (const int n : {0, 3, 6, 9, 12, 15, 19, 22, 25, 18, 29, 30}) {
            if (!top_level(n)) continue;
            visible.push_back(n);
            // Just the first expanded node shows its children. If 0 and 3 are both expanded, the
            // children of 0 are listed and 3 appears alone.
            if (open >= 0 || !g_menu_nodes[n].expanded) continue;
            open = n;
            for (const std::uint8_t c : g_menu_nodes[n].children)
                if (c != 255) visible.push_back(c);
        }
        // Node 32 closes the column list whatever its own record says.
        visible.push_back(32);
    } else {
        // The plain tree is walked depth first, a node before its children, and a collapsed node
        // hides its whole branch. The std::function lets the lambda call itself.
        std::function<void(int)> draw = [&](int n) {
            visible.push_back(n);
            if (!g_menu_nodes[n].expanded) return;
            for (const std::uint8_t c : g_menu_nodes[n].children)
                if (c != 255) draw(c);
        };
        for (int n = 0; n < 44; ++n)
            if (top_level(n)) draw(n);
    }
    g_menu_nav_count = static_cast<std::int32_t>(visible.size());
    for (std::size_t i = 0; i < visible.size() && i < 32; ++i) g_menu_nav_nodes[i] = static_cast<std::uint32_t>(visible[i]);
    return visible;
}

void MenuScreenTest::reset_windows(void) {
    menu_state_init();
    menu_reset_slots();
    g_active_slot = -1;
    // Events are cleared last, so whatever the calls above noted does not show up in the test's
    // own list.
    s_world.events.clear();
}

void MenuScreenTest::press_in_tree(std::uint32_t word) {
    // The list must be rebuilt before the input, since an earlier press may have expanded or
    // collapsed a node.
    list_visible_nodes();
    g_pad_input = word;
    menu_handle_node_input();
}

}  // namespace menu_test
