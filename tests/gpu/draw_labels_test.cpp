// Draw labels (appending, finding across the two frames, the coverage check and its report) and
// the field's sprite and tile hooks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/boundary.h"
#include "gpu/draw_hooks.h"
#include "gpu/draw_labels.h"

namespace {

// Draw labels tie ranges of packet memory to what was drawn there, and the tests look them up
// again by address. Labels live for the current frame and the one before, with numbered labels and
// named screen parts in separate lists. The check walks a chain of packets and counts those whose
// address has no label, and the report prints the sums per screen. Lists, sums and the environment
// switch are shared by the whole process, so the fixture resets them around each test. The last
// test covers the hooks that link field sprites and tiles into a chain.
class DrawLabelsTest : public ::testing::Test {
protected:
    void SetUp() override { sov_native_draw_labels_reset(); }
    void TearDown() override {
        sov_native_draw_labels_reset();
        // The environment outlives the test, so a switch left on would reach later ones.
        unsetenv("SOV_DRAW_LABEL_CHECK");
    }
    const char* At(int offset) const { return memory_.data() + offset; }
    // One block gives addresses in a known order. The labels only compare them, so the content
    // doesn't matter.
    std::vector<char> memory_ = std::vector<char>(1 << 16);
};

TEST_F(DrawLabelsTest, FindsRangesInOrderOutOfOrderAndFromTheFrameBefore) {
    sov_native_draw_label(1, 10, 0, At(0), At(100));
    sov_native_draw_label(1, 11, 0, At(100), At(200));
    sov_native_draw_label(2, 12, 3, At(300), At(300));  // empty: ignored
    sov_native_draw_label_part("window", 7, At(1000), At(1100));
    ASSERT_NE(sov_native_draw_label_find(At(0)), nullptr);
    EXPECT_EQ(sov_native_draw_label_find(At(0))->id, 10);
    EXPECT_EQ(sov_native_draw_label_find(At(99))->id, 10);
    EXPECT_EQ(sov_native_draw_label_find(At(100))->id, 11);
    EXPECT_EQ(sov_native_draw_label_find(At(200)), nullptr) << "the end is not part of the range";
    EXPECT_EQ(sov_native_draw_label_find(At(300)), nullptr);
    // A named part is found by the same lookup as the numbered labels, although it is kept in a
    // list of its own.
    const SovDrawLabel* part = sov_native_draw_label_find(At(1050));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->kind, SOV_DRAW_LABEL_SCREEN_PART);
    EXPECT_STREQ(part->name, "window");

    // Next frame: the old labels stay readable; new ones are searched first.
    sov_native_draw_labels_next_frame();
    sov_native_draw_label(3, 20, 0, At(5000), At(5100));
    sov_native_draw_label(3, 21, 0, At(2000), At(2100));  // out of order: linear search
    // Lies inside label 10's range of the frame before, so address 55 has two candidates and the
    // newer must win.
    sov_native_draw_label(3, 22, 0, At(50), At(60));
    EXPECT_EQ(sov_native_draw_label_find(At(5050))->id, 20);
    EXPECT_EQ(sov_native_draw_label_find(At(2000))->id, 21);
    EXPECT_EQ(sov_native_draw_label_find(At(55))->id, 22) << "current frame before the previous one";
    EXPECT_EQ(sov_native_draw_label_find(At(150))->id, 11) << "previous frame";
    EXPECT_EQ(sov_native_draw_label_find(At(1099))->id, 7);

    // One more frame recycles the oldest.
    sov_native_draw_labels_next_frame();
    // Two frames are kept: the second advance empties the list that held label 11, while label 20
    // moves to the previous frame.
    EXPECT_EQ(sov_native_draw_label_find(At(150)), nullptr);
    EXPECT_EQ(sov_native_draw_label_find(At(5050))->id, 20);
    // Clearing has to reach the previous frame too, since that is where label 20 is now.
    sov_native_draw_labels_clear();
    EXPECT_EQ(sov_native_draw_label_find(At(5050)), nullptr);
}

TEST_F(DrawLabelsTest, ManyOrderedRangesAreFoundAndAFullListDropsTheRest) {
    testing::internal::CaptureStderr();
    // Each label covers 6 of 8 bytes, which leaves a gap of 2 to test. With 4096 per list they end
    // below 32,848, well clear of the named parts at 60,000.
    for (int i = 0; i < SOV_DRAW_LABELS_PER_LIST + 10; ++i) sov_native_draw_label(1, i, 0, At(i * 8), At(i * 8 + 6));
    for (int i = 0; i < 10; ++i) sov_native_draw_label_part("p", i, At(60000 + i), At(60001 + i));
    const std::string said = testing::internal::GetCapturedStderr();
    // Ten labels are refused but the message appears once.
    EXPECT_EQ(said, "[sov-native] graphics labels: more than 4096 in a frame; the rest go unlabelled\n");
    for (int i = 0; i < SOV_DRAW_LABELS_PER_LIST; i += 97) {
        ASSERT_NE(sov_native_draw_label_find(At(i * 8 + 5)), nullptr) << i;
        EXPECT_EQ(sov_native_draw_label_find(At(i * 8 + 5))->id, i);
        EXPECT_EQ(sov_native_draw_label_find(At(i * 8 + 6)), nullptr) << "gap after " << i;
    }
    // Byte 32,769 lies in the first label past the limit, 32,768 to 32,774.
    EXPECT_EQ(sov_native_draw_label_find(At(SOV_DRAW_LABELS_PER_LIST * 8 + 1)), nullptr) << "dropped";
    EXPECT_EQ(sov_native_draw_label_find(At(60005))->id, 5) << "the other list still has room";
}

// Packets as the native ordering table holds them: next pointer, word count, then the words.
struct Packet {
    std::uint64_t next;
    std::uint64_t len;
    std::uint32_t words[2];
};

