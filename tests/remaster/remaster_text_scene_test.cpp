// Scene files rewritten with the edition's dialogue: which scenes and strings are replaced, the
// choice options the scene scripts rely on, and the sections that move to fit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "remaster/revised_text_fixtures.h"
#include "remaster/remaster_text_strings.h"
#include "remaster/scene_strings_fixtures.h"
#include "support/test_files.h"

namespace {

using remaster_test::Bytes;
using remaster_test::game_string;
using remaster_test::scene_file;
using remaster_test::strings_section;
using remaster_test::u32_at;
using Members = remaster_test::TextMembers;

// Matches the edition's set "test": the folder and the extension drop out and the letters become
// lower case.
constexpr const char* kSceneName = "ANA/MAPINFO/TEST.IMG";

// The game strings of a scene file's strings section, each by the encoding walk.
std::vector<Bytes> scene_strings(const Bytes& file) {
    // Header entries 2 and 3, at bytes 8 and 12: where the strings section starts, and where the
    // next section starts, which is also its end.
    const std::uint32_t start = u32_at(file, 8);
    const std::uint32_t end = u32_at(file, 12);
    const std::uint8_t* section = file.data() + start;
    // The offset list comes first, so the first string's offset is also the list's size in bytes:
    // an offset of 4 means two u16 entries, hence two strings.
    const int n = (section[0] | section[1] << 8) / 2;
    std::vector<Bytes> strings;
    for (int k = 0; k < n; ++k) {
        const std::uint8_t* s = section + (section[2 * k] | section[2 * k + 1] << 8);
        // The length comes from walking the codes, because a byte that looks like a code can be
        // the argument of the one before it. The section's end bounds the walk.
        strings.emplace_back(s, s + remaster_text_ps1_length(s, file.data() + end));
    }
    return strings;
}

// Game strings counted from 0: numbered(2, "Disc ") gives "Disc 0" and "Disc 1".
std::vector<Bytes> numbered(int count, const char* prefix) {
    std::vector<Bytes> strings;
    for (int k = 0; k < count; ++k) strings.push_back(game_string(prefix + std::to_string(k)));
    return strings;
}

// The edition's side of numbered(): member k has the key k in decimal and the same text as string
// k there, so a fully replaced scene equals numbered() with the same prefix.
Members numbered_members(int count, const char* prefix) {
    Members members;
    for (int k = 0; k < count; ++k) members.emplace_back(std::to_string(k), prefix + std::to_string(k));
    return members;
}

// Each test starts with English chosen and supplies its own container. A test that swaps the
// container after a rewrite calls sov_remaster_text_reset() first, so that the next rewrite reads
// the new one.
class RemasterTextScene : public remaster_test::RevisedTextTest {
protected:
    void SetUp() override {
        RevisedTextTest::SetUp();
        sov_native_remaster_set_text(SOV_REMASTER_TEXT_ENGLISH);
    }

    // The English container with the given scene sets.
    void edition(const remaster_test::TextSets& scenes) { RevisedTextTest::edition(SOV_REMASTER_TEXT_ENGLISH, scenes); }

