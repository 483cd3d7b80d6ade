/*
 * Checks the Lua functions that decode the game's data: scenes, item records, text, overlay tables
 * and item names. A test builds a byte image and either passes it to the script as the global
 * input or has disc_file pack it onto a temporary disc. Then run starts new scripts, runs the Lua
 * body as one frame hook and gives back the global out as text. Bad data is expected to come back
 * as nil and a message, while bad arguments to sov.text raise an error.
 */
#include <gtest/gtest.h>
#include <lua.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cd/cd_disc_root.h"
#include "cd/cd_test_compressor.h"
#include "data/scene_builder.h"
#include "mods/mod_scripts_support.h"
#include "mods/mods_host.h"

using mod_scripts_test::add_hook;
using mod_scripts_test::global_text;
using sov::mods::ModScripts;

namespace {

class ScriptDataTest : public ::testing::Test {
protected:
    std::filesystem::path mod_ = fresh_test_folder("script-data-mod");
    std::filesystem::path disc_ = fresh_test_folder("script-data-disc");

    // The folder members are initialised before this runs, so the disc folder is ready. The root
    // is process-wide and has to point at this test's own folder.
    void SetUp() override { ASSERT_EQ(sov_native_cd_set_disc_root(disc_.c_str()), 0); }

    // A packed disc file whose unpacked image is `image`.
    void disc_file(const std::string& path, const std::vector<std::uint8_t>& image) {
        std::filesystem::create_directories((disc_ / path).parent_path());
        // Scripts read these files through the unpacking code, so plain bytes wouldn't do. Writing
        // the same path again replaces the file, which the tests use to swap a good table for a
        // bad one.
        const auto packed = cd_test::store(image);
        std::ofstream(disc_ / path, std::ios::binary)
            .write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
    }