// The links are addresses inside the vector, so it must not grow once it is chained. 0xFFFFFF
// marks the end of the chain.
void Chain(std::vector<Packet>& p) {
    for (std::size_t i = 0; i + 1 < p.size(); ++i) p[i].next = reinterpret_cast<std::uint64_t>(&p[i + 1]);
    p.back().next = 0xFFFFFF;
}

OT_TYPE* Head(std::vector<Packet>& p) { return reinterpret_cast<OT_TYPE*>(p.data()); }

TEST_F(DrawLabelsTest, CheckCountsPacketsWithWordsOnlyWhenSwitchedOn) {
    // Entries 0, 2 and 4 keep a length of 0: they are mere links and must not be counted as
    // packets.
    std::vector<Packet> table(6);
    table[1].len = 2;
    // The top byte of the first word is the command that the report prints.
    table[1].words[0] = 0x64808080;
    table[3].len = 0x0102;  // the count is the low byte
    table[3].words[0] = 0x2C000000;
    table[5].len = 1;
    table[5].words[0] = 0xE1000000;
    Chain(table);
    sov_native_draw_label(1, 1, 0, &table[1], &table[2]);

    // The value "0" counts as off, so this check must leave nothing to report.
    setenv("SOV_DRAW_LABEL_CHECK", "0", 1);
    sov_native_draw_labels_check("field", Head(table));
    testing::internal::CaptureStdout();
    sov_native_draw_labels_report();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    sov_native_draw_labels_reset();
    // The reset dropped the label as well, so it is added again.
    sov_native_draw_label(1, 1, 0, &table[1], &table[2]);
    setenv("SOV_DRAW_LABEL_CHECK", "1", 1);
    sov_native_draw_labels_check("field", Head(table));
    // Passes over the same screen add up: 3 packets twice are 6. Entries 3 and 5 have no label,
    // which makes 4, and entry 3 comes first with command 2C.
    sov_native_draw_labels_check("field", Head(table));
    // Starting at entry 4, the walk passes an empty link and meets just the packet in entry 5.
    sov_native_draw_labels_check("menu", reinterpret_cast<OT_TYPE*>(&table[4]));
    testing::internal::CaptureStdout();
    sov_native_draw_labels_report();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "[sov-native] graphics labels: field 6 packets, 4 without a label (the first was command 2C)\n"
              "[sov-native] graphics labels: menu 1 packets, 1 without a label (the first was command E1)\n");
}

TEST_F(DrawLabelsTest, CheckKeepsSixteenScreens) {
    setenv("SOV_DRAW_LABEL_CHECK", "yes", 1);
    std::vector<Packet> table(1);
    table[0].len = 1;
    Chain(table);
    // The range ends one past the packet, so it is fully covered and the report shows 0 without a
    // label.
    sov_native_draw_label(1, 1, 0, &table[0], &table[0] + 1);
    // Each name lives only for its call, so the check has to keep a copy for the report. The
    // seventeenth screen, number 16, finds no room.
    for (int i = 0; i < 17; ++i) sov_native_draw_labels_check(("screen " + std::to_string(i)).c_str(), Head(table));
    testing::internal::CaptureStdout();
    sov_native_draw_labels_report();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("screen 15 1 packets, 0 without a label\n"), std::string::npos);
    EXPECT_EQ(out.find("screen 16"), std::string::npos);
}

// The observer is a plain function without a context argument, so it stores its events in a
// global.
std::vector<std::vector<std::int32_t>> g_events;
void Observe(std::int32_t boundary, std::int32_t what, std::int32_t a, std::int32_t b) {
    g_events.push_back({boundary, what, a, b});
}

TEST(DrawHooksTest, FieldSpritesAndTilesAreLinkedAtTheHeadWithTheirEvents) {
    g_events.clear();
    sov_native_boundary_set_observer(Observe);
    OT_TYPE entry{0xFFFFFF, 0};
    OT_TYPE sprite{}, a{}, b{};
    sov_draw_field_sprite(&entry, &sprite, 77, 3, -2, 9, 5);
    EXPECT_EQ(entry.tag, reinterpret_cast<u_long>(&sprite));
    // The sprite takes over the entry's old link, here the end mark, so the chain stays whole.
    EXPECT_EQ(sprite.tag, 0xFFFFFFu);
    // The caller links the tiles to each other first; the hook then joins only the first and last
    // to the chain.
    a.tag = reinterpret_cast<u_long>(&b);
    sov_draw_field_tiles(&entry, &a, &b, 1, 12);
    EXPECT_EQ(entry.tag, reinterpret_cast<u_long>(&a));
    // The chain now runs entry, a, b, sprite: what is linked later comes first.
    EXPECT_EQ(b.tag, reinterpret_cast<u_long>(&sprite));
    // Taken out before the comparison, so later tests don't write into g_events.
    sov_native_boundary_set_observer(nullptr);
    // The sprite event packs two arguments into one word: 5 in the upper half and -2 as 0xFFFE in
    // the lower, giving 0x0005FFFE.
    const std::vector<std::vector<std::int32_t>> want = {
        {SOV_BOUNDARY_GRAPHICS, 10, 77, static_cast<std::int32_t>(0x0005FFFEu)},
        {SOV_BOUNDARY_GRAPHICS, 11, 12, 0},
    };
    EXPECT_EQ(g_events, want);
    // Without the remastered edition nothing is taken over.
    std::uint32_t code[4] = {};
    // A 0 or a null pointer tells the caller to go on with its own drawing.
    EXPECT_EQ(sov_draw_fade(code, 64, 0, 0, 320, 240), 0);
    EXPECT_EQ(sov_draw_menu_prompt(1), nullptr);
}

}  // namespace