    // Rewrites `file` in a buffer with `extra` bytes of room beyond it; the new size.
    static int rewrite(Bytes& file, std::size_t extra = 0x10000, const char* name = kSceneName) {
        // The old size is kept before the buffer grows, since the call takes the file's size and
        // the buffer's size separately. The room is filled with 0xEE, and cutting the buffer to
        // the result lets the tests compare whole files.
        const std::size_t size = file.size();
        file.resize(size + extra, 0xEE);
        const int result = sov_remaster_text_scene(name, file.data(), int(size), file.size());
        file.resize(std::size_t(result));
        return result;
    }
};

TEST_F(RemasterTextScene, ReplacesEveryNumberedStringAndMovesTheSectionsAfter) {
    edition({{"test", numbered_members(30, "The edition's longer string ")}});
    const Bytes before = scene_file(strings_section(numbered(30, "Disc ")));
    Bytes file = before;
    testing::internal::CaptureStderr();
    const int size = rewrite(file);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[sov-native] The Remaster's EN_US text for test, 30 of 30 strings.\n");

    EXPECT_EQ(scene_strings(file), numbered(30, "The edition's longer string "));
    const std::uint32_t old_end = u32_at(before, 12);
    const std::uint32_t new_end = u32_at(file, 12);
    // The rebuilt section is padded, so the sections behind it still start at a multiple of 4.
    EXPECT_EQ(new_end % 4, 0u);
    // The section starts at byte 48: 40 bytes of header, then 8 bytes that belong to neither the
    // header nor the strings and must survive unchanged.
    EXPECT_EQ(new_end - 48, strings_section(numbered(30, "The edition's longer string ")).size());
    const long long grown = (long long)new_end - old_end;
    EXPECT_EQ(size, (long long)before.size() + grown);
    for (int section = 0; section < 10; ++section) {
        const std::uint32_t was = u32_at(before, 4 * std::size_t(section));
        // Offsets at or past the old end move by the growth and earlier ones stay. Section 2 is
        // the strings section itself, whose start must not move.
        EXPECT_EQ(u32_at(file, 4 * std::size_t(section)), was >= old_end && section != 2 ? was + grown : was)
            << "section " << section;
    }
    EXPECT_TRUE(std::equal(before.begin() + 40, before.begin() + 48, file.begin() + 40));
    EXPECT_TRUE(std::equal(before.end() - remaster_test::kSceneTailBytes, before.end(), file.begin() + new_end));

    // One member beyond the disc's strings: the edition numbers this scene differently.
    edition({{"test", numbered_members(31, "Edition ")}});
    // Without the reset the 30-member container already open for English could answer again.
    sov_remaster_text_reset();
    file = before;
    EXPECT_EQ(rewrite(file), int(before.size()));
    EXPECT_EQ(file, before);
}

// Three disc strings against two members is accepted here because the third disc string has no
// text; it is carried over as an empty string.
TEST_F(RemasterTextScene, AnEmptyLastDiscStringMayBeMissingFromTheEdition) {
    std::vector<Bytes> disc = numbered(2, "Disc ");
    disc.push_back(game_string(""));
    edition({{"test", numbered_members(2, "Ed ")}});
    Bytes file = scene_file(strings_section(disc));
    rewrite(file);
    EXPECT_EQ(scene_strings(file), (std::vector<Bytes>{game_string("Ed 0"), game_string("Ed 1"), game_string("")}));

    // A last string with text must be in the edition.
    disc.back() = game_string("Disc 2");
    // Now the third string has text, so the same two members no longer fit and the whole file
    // stays, including strings 0 and 1, which do have a member.
    const Bytes before = scene_file(strings_section(disc));
    file = before;
    rewrite(file);
    EXPECT_EQ(file, before);
}

TEST_F(RemasterTextScene, SceneKeys) {
    struct Case {
        const char* disc_name;
        std::vector<std::string> sets;  // in the container, first one's strings say "A", the second's "B"
        const char* wanted;             // the replaced string, or null for none
    };
    // The lower-case name is expected to win where both spellings exist, and "prt_resT" is
    // accepted for PRT_REST, but names in capitals or with another letter raised are not. The last
    // name has 36 characters and is cut to 31, which ends it at "01234".
    const Case cases[] = {
        {"ANA/INFO_PRT/PRT_REST.IMG", {"prt_rest", "prt_resT"}, "A"},
        {"ANA/INFO_PRT/PRT_REST.IMG", {"other", "prt_resT"}, "B"},
        {"ANA/INFO_PRT/PRT_REST.IMG", {"PRT_REST"}, nullptr},
        {"ANA/MAPINFO/MHM_ALC0.IMG", {"mhm_alc0"}, "A"},
        {"ANA/MAPINFO/MHM_ALC0.IMG", {"MHM_ALC0", "mhm_alC0"}, nullptr},
        {"ANA/MAPINFO/ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.IMG", {"abcdefghijklmnopqrstuvwxyz01234"}, "A"},
    };
    const Bytes before = scene_file(strings_section({game_string("Disc")}));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.disc_name) + " in " + c.sets[0]);
        remaster_test::TextSets sets;
        for (std::size_t i = 0; i < c.sets.size(); ++i) sets.push_back({c.sets[i], {{"0", i ? "B" : "A"}}});
        edition(sets);
        sov_remaster_text_reset();
        Bytes file = before;
        rewrite(file, 64, c.disc_name);
        EXPECT_EQ(scene_strings(file)[0], game_string(c.wanted ? c.wanted : "Disc"));
    }
}

TEST(RemasterTextChoices, YesAndNoWords) {
    // 1 is yes, 2 is no and 0 is neither. Case, leading spaces and underscores don't count, and
    // the first word decides: "no way" is a no, while "Yesterday" and "nope" are longer words and
    // match nothing.
    const std::pair<const char*, int> cases[] = {
        {"Yes", 1},   {"  _yes!", 1}, {"AYE", 1}, {"Ja", 1},   {"oui", 1},  {"sí", 1},      {"si", 1},
        {"はい", 1},  {"예", 1},      {"是", 1},  {"好", 1},   {"No", 2},   {"no way", 2},  {"Nein", 2},
        {"non", 2},   {"いいえ", 2},  {"아니요", 2}, {"아니오", 2}, {"否", 2}, {"不", 2},    {"Yesterday", 0},
        {"nope", 0},  {"Maybe", 0},   {"", 0},    {"_ ", 0},   {"yes", 1},
    };
    for (const auto& [text, answer] : cases)
        EXPECT_EQ(remaster_text::yes_or_no(text, int(std::strlen(text))), answer) << text;
    // Only the option's own bytes count: "Yesterday" cut after "Yes" is a yes.
    EXPECT_EQ(remaster_text::yes_or_no("Yesterday", 3), 1);
    // The length is in bytes and is respected even when the text goes on: one byte of "no" is just
    // "n".
    EXPECT_EQ(remaster_text::yes_or_no("no", 1), 0);
}