    // Runs `body` as a frame hook with the global `input` set to `input`; the hook's `out`.
    std::string run(const std::string& body, const std::string& input = "", const char* game = "SLUS-04729") {
        std::string error;
        // Each call starts new scripts, so no Lua global is left over from an earlier run.
        auto scripts = mod_scripts_test::start(mod_, "", error, game);
        EXPECT_NE(scripts, nullptr) << error;
        if (!scripts) return "";
        // The length is passed along because binary input contains zero bytes that would end a C
        // string.
        lua_pushlstring(scripts->state(), input.data(), input.size());
        lua_setglobal(scripts->state(), "input");
        // The body ends up on one line with the closing end, so a Lua line comment in it would
        // swallow that end.
        add_hook(*scripts, SOV_MOD_HOOK_FRAME, "return function() " + body + " end");
        scripts->hook(SOV_MOD_HOOK_FRAME, 0);
        // Tells a hook that raised an error, for example through a failed assert, apart from one
        // that left out unset.
        if (scripts->stopped()) return "stopped";
        return global_text(*scripts, "out");
    }
};

std::string as_text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

TEST_F(ScriptDataTest, ScenesReadAndFacts) {
    EXPECT_EQ(run("local t, message = sov.scenes.read('') out = tostring(t) .. ' ' .. message"),
              "nil its header: truncated scene header");
    const auto samples = scene_fixture::sample_scenes();
    // Without samples the loop below would pass without checking anything.
    ASSERT_FALSE(samples.empty());
    // facts gives the keys of read but size, sections, layout and scripts.
    const std::string keys =
        "local function keys(t) local k = {} for name in pairs(t) do k[#k + 1] = name end table.sort(k) "
        "return table.concat(k, ',') end ";
    for (const auto& scene : samples) {
        // The key names are sorted in Lua because pairs gives them in no fixed order.
        const std::string whole = run(keys + "out = keys(assert(sov.scenes.read(input)))", as_text(scene));
        const std::string facts = run(keys + "out = keys(assert(sov.scenes.facts(input)))", as_text(scene));
        EXPECT_EQ(whole, "artifacts,chests,doors,layout,monsters,resources,rewards,scripts,sections,shops,size");
        EXPECT_EQ(facts, "artifacts,chests,doors,monsters,resources,rewards,shops");
    }
    // Lua integers have 64 bits, so 1 << 31 is the positive 2147483648, one past what a signed
    // 32-bit number can hold.
    EXPECT_EQ(run("out = tostring(sov.scenes.path(-1)) .. tostring(sov.scenes.path(1 << 31))"), "nilnil");
    // Lua lists start at 1 and scene numbers at 0, so paths[2] belongs to scene 1. The lower-case
    // path must still find it.
    EXPECT_EQ(run("local paths = sov.scenes.paths() assert(#paths == sov.scenes.count and #paths > 1) "
                  "assert(paths[2] == sov.scenes.path(1)) "
                  "out = sov.scenes.number(paths[2]:lower()) .. tostring(sov.scenes.number('x'))"),
              "1nil");
}

TEST_F(ScriptDataTest, ItemRecords) {
    std::string record(64, '\0');
    record.replace(0, 5, "Sword");
    record[21] = 0x00;  // info: category weapon (bits 8-9 = 0)
    // Little-endian, low byte first: 0x34 and 0x12 make 0x1234, which prints as 4660.
    record[36] = 0x34;  // power 0x1234
    record[37] = 0x12;
    // Four 0xFF bytes read as a signed 32-bit number are -1.
    record[52] = '\xFF';  // value -1
    record[53] = '\xFF';
    record[54] = '\xFF';
    record[55] = '\xFF';
    EXPECT_EQ(run("local r = assert(sov.items.record(input)) out = r.name .. r.category .. r.power .. r.value", record),
              "Swordweapon4660-1");
    // The input is exactly one record long, so a second argument of 1 leaves no whole record to
    // read.
    EXPECT_EQ(run("local r, message = sov.items.record(input, 1) out = tostring(r) .. ' ' .. message", record),
              "nil there's no whole item record there");
    EXPECT_EQ(run("local r = sov.items.record(input, -1) out = tostring(r)", record), "nil");
}

TEST_F(ScriptDataTest, TextOffsetsAreChecked) {
    // A zero byte ends the text, so the x after "Hi" is dropped. Byte 20 stands for the whole
    // string " the", which turns the two bytes from offset 1 into " theb". The last call limits
    // the size to 1 and gives just "b".
    EXPECT_EQ(run("out = sov.text('') .. '|' .. sov.text('Hi\\0x') .. '|' .. sov.text('a\\20b', 1) .. '|' .. "
                  "sov.text('abc', 1, 1)"),
              "|Hi| theb|b");
    // Offset 4 is past the end of three bytes. The calls with the largest integers would wrap if
    // offset and size were simply added, and the last pair adds up to a harmless-looking -1.
    for (const char* call : {"sov.text('abc', math.maxinteger, 1)", "sov.text('abc', 1, math.maxinteger)",
                             "sov.text('abc', -1)", "sov.text('abc', 0, -1)", "sov.text('abc', 4)",
                             "sov.text('abc', math.mininteger, math.maxinteger)"}) {
        SCOPED_TRACE(call);
        // The gsub strips the chunk name and line number that Lua puts before an error message.
        EXPECT_EQ(run(std::string("local ok, message = pcall(function() return ") + call +
                      " end) out = tostring(ok) .. ' ' .. (message:gsub('^.-:%d+: ', ''))"),
                  "false sov.text's offset and size are outside the bytes");
    }
}

TEST_F(ScriptDataTest, JapaneseTextNeedsTheChart) {
    EXPECT_EQ(run("local t, message = sov.text(' ') out = tostring(t) .. ' ' .. message", "", "SLPS-03958"),
              "nil the disc has no BIN/CLOAD.BIN");
    std::vector<std::uint8_t> cload(0x765C, 0);
    // 0x82 0xA0 is the Shift-JIS code of this character; the script gets it as UTF-8, the bytes E3
    // 81 82.
    cload[0x6618] = 0x82;  // code 0x20: "あ"
    cload[0x6619] = 0xA0;
    disc_file("BIN/CLOAD.BIN", cload);
    EXPECT_EQ(run("out = sov.text(' ')", "", "SLPS-03958"), "\xE3\x81\x82");
    // 0x7000 bytes still reach past the entry at 0x6618, yet the file is refused because the whole
    // chart has to be there.
    disc_file("BIN/CLOAD.BIN", std::vector<std::uint8_t>(0x7000, 0));
    EXPECT_EQ(run("local t, message = sov.text(' ') out = message", "", "SLPS-03958"),
              "BIN/CLOAD.BIN is too small for its character chart");
}

TEST_F(ScriptDataTest, OverlayTables) {
    EXPECT_EQ(run("local t, message = sov.overlay.table('drop_slots') out = message"), "the disc has no BIN/FIELD.BIN");
    EXPECT_EQ(run("local t, message = sov.overlay.table('nothing') out = message"),
              "there's no overlay table called nothing");
    // The image ends right after the table's eight bytes, the least that can be accepted.
    std::vector<std::uint8_t> field(0xA1C54 + 8, 0);
    for (int i = 0; i < 8; ++i) field[0xA1C54 + i] = static_cast<std::uint8_t>(10 + i);
    disc_file("BIN/FIELD.BIN", field);
    EXPECT_EQ(run("local t = assert(sov.overlay.table('drop_slots')) local v = {} "
                  "for _, e in ipairs(t.entries) do v[#v + 1] = e.index .. ':' .. e.last_slot end "
                  "out = #t.entries .. ' ' .. table.concat(v, ',')"),
              "8 0:10,1:11,2:12,3:13,4:14,5:15,6:16,7:17");
    // There are 64 entries of 12 bytes: eight essence bytes, then four bytes of flags. Byte 7 of
    // an entry is therefore essences[8] in Lua, and byte 11 is the top byte of the flags, which
    // must read as unsigned 2147483648.
    std::vector<std::uint8_t> wmap(0x8015C + 12 * 64, 0);
    wmap[0x8015C + 12 + 7] = 9;     // entry 1, essence 8
    wmap[0x8015C + 12 + 11] = 0x80;  // entry 1, flags 0x80000000
    disc_file("BIN/WMAP.BIN", wmap);
    EXPECT_EQ(run("local e = assert(sov.overlay.table('land_essences')).entries[2] "
                  "out = #e.essences .. ' ' .. e.essences[8] .. ' ' .. e.flags"),
              "8 9 2147483648");
    // Cuts off the last entry, so the table no longer fits in the file.
    wmap.resize(0x8015C + 12 * 63);
    disc_file("BIN/WMAP.BIN", wmap);
    EXPECT_EQ(run("local t, message = sov.overlay.table('land_essences') out = message"),
              "BIN/WMAP.BIN is too small for land_essences");
}

TEST_F(ScriptDataTest, ItemNamesFromTheNameTable) {
    // 256 names after the table's 512 bytes of offsets: "I0", "I1", ... each ended by 0x00.
    std::vector<std::uint8_t> field(0xA1228 + 512, 0);
    for (int id = 0; id < 256; ++id) {
        // Offsets count from the start of the table and are taken before the name is appended.
        // "I0" starts at 512 and fills three bytes with its zero, so "I1" starts at 515.
        const std::uint32_t relative = static_cast<std::uint32_t>(field.size() - 0xA1228);
        field[0xA1228 + 2 * id] = static_cast<std::uint8_t>(relative);
        field[0xA1228 + 2 * id + 1] = static_cast<std::uint8_t>(relative >> 8);
        for (char c : "I" + std::to_string(id)) field.push_back(static_cast<std::uint8_t>(c));
        field.push_back(0);
    }
    disc_file("BIN/FIELD.BIN", field);
    // items[134] is id 133, and its size of 4 covers "I133" without the closing zero.
    EXPECT_EQ(run("local items = assert(sov.items.list()) local i = items[134] "
                  "out = #items .. ' ' .. i.id .. i.name .. i.kind .. tostring(items[11].spare) .. i.name_at.size"),
              "256 133I133meattrue4");
    // Changes the first offset from 512 to 516. Two bytes an offset, that would mean 258 strings
    // instead of 256.
    field[0xA1228] = 4;  // the first offset no longer counts 256 strings
    disc_file("BIN/FIELD.BIN", field);
    EXPECT_EQ(run("local items, message = sov.items.list() out = message"), "text table doesn't have the strings it should");
}
