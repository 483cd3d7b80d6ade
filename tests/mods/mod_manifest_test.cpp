/*
 * Writes mod.json texts into a temporary folder, passes them through read_manifest and compares
 * either the parsed fields or the exact refusal sentence. The fixture joins the steps: manifest()
 * builds a text, read() stores and parses it, and refusal() expects the parse to fail and hands
 * back the reason. Files a manifest lists have to be on disk before read() is called, because the
 * reader looks for them. The last test leaves the disk alone and checks the mod id rule and the
 * list of manifest features.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "launcher/common/temp_folder.h"
#include "mods/mod_manifest.h"

namespace fs = std::filesystem;
using namespace sov::mods;

namespace {

// Both the default game for read() and the serial that manifest() writes, so a text fails the game
// check only when a test changes one side.
constexpr const char* kUs = "SLUS-04729";

// Creates the parent folders first, since opening a stream doesn't. Binary mode keeps the byte
// count equal to text.size(), which the size limit test relies on. The stream is a temporary, so
// the file is closed by the end of the statement and can be read straight away.
void put(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A manifest for the folder "author.mod" with the required keys and `extra` members added.
std::string manifest(const std::string& extra, int api = 6) {
    // The extra members are pasted in before the closing brace without any check, so a test can
    // pass wrong types as easily as good ones. For example, an extra of "seed": 0 makes the text
    // end in "api": 6, "seed": 0}. Six is the highest API level the reader takes, so by default no
    // key is refused for its level.
    return R"({"id": "author.mod", "name": "A mod", "version": "1.2.3", "game": "SLUS-04729", "api": )" +
           std::to_string(api) + (extra.empty() ? "" : ", " + extra) + "}";
}

// The folder name has to match the id in the manifest, which is why folder() and manifest() both
// use author.mod. GoogleTest builds a new fixture object for each test, so error_ starts empty
// every time.
class ModManifestTest : public ::testing::Test {
protected:
    fs::path folder() const { return temp_ / "author.mod"; }
    // Replaces mod.json but leaves other files in the folder, so scripts put there earlier stay
    // available. The error is cleared first so that a reason left by an earlier read in the same
    // test can't pass for this one.
    std::optional<ModManifest> read(const std::string& text, std::string_view game = kUs) {
        put(folder() / "mod.json", text);
        error_.clear();
        return read_manifest(folder(), game, error_);
    }
    // Returns the error even when the manifest was wrongly accepted. The caller's comparison then
    // fails as well, and the text is printed to show which input it was.
    std::string refusal(const std::string& text, std::string_view game = kUs) {
        const auto result = read(text, game);
        EXPECT_FALSE(result) << text;
        return error_;
    }
    TempFolder temp_;
    std::string error_;
};

}  // namespace

// One manifest uses all the keys at once, along with an unknown key and an unknown option member,
// which have to be ignored and not refused.
TEST_F(ModManifestTest, ReadsEveryKey) {
    // Both scripts have to exist, or the manifest is refused with a "missing" reason. Empty files
    // are enough.
    put(folder() / "main.lua", "");
    put(folder() / "lib" / "more.lua", "");
    const auto m = read(manifest(R"("author": "Someone", "description": "Does things", "unknown": [1],
        "switches": {"skip_movies": true, "always_run": false},
        "scripts": ["main.lua", "./lib//more.lua"],
        "requires": {"b.mod": ">=1.0.0 <2.0.0", "a.mod": "*"}, "optional": {"c": "1.0.0"},
        "incompatible": {"d": "<3.0.0"}, "load_after": ["e", "f"],
        "in_game_toggle": true, "seed": true,
        "options": [{"id": "speed", "name": "Speed", "per_game": true, "default": "fast", "extra": null,
                     "choices": [{"id": "slow", "name": "Slow"},
                                 {"id": "fast", "name": "Fast", "description": "d", "switches": {"always_run": true}}]}])"));
    // Stops the test here on a refusal, because the lines below dereference the result.
    ASSERT_TRUE(m) << error_;
    EXPECT_EQ(m->id, "author.mod");
    EXPECT_EQ(m->author, "Someone");
    // A single serial in "game" is stored as a list of one.
    EXPECT_EQ(m->games, std::vector<std::string>{kUs});
    EXPECT_EQ(m->api, 6);
    EXPECT_EQ(m->parsed_version.patch, 3);
    // Object members come in key order, whatever order the file uses.
    EXPECT_EQ(m->switches, (std::vector<ModSwitchSetting>{{"always_run", false}, {"skip_movies", true}}));
    // Script paths are kept as written: "./lib//more.lua" is accepted but not tidied.
    EXPECT_EQ(m->scripts, (std::vector<std::string>{"main.lua", "./lib//more.lua"}));
    ASSERT_EQ(m->needs.size(), 2u);
    // The file names b.mod first, but a.mod comes first here because "requires" is an object and
    // its members come in key order. Arrays such as "scripts" and "load_after" keep the order of
    // the file.
    EXPECT_EQ(m->needs[0].id, "a.mod");
    EXPECT_EQ(m->needs[1].range, ">=1.0.0 <2.0.0");
    EXPECT_EQ(m->works_with[0].id, "c");
    EXPECT_EQ(m->incompatible[0].range, "<3.0.0");
    EXPECT_EQ(m->load_after, (std::vector<std::string>{"e", "f"}));
    EXPECT_TRUE(m->in_game_toggle);
    EXPECT_TRUE(m->seed);
    ASSERT_EQ(m->options.size(), 1u);
    EXPECT_TRUE(m->options[0].per_game);
    // The default is stored as an index into the choices: "fast" is the second one, so 1.
    EXPECT_EQ(m->options[0].default_choice, 1u);
    EXPECT_EQ(m->options[0].choices[1].switches, (std::vector<ModSwitchSetting>{{"always_run", true}}));
}

// Exactly 65536 bytes are accepted and 65537 are refused.
TEST_F(ModManifestTest, SizeLimitIsExact) {
    std::string text = manifest("");
    // The added member goes before the closing brace. Its fixed part is 11 bytes, ten for the
    // comma, key, colon, spaces and opening quote and one for the closing quote, so the run of x
    // fills whatever is left up to 65536.
    text.insert(text.size() - 1, ", \"pad\": \"" + std::string(65536 - text.size() - 11, 'x') + "\"");
    ASSERT_EQ(text.size(), 65536u);
    EXPECT_TRUE(read(text)) << error_;
    // Two from the end is just before the closing quote of the pad, so the extra byte lands inside
    // the string. The JSON stays valid and only the size can be the reason for refusal.
    text.insert(text.size() - 2, "x");
    EXPECT_EQ(refusal(text), "its mod.json is too big");
}

// The sentences are compared in full, so a change of wording in the reader has to be made here
// too.
TEST_F(ModManifestTest, RefusalTexts) {
    struct Case {
        std::string text;
        std::string error;
    };
    // Left open after a first valid choice, so a case adds the second choice and closes the
    // brackets itself. With 3]}] added, choice 2 is the number 3. Choices are counted from 1 in
    // the messages.
    const std::string opt = R"("options": [{"id": "o", "name": "O", "choices": [{"id": "a", "name": "A"}, )";
    // Many texts have more than one problem, and the expected sentence fixes which is reported
    // first. A wrong folder name comes before the missing "name", and an "author" that isn't text
    // comes before the missing "game". With "api": 1 and a bad id under "incompatible", the bad id
    // is reported and not the API level. Reordering the checks in the reader changes these
    // results.
    const Case cases[] = {
        {"[1, 2]", "its mod.json isn't a JSON object"},
        {R"({"id": "a", "id": "b"})", "its mod.json isn't a JSON object: duplicate object key at byte 21"},
        {R"({"name": "x"})", "its mod.json has no \"id\""},
        {R"({"id": "Author.mod"})",
         "its id \"Author.mod\" has to be lowercase letters, digits, dashes and dots, like author.mod-name"},
        {R"({"id": "author.mod-x"})", "its folder is named author.mod, but its mod.json says its id is author.mod-x"},
        {R"({"id": "author.mod", "name": ""})", "its mod.json has no \"name\""},
        {R"({"id": "author.mod", "name": "n"})", "its mod.json has no \"version\""},
        {R"({"id": "author.mod", "name": "n", "version": "1.0.0", "author": 3})",
         "its mod.json's \"author\" has to be text"},
        {R"({"id": "author.mod", "name": "n", "version": "v1.0.0"})",
         "its version \"v1.0.0\" has to be three numbers, like 1.0.0"},
        {R"({"id": "author.mod", "name": "n", "version": "1.0.0", "game": ["SLUS-04729", 3]})",
         "its mod.json doesn't say which game it's for (\"game\": \"SLUS-04729\", or a list of serials)"},
        {R"({"id": "author.mod", "name": "n", "version": "1.0.0", "game": []})",
         "its mod.json doesn't say which game it's for (\"game\": \"SLUS-04729\", or a list of serials)"},
        {R"({"id": "author.mod", "name": "n", "version": "1.0.0", "game": "SLPS-03958"})",
         "it's for SLPS-03958, and this is the North American Song of Veyl (SLUS-04729)"},
        {R"({"id": "author.mod", "name": "n", "version": "1.0.0", "game": "SLUS-04729", "api": 6.0})",
         "its mod.json doesn't say which mod API it's for (\"api\": 1)"},
        {manifest("", 0), "its mod.json doesn't say which mod API it's for (\"api\": 1)"},
        {manifest("", -1), "its mod.json doesn't say which mod API it's for (\"api\": 1)"},
        {manifest("", 7), "it needs mod API 7, and this sov-native has 6. It needs a newer sov-native"},
        {manifest(R"("switches": [])"), "its mod.json's \"switches\" has to be an object of switch names and true or false"},
        {manifest(R"("switches": {"fly": true})"), "it sets a switch this sov-native doesn't have: fly"},
        {manifest(R"("switches": {"skip_movies": 1})"), "its switch skip_movies has to be true or false"},
        {manifest(R"("scripts": "main.lua")"), "its mod.json's \"scripts\" has to be a list of .lua files"},
        {manifest(R"("scripts": ["a/../../x.lua"])"), "a script it lists isn't a path inside its folder"},
        {manifest(R"("scripts": ["/etc/x.lua"])"), "a script it lists isn't a path inside its folder"},
        {manifest(R"("scripts": ["a\\x.lua"])"), "a script it lists isn't a path inside its folder"},
        {manifest(R"("scripts": ["c:x.lua"])"), "a script it lists isn't a path inside its folder"},
        {manifest(R"("scripts": [3])"), "a script it lists isn't a path inside its folder"},
        {manifest(R"("scripts": [".lua"])"), "its script .lua isn't a .lua file"},
        {manifest(R"("scripts": ["MAIN.LUA"])"), "its script MAIN.LUA isn't a .lua file"},
        {manifest(R"("scripts": ["gone.lua"])"), "its script gone.lua is missing"},
        {manifest(R"("requires": {"Bad": "*"})"), "its mod.json's \"requires\" names Bad, which isn't a mod id"},
        {manifest(R"("optional": ["x"])"),
         "its mod.json's \"optional\" has to be an object of mod ids and versions, like {\"author.mod\": \">=1.0.0\"}"},
        {manifest(R"("incompatible": {"x": ">= 1.0.0"})"),
         "its mod.json's \"incompatible\" gives x a version that isn't \"*\" or a range like \">=1.0.0 <2.0.0\""},
        {manifest(R"("load_after": "x")"), "its mod.json's \"load_after\" has to be a list of mod ids"},
        {manifest(R"("load_after": ["x", "X"])"), "its mod.json's \"load_after\" has something that isn't a mod id"},
        {manifest(R"("requires": {"x": "*"}, "incompatible": {"Bad": "*"})", 1),
         "its mod.json's \"incompatible\" names Bad, which isn't a mod id"},
        {manifest(R"("requires": {"x": "*"})", 1), "its mod.json says how it goes with other mods, which needs \"api\": 2"},
        {manifest(R"("in_game_toggle": "yes")"), "its mod.json's \"in_game_toggle\" has to be true or false"},
        {manifest(R"("in_game_toggle": true)", 2), "its mod.json asks for a switch in F1, which needs \"api\": 3"},
        {manifest(R"("options": {})"), "its mod.json's \"options\" has to be a list of options"},
        {manifest(R"("options": [])", 3), "its mod.json has options, which need \"api\": 4"},
        {manifest(R"("options": [{"id": "1x", "name": "x"}])"),
         "each of its options needs an id of lowercase letters, digits and underscores, starting with a letter"},
        {manifest(R"("options": ["o"])"),
         "each of its options needs an id of lowercase letters, digits and underscores, starting with a letter"},
        {manifest(R"("options": [{"id": "o"}])"), "its option o needs a name"},
        {manifest(R"("options": [{"id": "o", "name": "O", "per_game": 1}])"),
         "its option o's \"per_game\" has to be true or false"},
        {manifest(R"("options": [{"id": "o", "name": "O", "per_game": true}])", 5),
         "its option o is kept per game, which needs \"api\": 6"},
        {manifest(R"("options": [{"id": "o", "name": "O", "description": 2}])"), "its option o's description has to be text"},
        {manifest(R"("options": [{"id": "o", "name": "O", "choices": [{"id": "a", "name": "A"}]}])"), "its option o needs a list of two or more choices"},
        {manifest(opt + "3]}]"), "its option o's choice 2 has to be an object with an id and a name"},
        {manifest(opt + R"({"id": "b-c", "name": "B"}]}])"),
         "its option o's choice 2 needs an id of lowercase letters, digits and underscores, starting with a letter"},
        {manifest(opt + R"({"id": "b"}]}])"), "its option o's choice 2 needs a name"},
        {manifest(opt + R"({"id": "b", "name": "B", "description": []}]}])"),
         "its option o's choice 2's description has to be text"},
        {manifest(opt + R"({"id": "b", "name": "B", "switches": {"skip_movies": "on"}}]}])"),
         "its switch skip_movies has to be true or false"},
        {manifest(opt + R"({"id": "b", "name": "B", "switches": 1}]}])"),
         "its option o's choice 2's \"switches\" has to be an object of switch names and true or false"},
        {manifest(opt + R"({"id": "a", "name": "B"}]}])"), "its option o has two choices called a"},
        {manifest(opt + R"({"id": "b", "name": "B"}], "default": "c"}])"),
         "its option o's \"default\" has to be the id of one of its choices"},
        {manifest(R"("options": [{"id": "o", "name": "O", "choices": [{"id": "a", "name": "A"}, {"id": "b", "name": "B"}]},
                                 {"id": "o", "name": "P", "choices": [{"id": "a", "name": "A"}, {"id": "b", "name": "B"}]}])"),
         "it has two options called o"},
        {manifest(R"("seed": 0)"), "its mod.json's \"seed\" has to be true or false"},
        {manifest(R"("seed": true)", 4), "its mod.json asks for a seed, which needs \"api\": 5"},
    };
    for (const Case& c : cases) EXPECT_EQ(refusal(c.text), c.error) << c.text;
}

// The edition wording follows the serial of the running game, and a serial the reader doesn't
// know, like X-1, gets no edition word.
TEST_F(ModManifestTest, EditionWordsAndMissingFile) {
    std::string error;
    // Calls the reader directly, because read() would create the folder and write a mod.json.
    EXPECT_FALSE(read_manifest(temp_ / "nothing", kUs, error));
    EXPECT_EQ(error, "it has no mod.json");
    // Neither serial in the list matches a game used below, so both reads stop at the game check.
    // Several serials are joined with "or" in the message.
    const std::string jp_only = R"({"id": "author.mod", "name": "n", "version": "1.0.0", "game": ["A", "B"], "api": 1})";
    EXPECT_EQ(refusal(jp_only, "SLPS-03958"), "it's for A or B, and this is the Japanese Song of Veyl (SLPS-03958)");
    EXPECT_EQ(refusal(jp_only, "X-1"), "it's for A or B, and this is the Song of Veyl (X-1)");
}

// Keys newer than the manifest's API level pass when they ask for nothing: empty "requires" and
// "optional" objects and false flags are accepted at level 1. "options" is stricter, since even an
// empty list is refused at level 3 and needs level 4.
TEST_F(ModManifestTest, LevelRulesThatAccept) {
    EXPECT_TRUE(read(manifest(R"("requires": {}, "optional": {}, "in_game_toggle": false, "seed": false)", 1))) << error_;
    const auto empty_options = read(manifest(R"("options": [])", 4));
    ASSERT_TRUE(empty_options) << error_;
    EXPECT_TRUE(empty_options->options.empty());
    const auto no_default = read(manifest(
        R"("options": [{"id": "o", "name": "O", "choices": [{"id": "a", "name": "A"}, {"id": "b", "name": "B"}]}])", 4));
    ASSERT_TRUE(no_default) << error_;
    // Without a "default" key the first choice is used.
    EXPECT_EQ(no_default->options[0].default_choice, 0u);
}

// The listed paths look harmless as text, so the reader has to follow links to find that they lead
// outside. The target file exists, which rules out the "missing" reason.
TEST_F(ModManifestTest, ScriptLinkOutOfTheFolderIsRefused) {
    put(temp_ / "elsewhere" / "evil.lua", "");
    // The link needs its parent folder now, before refusal() would create it.
    fs::create_directories(folder());
    fs::create_symlink(temp_ / "elsewhere" / "evil.lua", folder() / "evil.lua");
    EXPECT_EQ(refusal(manifest(R"("scripts": ["evil.lua"])")), "a script it lists isn't a path inside its folder");
    // Here the script is a plain file and the link is a folder above it, so checking only the last
    // part of the path wouldn't be enough.
    fs::create_directory_symlink(temp_ / "elsewhere", folder() / "lib");
    EXPECT_EQ(refusal(manifest(R"("scripts": ["lib/evil.lua"])")), "a script it lists isn't a path inside its folder");
}

// Dots split an id into parts that can't be empty, and a dash can't stand at either end. A single
// character is enough, and 64 is the longest length accepted.
TEST(ModIds, Rule) {
    for (const char* good : {"a", "author.mod-name", "0", "a.b.c", "x-1"}) EXPECT_TRUE(valid_mod_id(good)) << good;
    for (const char* bad : {"", "Author.mod", "a..b", ".a", "a.", "-a", "a-", "a_b", "a b", "a/b"})
        EXPECT_FALSE(valid_mod_id(bad)) << bad;
    EXPECT_TRUE(valid_mod_id(std::string(64, 'a')));
    EXPECT_FALSE(valid_mod_id(std::string(65, 'a')));
    // Adding a manifest feature to the list changes its size, so this count has to be updated with
    // it, and the name below too if the new entry goes last.
    EXPECT_EQ(manifest_surface().size(), 17u);
    EXPECT_EQ(manifest_surface().back(), "mod.json options per_game");
}
