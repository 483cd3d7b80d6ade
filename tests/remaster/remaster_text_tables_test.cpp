// The text tables rebuilt with the edition's strings: which member replaces which string, the
// strings that keep the game's wording, archives, and the cached copy.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "remaster/revised_text_fixtures.h"
#include "remaster/remaster_text.h"
#include "remaster/remaster_text_strings.h"
#include "remaster/scene_strings_fixtures.h"

namespace {

using remaster_test::Bytes;
using remaster_test::game_string;
using remaster_test::strings_section;
using Members = remaster_test::TextMembers;

// An archive: a u32 count and offsets, then the tables, each at a multiple of 4.
Bytes archive(const std::vector<Bytes>& tables) {
    // The header is the count and one offset for each table, so 34 tables put the first one at 4 +
    // 4 * 34 = 140. Offsets count from the start of the archive.
    Bytes out(4 + 4 * tables.size());
    remaster_test::set_u32(out, 0, std::uint32_t(tables.size()));
    for (std::size_t k = 0; k < tables.size(); ++k) {
        while (out.size() % 4) out.push_back(0);
        remaster_test::set_u32(out, 4 + 4 * k, std::uint32_t(out.size()));
        out.insert(out.end(), tables[k].begin(), tables[k].end());
    }
    return out;
}

// The strings of the table at `table`, each by the encoding walk.
std::vector<Bytes> table_strings(const void* table) {
    const auto* t = static_cast<const std::uint8_t*>(table);
    std::vector<Bytes> strings;
    // As in a scene file, the first offset divided by 2 is the number of strings.
    for (int i = 0; i < (t[0] | t[1] << 8) / 2; ++i) {
        const std::uint8_t* s = t + (t[2 * i] | t[2 * i + 1] << 8);
        // A bare pointer carries no size, so the walk is bounded by 4,096 bytes instead of the
        // table's end; the strings tested here have to finish before that.
        strings.emplace_back(s, s + remaster_text_ps1_length(s, s + 4096));
    }
    return strings;
}

// Gives a pointer into the archive itself, not a copy. The four offset bytes go through a small
// buffer because u32_at reads from Bytes.
const void* archive_table(const void* archive, int k) {
    const auto* a = static_cast<const std::uint8_t*>(archive);
    return a + remaster_test::u32_at(Bytes(a + 4 + 4 * k, a + 8 + 4 * k), 0);
}

std::vector<Bytes> strings_of(const std::vector<std::string>& texts) {
    std::vector<Bytes> strings;
    for (const std::string& s : texts) strings.push_back(game_string(s));
    return strings;
}

// English is chosen before each test; the containers come from the inherited edition(), which
// takes the language, so one test can supply two of them.
class RemasterTextTables : public remaster_test::RevisedTextTest {
protected:
    void SetUp() override {
        RevisedTextTest::SetUp();
        sov_native_remaster_set_text(SOV_REMASTER_TEXT_ENGLISH);
    }

};

TEST_F(RemasterTextTables, MembersReplaceStringsInTheirNumbersOrder) {
    // The members are sorted by the number in their key, with 0c to 0e after 09 as in hexadecimal,
    // and then matched by position: 01, 05 and 09 go to strings 0, 1 and 2. "zz" and ":" have no
    // number and take no place.
    edition(SOV_REMASTER_TEXT_ENGLISH, {{"field",
                                         {{"field_09:", "Nine"},
                                          {"zz", "no number"},
                                          {"x01", "One"},
                                          {":", "only a colon"},
                                          {"05", "Five"},
                                          {"0c", "▼Twelve"},
                                          {"0d", "Thirteen"},
                                          {"0e", "{unconvertible}"}}}});
    const Bytes game = strings_section(strings_of({"A", "B", "C", "D", "", "F", "G"}));
    testing::internal::CaptureStderr();
    const void* table = sov_native_text_field_ui(game.data());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[sov-native] The Remaster's EN_US text for FIELD's own words, 3 of 7 strings.\n");
    ASSERT_NE(table, game.data());
    // "D" stays because its member starts with ▼, the empty string stays empty although "Thirteen"
    // falls to it, "F" has a text that can't be converted, and "G" has no member left. That leaves
    // 3 of 7 replaced.
    EXPECT_EQ(table_strings(table), strings_of({"One", "Five", "Nine", "D", "", "F", "G"}));
}

TEST_F(RemasterTextTables, ArchivesCopyTablesWithoutASetAndFillTwoEmptyMenuStrings) {
    std::vector<std::string> help(110), captions(91);
    Members help_members, caption_members;
    for (std::size_t k = 0; k < help.size(); ++k) {
        // Strings 5 and 109 are empty in the game and both have a member, which shows that just
        // one of them may be filled.
        help[k] = k == 5 || k == 109 ? "" : "h" + std::to_string(k);
        help_members.emplace_back(std::to_string(k), "H" + std::to_string(k));
    }
    for (std::size_t k = 0; k < captions.size(); ++k) {
        captions[k] = k == 90 ? "" : "c" + std::to_string(k);
        caption_members.emplace_back(std::to_string(k), "C" + std::to_string(k));
    }
    edition(SOV_REMASTER_TEXT_ENGLISH, {{"menuhelp", help_members}, {"menucapt", caption_members}});
    // A table's place in the archive decides its set: table 0 takes "menuhelp" and table 1
    // "menucapt".
    std::vector<Bytes> tables = {strings_section(strings_of(help)), strings_section(strings_of(captions)),
                                 strings_section(strings_of({"kept", "as", "is"}))};
    for (int k = 3; k < 34; ++k) tables.push_back(strings_section(strings_of({"w" + std::to_string(k)})));
    const Bytes game = archive(tables);

    testing::internal::CaptureStderr();
    const void* menu = sov_native_text_menu(game.data());
    // Looked at: tables 0, 1, the 27 named ones of 3 to 32 and the last; 19 to 21 are copied.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[sov-native] The Remaster's EN_US text for the menus, 200 of 229 strings.\n");
    ASSERT_NE(menu, game.data());
    EXPECT_EQ(remaster_test::u32_at(Bytes((const std::uint8_t*)menu, (const std::uint8_t*)menu + 4), 0), 34u);
    for (int k = 0; k < 34; ++k) {
        // Measured from the start of the rebuilt archive, since the alignment is a rule for the
        // offsets and not for the address of the copy.
        const auto at = static_cast<const std::uint8_t*>(archive_table(menu, k)) - static_cast<const std::uint8_t*>(menu);
        EXPECT_EQ(at % 4, 0) << k;
    }
    const std::vector<Bytes> rebuilt_help = table_strings(archive_table(menu, 0));
    EXPECT_EQ(rebuilt_help[0], game_string("H0"));
    EXPECT_EQ(rebuilt_help[5], game_string(""));
    EXPECT_EQ(rebuilt_help[109], game_string("H109"));
    EXPECT_EQ(table_strings(archive_table(menu, 1))[90], game_string("C90"));
    // Table 2 isn't looked at, so it must be copied byte for byte even though it may now start
    // elsewhere.
    EXPECT_EQ(std::memcmp(archive_table(menu, 2), tables[2].data(), tables[2].size()), 0);
    EXPECT_EQ(table_strings(archive_table(menu, 33)), strings_of({"w33"}));
}

TEST_F(RemasterTextTables, MismatchedOrOverlongTablesGiveTheGamesOwn) {
    edition(SOV_REMASTER_TEXT_ENGLISH, {{"itemname", {{"0", "x"}}}});
    const Bytes three = archive({strings_section(strings_of({"a"})), strings_section(strings_of({"b"})),
                                 strings_section(strings_of({"c"}))});
    testing::internal::CaptureStderr();
    // The edition has an "itemname" set, yet an archive of three tables comes back as the same
    // pointer, and no line about replaced strings is printed.
    EXPECT_EQ(sov_native_text_shop(three.data()), three.data());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    // Forty strings of 2,000 bytes pass what a u16 offset reaches.
    Members long_words;
    // The last string would start at 80 + 39 * 2,000 = 78,080, beyond the 65,535 that an offset
    // can hold.
    for (int k = 0; k < 40; ++k) long_words.emplace_back(std::to_string(k), std::string(1999, 'x'));
    edition(SOV_REMASTER_TEXT_ENGLISH, {{"cardmes", long_words}});
    sov_remaster_text_reset();
    const Bytes game = strings_section(strings_of(std::vector<std::string>(40, "m")));
    EXPECT_EQ(sov_native_text_card(game.data()), game.data());
}

TEST_F(RemasterTextTables, OneCopyPerLanguageAndSource) {
    edition(SOV_REMASTER_TEXT_ENGLISH, {{"cardmes", {{"0", "Saved."}}}});
    edition(SOV_REMASTER_TEXT_GERMAN, {{"cardmes", {{"0", "Gespeichert."}}}});
    const Bytes game = strings_section(strings_of({"SAVED"}));
    // The same bytes at another address, to show that the copy is kept by the source's address and
    // not by its content.
    const Bytes other = game;
    const void* english = sov_native_text_card(game.data());
    // The capture starts after the first call, so an empty log shows that the second call reused
    // the copy instead of building it again.
    testing::internal::CaptureStderr();
    EXPECT_EQ(sov_native_text_card(game.data()), english);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(table_strings(english), strings_of({"Saved."}));

    sov_native_remaster_set_text(SOV_REMASTER_TEXT_GERMAN);
    EXPECT_EQ(table_strings(sov_native_text_card(game.data())), strings_of({"Gespeichert."}));
    const void* from_other = sov_native_text_card(other.data());
    EXPECT_NE(from_other, other.data());
    EXPECT_EQ(sov_native_text_card(other.data()), from_other);
    sov_native_remaster_set_text(0);
    // Turning the text off must give the game's own pointer again even though copies were made
    // before.
    EXPECT_EQ(sov_native_text_card(game.data()), game.data());
}

}  // namespace
