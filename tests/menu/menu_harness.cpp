#include "menu/menu_harness.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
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

extern const SovUnit sov_unit_menu;

namespace menu_test {

namespace {

World s_world;

void put16(TestUnitImage& image, const char* global, std::uint32_t at, std::uint16_t v) { image.put16(global, at, v); }

// A content item: x, action index, type, y, action type, no neighbours.
void put_item(TestUnitImage& image, std::uint32_t at, int x, int action_index, int type, int y, int action_type) {
    put16(image, "g_menu_default_content_items", at,
          static_cast<std::uint16_t>(x | action_index << 9 | type << 12));
    image.put8("g_menu_default_content_items", at + 2, static_cast<std::uint8_t>(y));
    image.put8("g_menu_default_content_items", at + 3, static_cast<std::uint8_t>(action_type));
}

// Table t: three texts "t.0", "t.1", "t.2" behind their u16 offsets.
void put_text_tables(TestUnitImage& image) {
    constexpr int k_tables = 34;
    const char* block = "g_menu_state_data";
    image.put32(block, 0, k_tables);
    std::uint32_t at = 4 + 4 * k_tables;
    for (int t = 0; t < k_tables; ++t) {
        image.put32(block, 4 + 4 * t, at);
        std::uint32_t text = 6;
        for (int e = 0; e < 3; ++e) {
            const std::string s = std::to_string(t) + "." + std::to_string(e);
            put16(image, block, at + 2 * e, static_cast<std::uint16_t>(text));
            std::memcpy(image.at(block, at + text), s.c_str(), s.size() + 1);
            text += static_cast<std::uint32_t>(s.size() + 1);
        }
        at += (text + 3) & ~3u;
    }
}

void put_script(TestUnitImage& image, int script, const std::vector<std::uint16_t>& words) {
    for (std::size_t i = 0; i < words.size(); ++i)
        put16(image, "g_script_table", static_cast<std::uint32_t>(script * 48 + 2 * i), words[i]);
}

}  // namespace

std::string VramCall::text(void) const {
    char s[64];
    std::snprintf(s, sizeof s, "%d,%d %dx%d %08X", x, y, w, h, first_word);
    return s;
}

World& world(void) { return s_world; }

void note(const std::string& event) {
    s_world.events.push_back(event);
    if (s_world.trace_to_stderr) std::fprintf(stderr, "%s\n", event.c_str());
}

int count(const std::string& event) {
    int n = 0;
    for (const std::string& e : s_world.events) n += e == event ? 1 : 0;
    return n;
}

std::vector<int> sounds(void) {
    std::vector<int> ids;
    for (const std::string& e : s_world.events)
        if (e.rfind("sound ", 0) == 0) ids.push_back(std::atoi(e.c_str() + 6));
    return ids;
}

std::string frame_words(OT_TYPE* ot) { return test_ot_words(ot); }

std::vector<std::string> entry_packets(OT_TYPE* ot, int entry) {
    std::vector<std::string> out;
    const u_long stop = entry == 0 ? RUZE_OT_END : reinterpret_cast<u_long>(&ot[entry - 1]);
    char text[96];
    for (u_long p = ot[entry].tag; p != stop && p != RUZE_OT_END;) {
        auto* head = reinterpret_cast<P_TAG*>(p);
        const auto* slots = reinterpret_cast<const u_long*>(head + 0) + 2;
        if (head->len == 4 && (head->code & 0xFC) == 0x64) {
            const auto* s = reinterpret_cast<const SPRT*>(head);
            std::snprintf(text, sizeof text, "sprt %d,%d %dx%d uv %d,%d clut %04X rgb %02X%02X%02X%s", s->x0, s->y0, s->w,
                          s->h, s->u0, s->v0, s->clut, s->r0, s->g0, s->b0, (s->code & 2) != 0 ? " semi" : "");
        } else if (head->len == 1) {
            std::snprintf(text, sizeof text, "mode %08X", static_cast<unsigned>(slots[0]));
        } else if (head->len == 2 && (slots[0] >> 24) == 0xE2) {
            std::snprintf(text, sizeof text, "twin %08X", static_cast<unsigned>(slots[0]));
        } else if (head->len >= 6 && (slots[0] >> 24) == 0xE3) {
            const auto at = [](u_long w, int shift) { return static_cast<int>(w >> shift & 0x3FF); };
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

std::function<std::uint32_t(int)> pad_words(std::vector<std::uint32_t> words) {
    return [words = std::move(words)](int frame) -> std::uint32_t {
        return frame >= 0 && static_cast<std::size_t>(frame) < words.size() ? words[static_cast<std::size_t>(frame)] : 0;
    };
}

void reset_saved_game(void) {
    std::memset(g_saved_game.bytes, 0, sizeof g_saved_game.bytes);
    g_saved_game_ctx = &g_saved_game.layout;
    std::memcpy(g_saved_game.layout.characters[0].name, "HERO", 5);
    for (FieldPlayerRecord& r : g_field_player_records) r = FieldPlayerRecord{};
    g_field_player_records[0].head = 1;
}

void join_second_member(std::uint8_t character_kind, bool pad_controlled, const char* name) {
    g_field_player_records[1].head = 1;
    g_field_player_records[1].character_kind = character_kind;
    FieldCharacterRecord& second = g_saved_game.layout.characters[1];
    std::snprintf(reinterpret_cast<char*>(second.name), sizeof second.name, "%s", name);
    second.info.kind.pad_controlled = pad_controlled ? 1 : 0;
}

void join_third_member(bool golem) {
    g_field_player_records[2].head = 1;
    FieldCharacterRecord& third = g_saved_game.layout.characters[2];
    std::memcpy(third.name, "THIRD", 6);
    third.info.kind.type = golem ? 4 : 2;
}

void put_item(int index, int category, const char* name) {
    FieldItemRecord& item = g_saved_game.layout.items[index];
    std::snprintf(reinterpret_cast<char*>(item.name), sizeof item.name, "%s", name);
    item.info.category = static_cast<std::uint32_t>(category) & 3u;
}

TestUnitImage menu_image(const MenuImageSpec& spec) {
    TestUnitImage image(sov_unit_menu);
    std::memcpy(image.bytes.data(), &spec.id_word, 4);

    // The picture: header words, TIM head, first palette (colour i = i but colour 0), pixels,
    // second palette (0x100 + i) at the end.
    const char* tim = "g_menu_tim";
    image.put32(tim, 0, 1);
    image.put32(tim, 4, 12);
    image.put32(tim, 8, 33836 - 512);
    image.put32(tim, 12, 0x10);
    image.put32(tim, 16, 0x8);
    image.put32(tim, 20, spec.palette_block_bytes);
    put16(image, tim, 24, 0);
    put16(image, tim, 26, 498);
    put16(image, tim, 28, 256);
    put16(image, tim, 30, 1);
    put16(image, tim, 32, spec.background_colour);
    for (std::uint32_t i = 1; i < 256; ++i) put16(image, tim, 32 + 2 * i, static_cast<std::uint16_t>(i));
    if (20ull + spec.palette_block_bytes + 12 <= 33836) {
        const std::uint32_t pixels = 20 + spec.palette_block_bytes;
        image.put32(tim, pixels, 12u + 2u * spec.pixels_w * spec.pixels_h);
        put16(image, tim, pixels + 4, 320);
        put16(image, tim, pixels + 6, 0);
        put16(image, tim, pixels + 8, spec.pixels_w);
        put16(image, tim, pixels + 10, spec.pixels_h);
        for (std::uint32_t i = 0; i < std::uint32_t{spec.pixels_w} * spec.pixels_h && pixels + 12 + 2 * i + 2 <= 33836 - 512;
             ++i)
            put16(image, tim, pixels + 12 + 2 * i, static_cast<std::uint16_t>(0x1111 * (i + 1)));
    }
    for (std::uint32_t i = 1; i < 256; ++i) put16(image, tim, 33836 - 512 + 2 * i, static_cast<std::uint16_t>(0x100 + i));

    for (std::uint32_t n = 0; n < 44; ++n) image.put8("g_menu_nodes", 16 * n + 6, static_cast<std::uint8_t>(n));

    // Pages: status rows of node 0 (group 0), items of node 18 (group 1), the diary of node 29 (group 2).
    const std::uint32_t status = status_page_offset, items = 64, diary = 128;
    put_item(image, status + 0, 121, 7, 15, 120, 0);
    put_item(image, status + 8, 200, 0, 1, 130, 0);
    put_item(image, status + 16, 30, 0, 1, 130, 0);
    put_item(image, status + 24, 260, 0, 1, 186, 0);
    put_item(image, status + 32, 256, 0, 2, 22, 67);
    put_item(image, status + 40, 100, 0, 1, 150, 0);
    put_item(image, items + 0, 80, 7, 5, 40, 1);
    put_item(image, items + 8, 80, 0, 1, 60, 0);
    put_item(image, items + 16, 80, 0, 1, 80, 0);
    put_item(image, diary + 0, 64, 7, 15, 50, 0);
    put_item(image, diary + 8, 64, 0, 1, 70, 0);
    image.put32("g_menu_content_table", 0 * 4, image.address("g_menu_default_content_items", status));
    image.put32("g_menu_content_table", 18 * 4, image.address("g_menu_default_content_items", items));
    image.put32("g_menu_content_table", 29 * 4, image.address("g_menu_default_content_items", diary));
    image.put8("g_menu_content_item_counts", 0, status_page_items);
    image.put8("g_menu_content_item_counts", 1, 3);
    image.put8("g_menu_content_item_counts", 2, 2);

    put_text_tables(image);

    put_script(image, 1, {pad::down, 0xFFFF});
    put_script(image, 2, std::vector<std::uint16_t>(24, pad::down));
    put_script(image, 3, {pad::confirm, 0xFFFF});
    put_script(image, 10, {pad::down, pad::down, 0xFFFF});
    for (int s : {4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16}) put_script(image, s, {0xFFFF});
    return image;
}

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

void MenuScreenTest::load_menu(TestUnitImage* image) {
    TestUnitImage& use = image != nullptr ? *image : image_;
    sov_unit_load(&sov_unit_menu, use.bytes.data(), use.bytes.data());
    // The content groups are not part of the image's globals: filled natively.
    std::memset(g_menu_content_group_ids, 0, sizeof g_menu_content_group_ids);
    g_menu_content_group_ids[18] = 1;
    g_menu_content_group_ids[29] = 2;
}

std::int32_t MenuScreenTest::run_menu(void) { return menu_run(buffers_); }

std::vector<int> MenuScreenTest::list_visible_nodes(void) {
    std::vector<int> visible;
    const auto top_level = [](int n) { return g_menu_nodes[n].active && g_menu_nodes[n].parent_idx == 255; };
    if (world().hooks.columns) {
        int open = -1;
        for (const int n : {0, 3, 6, 9, 12, 15, 19, 22, 25, 18, 29, 30}) {
            if (!top_level(n)) continue;
            visible.push_back(n);
            if (open >= 0 || !g_menu_nodes[n].expanded) continue;
            open = n;
            for (const std::uint8_t c : g_menu_nodes[n].children)
                if (c != 255) visible.push_back(c);
        }
        visible.push_back(32);
    } else {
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
    s_world.events.clear();
}

void MenuScreenTest::press_in_tree(std::uint32_t word) {
    list_visible_nodes();
    g_pad_input = word;
    menu_handle_node_input();
}

}  // namespace menu_test