TEST_F(RemasterTextScene, ChoiceOptionsKeepTheDiscsOrderAndNumber) {
    struct Case {
        const char* what;
        std::string disc;
        const char* edition;
        std::string wanted;
    };
    // Code 07 starts an option and 01 is a newline; the edition writes ◎ for the option mark. Two
    // options are swapped when they are a yes and a no in the other order than the disc's. In the
    // second case the newline keeps its place between the options instead of moving along with
    // "Yes".
    const Case cases[] = {
        {"swapped into the disc's order", "Go?\x07Yes\x07No", "Go on?◎No◎Yes", "Go on?\x07Yes\x07No"},
        {"the other order", "Go?\x01\x07No\x07Yes", "Go on?◎Yes\n◎No▼", "Go on?\x07No\x01\x07Yes"},
        {"already in order", "Go?\x07Yes\x07No", "Well?◎Yes◎No", "Well?\x07Yes\x07No"},
        {"three options are never swapped", "Go?\x07Yes\x07No\x07Maybe", "Go?◎No◎Yes◎Maybe",
         "Go?\x07No\x07Yes\x07Maybe"},
        {"one option more keeps the disc string", "Go?\x07Yes\x07No", "Go?◎No◎Yes◎Maybe", "Go?\x07Yes\x07No"},
        {"one option fewer keeps the disc string", "Go?\x07Yes\x07No", "Go?◎Yes", "Go?\x07Yes\x07No"},
        {"options that aren't answers", "Go?\x07Left\x07Right", "Go?◎Right◎Left", "Go?\x07Right\x07Left"},
        {"a choice code inside an argument is no option", "\x10\x07Hi", "Hello", "Hello"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        edition({{"test", {{"0", c.edition}}}});
        // Each case brings a new container for the same language, so the one from the case before
        // has to be dropped.
        sov_remaster_text_reset();
        Bytes file = scene_file(strings_section({game_string(c.disc)}));
        rewrite(file);
        EXPECT_EQ(scene_strings(file)[0], game_string(c.wanted));
    }
}

TEST_F(RemasterTextScene, LeadingNewlinesOfTheDiscStay) {
    // The disc string starts with two newlines. They are put before an edition text that has none,
    // but a text with its own leading newline keeps just that one.
    const std::pair<const char*, std::string> cases[] = {
        {"Hi", "\x01\x01Hi"},
        {"\nHi", "\x01Hi"},  // the edition's own line break wins
    };
    for (const auto& [text, wanted] : cases) {
        edition({{"test", {{"0", text}}}});
        sov_remaster_text_reset();
        Bytes file = scene_file(strings_section({game_string("\x01\x01Hello")}));
        rewrite(file);
        EXPECT_EQ(scene_strings(file)[0], game_string(wanted)) << text;
    }
}

TEST_F(RemasterTextScene, TheBufferAndTheSectionLimitBoundTheRebuild) {
    edition({{"test", {{"0", "A much longer edition string"}}}});
    const Bytes before = scene_file(strings_section({game_string("Short")}));
    Bytes file = before;
    // With no room beyond the file the longer string can't fit, and the file must come back byte
    // for byte instead of partly rewritten.
    EXPECT_EQ(rewrite(file, 0), int(before.size()));
    EXPECT_EQ(file, before);
    file = before;
    // The old section is 2 offset bytes, 5 letters and an end, 8 in all. The new one is 2 + 28 + 1
    // = 31, padded to 32, so it grows by 24.
    EXPECT_EQ(rewrite(file, 24), int(before.size()) + 24);  // exactly the room it needs
    EXPECT_EQ(scene_strings(file)[0], game_string("A much longer edition string"));

    // 32 strings: 64 offset bytes, 31 of 2,000 bytes, then the last reaches 63,488 or stays below.
    for (const int last : {1423, 1422}) {
        Members members = numbered_members(32, "");
        // The texts are one byte shorter than the sizes named above because each string also has
        // its end byte.
        for (int k = 0; k < 32; ++k) members[std::size_t(k)].second = std::string(k < 31 ? 1999 : std::size_t(last), 'a');
        edition({{"test", members}});
        sov_remaster_text_reset();
        const Bytes small = scene_file(strings_section(numbered(32, "")));
        file = small;
        rewrite(file, 0x10000);
        // 64 + 31 * 2,000 + 1,424 = 63,488 is refused. One letter less gives 63,487, which is
        // accepted and then padded to 63,488, or 0xF800: the limit applies to the length before
        // padding.
        if (last == 1423) {
            EXPECT_EQ(file, small);
        } else {
            EXPECT_EQ(u32_at(file, 12) - 48, 0xF800u);
        }
    }
}

TEST_F(RemasterTextScene, MalformedFilesStayAsTheDiscHasThem) {
    edition({{"test", {{"0", "E0"}, {"1", "E1"}}}});
    const Bytes good = scene_file(strings_section({game_string("D0"), game_string("D1")}));
    struct Case {
        const char* what;
        void (*spoil)(Bytes&);
    };
    // The header is 40 bytes and the section starts at 48, with its first offset in bytes 48 and
    // 49. 0x0802 is 2,050, or 1,025 strings; 0x40 means a list of 64 bytes, more than this short
    // section holds; 6 means three strings against the edition's two.
    const Case cases[] = {
        {"shorter than the header", [](Bytes& f) { f.resize(39); }},
        {"section starts inside the header", [](Bytes& f) { remaster_test::set_u32(f, 8, 36); }},
        {"section ends past the file", [](Bytes& f) { remaster_test::set_u32(f, 12, std::uint32_t(f.size()) + 1); }},
        {"section ends before it starts", [](Bytes& f) { remaster_test::set_u32(f, 12, 47); }},
        {"one byte long", [](Bytes& f) { remaster_test::set_u32(f, 12, 49); }},
        {"no strings", [](Bytes& f) { f[48] = 0; f[49] = 0; }},
        {"more than 1,024 strings", [](Bytes& f) { f[48] = 0x02; f[49] = 0x08; }},
        {"offset list past the section", [](Bytes& f) { f[48] = 0x40; }},
        {"count the edition doesn't match", [](Bytes& f) { f[48] = 6; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes before = good;
        c.spoil(before);
        Bytes file = before;
        EXPECT_EQ(rewrite(file), int(before.size()));
        EXPECT_EQ(file, before);
    }

    // A disc string outside its section can be replaced, but never copied.
    Bytes outside = good;
    // Byte 50 is the low byte of the second offset, so string 1 now points 240 bytes into a
    // section of about a dozen. That does no harm while "E1" replaces it, as the disc's bytes
    // aren't needed.
    outside[50] = 0xF0;
    Bytes file = outside;
    rewrite(file);
    EXPECT_EQ(scene_strings(file), (std::vector<Bytes>{game_string("E0"), game_string("E1")}));
    // With no usable text for string 1 the disc's own would have to be copied from outside the
    // section, so the whole rebuild is dropped, string 0 included.
    edition({{"test", {{"0", "E0"}, {"1", "{unconvertible}"}}}});
    sov_remaster_text_reset();
    file = outside;
    rewrite(file);
    EXPECT_EQ(file, outside);
}

TEST_F(RemasterTextScene, NothingChangesWithoutTheRevisedText) {
    edition({{"test", {{"0", "E0"}}}});
    const Bytes before = scene_file(strings_section({game_string("D0")}));
    // The container still has a matching set, so the switched-off text alone must keep the file as
    // it is.
    sov_native_remaster_set_text(0);
    Bytes file = before;
    EXPECT_EQ(rewrite(file), int(before.size()));
    EXPECT_EQ(file, before);
}

TEST_F(RemasterTextScene, DumpsTheRebuiltSection) {
    const std::filesystem::path folder = fresh_test_folder("scene_dump");
    // The variable has to be set while the scene is rewritten, and it is removed right after so
    // that later tests write no dumps.
    setenv("SOV_REMASTER_TEXT_DUMP", folder.c_str(), 1);
    edition({{"test", {{"0", "E0"}}}});
    Bytes file = scene_file(strings_section({game_string("D0")}));
    rewrite(file);
    unsetenv("SOV_REMASTER_TEXT_DUMP");
    // The dump's name is the language's code and the scene's set name. Its content is the section
    // alone, padding included, without the file's header.
    std::ifstream dump(folder / "EN_US_test.bin", std::ios::binary);
    const Bytes dumped{std::istreambuf_iterator<char>(dump), {}};
    EXPECT_EQ(dumped, Bytes(file.begin() + 48, file.begin() + u32_at(file, 12)));
}

}  // namespace
