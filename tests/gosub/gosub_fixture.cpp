#include "gosub/gosub_fixture.h"

#include <cstring>

#include "common/script_shared_globals.h"
#include "libgpu.h"
#include "overlays/field/records/field_combination_rules.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/gosub/gosub_globals.h"

namespace gosub_test {

FieldRenderHalf GosubTest::render_;

Recipes& recipes(void) {
    static Recipes r;
    return r;
}

std::string archive_text(int t, int n) { return std::to_string(t) + "." + std::to_string(n); }

namespace {

constexpr int k_tables = 12;
constexpr int k_strings = 80;

// u32 count, u32 offsets, then per table u16 offsets and the strings.
void put_archive(TestUnitImage& image) {
    // Table offsets count from the archive's start, string offsets from their table's start. Table
    // 0 begins at 4 + 48 = 52 and its first string at 160 within it; its strings take 390 bytes,
    // so table 1 begins at 52 + 550 = 602.
    std::uint32_t at = 4 + 4 * k_tables;
    image.put32("g_gosub_text_archive", 0, k_tables);
    for (int t = 0; t < k_tables; ++t) {
        image.put32("g_gosub_text_archive", 4 + 4 * t, at);
        std::uint32_t text = 2 * k_strings;
        for (int n = 0; n < k_strings; ++n) {
            image.put16("g_gosub_text_archive", at + 2 * n, static_cast<std::uint16_t>(text));
            const std::string s = archive_text(t, n);
            // Runs one past the last character to write the closing zero.
            for (std::size_t i = 0; i <= s.size(); ++i)
                image.put8("g_gosub_text_archive", at + text + static_cast<std::uint32_t>(i),
                           i < s.size() ? static_cast<std::uint8_t>(s[i]) : 0);
            text += static_cast<std::uint32_t>(s.size() + 1);
        }
        at += text;
    }
}

}  // namespace

void GosubTest::SetUp() {
    MenuScreenTest::SetUp();
    recipes() = Recipes{};
    load_gosub();
}

void GosubTest::load_gosub(std::uint32_t id_word) {
    // Starting from a new image drops whatever an earlier test changed in it; the id word and
    // archive go in before the load.
    gosub_ = TestUnitImage(sov_unit_gosub);
    std::memcpy(gosub_.bytes.data(), &id_word, 4);
    put_archive(gosub_);
    sov_unit_load(&sov_unit_gosub, gosub_.bytes.data(), gosub_.bytes.data());
}

void GosubTest::open(std::vector<std::int32_t> ids) {
    ids.push_back(254);
    gosub_open_screen_sequence(nullptr, ids.data());
    settle();
}

std::int32_t GosubTest::frame(std::uint32_t pad) {
    ClearOTagR(render_.ordering_table, field_ordering_table_entries);
    render_.primitive_cursor = render_.primitive_arena;
    g_pad_input = pad;
    return gosub_update_frame(&render_);
}

void GosubTest::settle(void) {
    // Runs no frame when all is already still, and gives up after 20. The frames' return values
    // are dropped, so callers check for the end with a frame of their own.
    for (int i = 0; i < 20 && (gosub_are_elements_idle() == 0 || g_gosub_scroll_frames_remaining != 0); ++i) frame();
}

std::vector<const P_TAG*> GosubTest::packets(void) {
    std::vector<const P_TAG*> out;
    // Entry 0 comes last in the table ClearOTagR links, so following it meets just its own packets
    // before the end mark. The pointers lead into the arena, which the next frame overwrites.
    for (u_long p = render_.ordering_table[0].tag; p != RUZE_OT_END;) {
        const auto* head = reinterpret_cast<const P_TAG*>(p);
        out.push_back(head);
        p = head->addr;
    }
    return out;
}

std::vector<std::string> GosubTest::texts(void) {
    std::vector<std::string> out;
    for (const std::string& e : menu_test::world().events)
        if (e.rfind("text ", 0) == 0) out.push_back(e);
    return out;
}

void GosubTest::clear_events(void) { menu_test::world().events.clear(); }

void GosubTest::hold(int item_id, int count) { g_saved_game_ctx->item_counts[item_id] = static_cast<std::uint8_t>(count); }

void GosubTest::put_equipment(int index, int category, const char* name) { menu_test::put_item(index, category, name); }

}  // namespace gosub_test

// The field's block recipes, faked: the pair's entry of the table, else no block.
std::int32_t golem_find_logic_block_recipe(std::int32_t* record_indices, std::int32_t* level, std::int32_t* shape) {
    const auto& blocks = gosub_test::recipes().blocks;
    auto it = blocks.find({record_indices[0], record_indices[1]});
    // The order of picking does not matter: records 2 and 1 also find a recipe stored as {1, 2}.
    if (it == blocks.end()) it = blocks.find({record_indices[1], record_indices[0]});
    // Level and shape are left untouched when no recipe matches.
    if (it == blocks.end()) return 0;
    *level = it->second[1];
    *shape = it->second[2];
    return it->second[0];
}
