// Edition names of items: fixed names by template, made names from the workshop's disc record in
// each language's word order, and the names the game spells as the English edition does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "cd/cd_disc.h"
#include "cd/cd_disc_root.h"
#include "remaster/disc_files.h"
#include "remaster/revised_text_fixtures.h"
#include "remaster/remaster_text.h"
#include "remaster/remaster_text_strings.h"
#include "remaster/scene_strings_fixtures.h"

namespace {

using remaster_test::Bytes;
using Members = remaster_test::TextMembers;

// The fixture's file provider looks files up by full path, so this key has to start with the disc
// root that SetUp sets, "/disc".
constexpr const char* kWorkshopPath = "/disc/ANA/MAPINFO/MHM_ALC0.IMG";

// Hashes the bytes without a terminator, which is how the template tables in these tests get their
// keys.
std::uint64_t hash_of(const std::string& s) {
    return remaster_text_name_hash(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

// The workshop file: section 4 holds a record that begins with 7 (passed over) and the names
// record with `types` (36) and `materials` (64) names; missing names are empty.
Bytes workshop(std::map<int, std::string> types, std::map<int, std::string> materials) {
    // Four header bytes begin the names record; the leading 8 tells it from the decoy, which
    // begins with 7. Offsets in the table below count from after this header, not from the
    // record's start.
    Bytes record = {8, 0, 0, 0};
    // 100 two-byte offsets, 36 types and then 64 materials, fill the first 200 bytes, so text
    // starts at 200.
    Bytes names(200);
    names.push_back(0);  // the empty name
    for (int i = 0; i < 100; ++i) {
        // Materials follow the types in one table, so material 0 is entry 36. With type 0 "Blade"
        // and material 0 "Iron ", the text "Blade" lands at 201 and "Iron " at 207, each with its
        // terminator.
        const auto& list = i < 36 ? types : materials;
        const auto it = list.find(i < 36 ? i : i - 36);
        std::size_t offset = 200;
        if (it != list.end()) {
            offset = names.size();
            names.insert(names.end(), it->second.begin(), it->second.end());
            names.push_back(0);
        }
        // Low byte first, then the high byte, because offsets pass 255 once a few names are
        // stored.
        names[2 * std::size_t(i)] = std::uint8_t(offset);
        names[2 * std::size_t(i) + 1] = std::uint8_t(offset >> 8);
    }
    record.insert(record.end(), names.begin(), names.end());
    // The decoy is as long as the header and offset table together, so the real record is found by
    // its first byte and not by being the first long enough.
    Bytes decoy(204, 0);
    decoy[0] = 7;
    Bytes section(8);
    // Two offsets from the section's start: the decoy sits right behind them at 8, the names
    // record at 8 + 204 = 212.
    remaster_test::set_u32(section, 0, 8);
    remaster_test::set_u32(section, 4, 8 + 204);
    section.insert(section.end(), decoy.begin(), decoy.end());
    section.insert(section.end(), record.begin(), record.end());
    Bytes file(40);
    // Every header word first points just past the header. Moving word 5 to the end of the data
    // makes words 4 and 5 enclose section 4, and leaves the sections before it empty.
    for (int i = 0; i < 10; ++i) remaster_test::set_u32(file, 4 * std::size_t(i), 40);
    remaster_test::set_u32(file, 20, 40 + std::uint32_t(section.size()));
    file.insert(file.end(), section.begin(), section.end());
    return file;
}

// Serves the workshop file from memory and registers item templates. The code under test is handed
// pointers to both members, so a test that refills templates_ must register it again: the storage
// and the count change.
class RemasterTextItems : public remaster_test::RevisedTextTest {
protected:
    void SetUp() override {
        RevisedTextTest::SetUp();
        sov_native_cd_set_disc_root("/disc");
        sov_disc_use_files_provider(&disc_.provider);
        sov_remaster_use_item_templates(templates_.data(), templates_.size());
    }
    void TearDown() override {
        // Both registrations are withdrawn before the members they point to are destroyed, in the
        // reverse order of SetUp.
        sov_remaster_use_item_templates(nullptr, 0);
        sov_disc_use_files_provider(nullptr);
        RevisedTextTest::TearDown();
    }

    // The edition name of `name` in `language`, as a string.
    static std::string item_name(int language, const std::string& name) {
        // The language stays set after the call, and several tests rely on that when they query
        // again directly.
        sov_native_remaster_set_text(language);
        return sov_native_text_item_name(name.c_str());
    }

    // `markup` in the current language's game encoding, without its terminator.
    static std::string converted(const char* markup) {
        unsigned char out[256];
        const int n = remaster_text_convert(markup, out, sizeof out);
        // The returned length counts the terminator, hence n - 1. A failed conversion gives a text
        // that no expected name equals, so it shows up as a mismatch.
        return n > 0 ? std::string(reinterpret_cast<char*>(out), std::size_t(n - 1)) : "(fails)";
    }

    remaster_test::DiscFiles disc_;
    std::vector<SovRemasterItemTemplate> templates_;
};

// Published 64-bit FNV-1a values. The empty string yields the offset basis, and "a" tells FNV-1a
// from FNV-1, which multiplies before it mixes in the byte.
TEST(RemasterTextItemHash, FnvVectors) {
    EXPECT_EQ(hash_of(""), 0xcbf29ce484222325ull);
    EXPECT_EQ(hash_of("a"), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(hash_of("foobar"), 0x85944171f73967e8ull);
}

TEST_F(RemasterTextItems, MadeItemsInEachLanguagesWordOrder) {
    // The material carries its own trailing space, so "Iron Blade" is exactly material 0 followed
    // by type 0. The editions say "Sword" for that type, which proves the result was rebuilt and
    // not copied.
    disc_.files[kWorkshopPath] = workshop({{0, "Blade"}}, {{0, "Iron "}});
    const std::pair<int, const char*> forms[] = {
        {SOV_REMASTER_TEXT_ENGLISH, "Iron Sword"}, {SOV_REMASTER_TEXT_GERMAN, "Iron-Sword"},
        {SOV_REMASTER_TEXT_FRENCH, "Sword d'Iron"}, {SOV_REMASTER_TEXT_SPANISH, "Sword Iron"},
        {SOV_REMASTER_TEXT_JAPANESE, "IronSword"}, {SOV_REMASTER_TEXT_KOREAN, "Iron Sword"},
        {SOV_REMASTER_TEXT_CHINESE_SIMPLIFIED, "IronSword"}, {SOV_REMASTER_TEXT_CHINESE_TRADITIONAL, "IronSword"},
    };
    // All editions are in place before the first lookup, so the second loop changes nothing but
    // the language.
    for (const auto& [language, form] : forms)
        edition(language, {{"name", {{"wpn_00:", "Sword"}, {"mtr_00:", "Iron"}}}});
    for (const auto& [language, form] : forms) EXPECT_EQ(item_name(language, "Iron Blade"), form) << language;
    // The loop ended on traditional Chinese, which puts the material first.
    EXPECT_EQ(sov_native_text_type_first(), 0);
    sov_native_remaster_set_text(SOV_REMASTER_TEXT_FRENCH);
    EXPECT_EQ(sov_native_text_type_first(), 1);
    sov_native_remaster_set_text(SOV_REMASTER_TEXT_SPANISH);
    EXPECT_EQ(sov_native_text_type_first(), 1);
    sov_native_remaster_set_text(0);
    EXPECT_EQ(sov_native_text_type_first(), 0);
    // With text setting 0 the game's own name comes back unchanged, and null stays null.
    EXPECT_STREQ(sov_native_text_item_name("Iron Blade"), "Iron Blade");
    EXPECT_EQ(sov_native_text_item_name(nullptr), nullptr);
}

TEST_F(RemasterTextItems, FrenchElisionAndFormsThatCantBeEntered) {
    disc_.files[kWorkshopPath] =
        workshop({{0, "T"}, {17, "Mail"}}, {{0, "M0"}, {1, "M1"}, {2, "M2"}, {3, "M3"}, {4, "M4"}, {5, "M5"}});
    // Type 17 takes its word from arm_01 while type 0 takes wpn_00. "Ambre" and "Étain" elide to
    // d', but the lower-case "ébène" keeps "de".
    edition(SOV_REMASTER_TEXT_FRENCH, {{"name",
                                        {{"wpn_00:", "Épée"},
                                         {"arm_01:", "Cotte"},
                                         {"mtr_00:", "Ambre"},
                                         {"mtr_01:", "Étain"},
                                         {"mtr_02:", "ébène"},
                                         {"mtr_03:", "Bronze"},
                                         {"mtr_04:", "Fer\nblanc"},
                                         {"mtr_05:", "Fer◎"}}}});
    const std::pair<const char*, const char*> cases[] = {
        {"M0T", "Épée d'Ambre"}, {"M1T", "Épée d'Étain"},  {"M2T", "Épée de ébène"},
        {"M3T", "Épée de Bronze"}, {"M3Mail", "Cotte de Bronze"},
    };
    for (const auto& [disc, form] : cases) EXPECT_EQ(item_name(SOV_REMASTER_TEXT_FRENCH, disc), converted(form)) << disc;
    // A line break in M4's word and a sign in M5's can't be entered in a name, so the whole item
    // keeps its disc name instead of a partly translated one.
    EXPECT_EQ(item_name(SOV_REMASTER_TEXT_FRENCH, "M4T"), "M4T");
    EXPECT_EQ(item_name(SOV_REMASTER_TEXT_FRENCH, "M5T"), "M5T");
}

TEST_F(RemasterTextItems, FixedNamesAndEnglishMatches) {
    const std::string long_name(33, 'n');
    templates_ = {{hash_of("Light Saber"), "wpn0_001.mes"}, {hash_of(long_name), "wpn0_001.mes"}};
    // The table is handed over in ascending hash order, which can't be told from the names, so it
    // is sorted here.
    std::sort(templates_.begin(), templates_.end(), [](auto& a, auto& b) { return a.hash < b.hash; });
    sov_remaster_use_item_templates(templates_.data(), templates_.size());
    // Readable but with empty names: no made item can match, while matching by English name still
    // has the workshop file it depends on.
    disc_.files[kWorkshopPath] = workshop({}, {});
    // The part from ▼ on isn't part of the name to match, and spaces don't count, so both "Long
    // Sword" and "LongSword" find wpn0_002.mes.
    edition(SOV_REMASTER_TEXT_ENGLISH, {{"wpn", {{"wpn0_001.mes", "Saber"}, {"wpn0_002.mes", "Long Sword▼ (two hands)"}}}});
    edition(SOV_REMASTER_TEXT_FRENCH, {{"wpn", {{"wpn0_001.mes", "Sabre"}, {"wpn0_002.mes", "Épée longue"}}}});

    EXPECT_EQ(item_name(SOV_REMASTER_TEXT_FRENCH, "Light Saber"), "Sabre");
    EXPECT_EQ(item_name(SOV_REMASTER_TEXT_FRENCH, "Long Sword"), converted("Épée longue"));
    EXPECT_EQ(item_name(SOV_REMASTER_TEXT_FRENCH, "LongSword"), converted("Épée longue"));
    // Its hash is in the table, yet a name of 33 characters is left as it is: length is checked as
    // well as the hash.
    EXPECT_EQ(item_name(SOV_REMASTER_TEXT_FRENCH, long_name), long_name);

    // Kept for the run: the same stored text after another language.
    const char* french = sov_native_text_item_name("Light Saber");
    EXPECT_EQ(item_name(SOV_REMASTER_TEXT_ENGLISH, "Light Saber"), "Saber");
    sov_native_remaster_set_text(SOV_REMASTER_TEXT_FRENCH);
    // Both sides are char pointers, so this compares addresses: callers may hold on to the text
    // across language changes.
    EXPECT_EQ(sov_native_text_item_name("Light Saber"), french);
}

TEST_F(RemasterTextItems, AnUnreadableWorkshopLeavesMadeItemsAlone) {
    templates_ = {{hash_of("Light Saber"), "wpn0_001.mes"}};
    sov_remaster_use_item_templates(templates_.data(), templates_.size());
    edition(SOV_REMASTER_TEXT_ENGLISH, {{"wpn", {{"wpn0_001.mes", "Saber"}, {"wpn0_002.mes", "Long Sword"}}}});
    edition(SOV_REMASTER_TEXT_GERMAN, {{"wpn", {{"wpn0_001.mes", "Säbel"}, {"wpn0_002.mes", "Langschwert"}}},
                                       {"name", {{"wpn_00:", "Schwert"}, {"mtr_00:", "Eisen"}}}});
    Bytes bad = workshop({{0, "Blade"}}, {{0, "Iron "}});
    bad[40] = 0xFF;  // the record list's count reaches past the section
    // The null entry stands for a disc without the file, the other for a file that is there but
    // malformed.
    for (const Bytes* file : std::vector<const Bytes*>{nullptr, &bad}) {
        // Forgets the previous round's failure, so the file is tried and reported again.
        sov_remaster_text_reset();
        disc_.files.erase(kWorkshopPath);
        if (file) disc_.files[kWorkshopPath] = *file;
        testing::internal::CaptureStderr();
        // A fixed name comes from its hash alone and still works, though this first lookup already
        // reports the workshop.
        EXPECT_EQ(item_name(SOV_REMASTER_TEXT_GERMAN, "Light Saber"), converted("Säbel"));
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "[sov-native] The workshop's names of materials and types aren't readable, so made items keep the "
                  "PS1's names.\n");
        EXPECT_EQ(item_name(SOV_REMASTER_TEXT_GERMAN, "Iron Blade"), "Iron Blade");
        // The English edition has this name and the German one its translation, but matching by
        // English name is off too without the workshop.
        EXPECT_EQ(item_name(SOV_REMASTER_TEXT_GERMAN, "Long Sword"), "Long Sword");
    }
}

}  // namespace
