// The table generator's checks of its input and the files it writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/run_process.h"

namespace {

namespace fs = std::filesystem;

class UnitgenTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("unitgen-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        write("types.def", "record Pair\n  ptr first\n  s16 second\nend\n");
        write("images.def",
              "image tiny 5 0x80140000 0x100 globals=3 plain=2 functions=1 unbuilt=1 copy=1 code=0 data=1 packet=0 "
              "state=0 member=0 none=1\n"
              "image other 6 0x80140000 0x200 globals=1 plain=1 functions=0 unbuilt=0 copy=1 code=0 data=0 packet=0 "
              "state=0 member=0 none=0\n"
              "total decoders=3 shape_copy=2 shape_member=1\n");
    }
    void TearDown() override { fs::remove_all(dir_); }

    void write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }

    ProcessResult run(const std::string& manifest, const std::string& other = {}) {
        write("tiny.manifest", manifest);
        std::vector<std::string> args = {"--out", (dir_ / "out").string(), "--images", (dir_ / "images.def").string(),
                                         "--types", (dir_ / "types.def").string(), "--index",
                                         (dir_ / "tiny.manifest").string()};
        if (!other.empty()) {
            write("other.manifest", other);
            args.push_back((dir_ / "other.manifest").string());
        }
        return run_process(SOV_UNITGEN, args);
    }

    std::string read(const std::string& name) {
        std::ifstream in(dir_ / "out" / name);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir_;
};

const std::string k_head =
    "unit tiny\nvram 0x80140000\nimage_size 0x100\nlayout code=0x80140000 data=0x80140010\n";
const std::string k_complete = k_head +
                               "complete globals\ncomplete functions\n"
                               "global g_count auto u32\nglobal g_pair auto Pair[2]\nglobal g_late 0x80140100 u8[4]\n"
                               "function tiny_step auto none\n";

TEST_F(UnitgenTest, WritesTheTableFileAndTheIndex) {
    const ProcessResult r = run(k_complete);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::string table = read("tiny_globals.cpp");
    EXPECT_EQ(table.rfind("// generated, do not edit", 0), 0u);
    EXPECT_NE(table.find("__asm__(\"g_pair\")"), std::string::npos);
    EXPECT_NE(table.find("{\"g_count\", 0x80140010u, 4u"), std::string::npos);
    EXPECT_NE(table.find("{\"g_pair\", 0x80140014u, 16u"), std::string::npos);  // two 8-byte console records
    EXPECT_NE(table.find("decode_g_pair"), std::string::npos);
    EXPECT_EQ(table.find("decode_g_late"), std::string::npos);  // beyond the image: no codecs
    EXPECT_NE(table.find("\"g_pair.first\""), std::string::npos);
    EXPECT_EQ(read("units_index.cpp").rfind("// generated, do not edit", 0), 0u);
}

TEST_F(UnitgenTest, RejectsBadManifests) {
    struct Case {
        std::string body;
        std::string message;
    };
    const Case cases[] = {
        {"complete globals\nglobal g_a auto u32\n", "tiny: globals: the manifest has 1, the image has 3"},
        {"global g_a auto u32\nglobal g_b auto u32\n", "tiny: copy: the manifest has 2, the image has 1"},
        {"global g_a auto u32[2]\nglobal g_b auto u32\nglobal g_c auto u32\nglobal g_d auto u32\n",
         "tiny: globals: the manifest has 4, the image has 3"},
        {"complete functions\nfunction f auto native\n", "tiny: unbuilt: the manifest has 0, the image has 1"},
        {"global g_a 0x80140010 u32[2]\nglobal g_b 0x80140014 u32\n", "g_b overlaps g_a"},
        {"global g_a auto u8[16]\nglobal g_b g_a+8 u32\n", "g_b overlaps g_a"},
        {"global g_b g_a+8 u32\nglobal g_a auto u8[16]\n", "g_b counts from g_a, which is not placed before it"},
        {"global g_a auto Missing\n", "unknown type Missing"},
        {"global g_a auto blob:4:8[2]\n", "g_a lies in the image but has no console layout"},
        {"global a auto u32\n", "global names start with g_"},
        {"global g_a 0x8013FFFC u32\n", "g_a lies below the image's load address"},
        {"function f 0x80140020 native\nfunction g 0x80140020 native\n", "f and g share an entry address"},
        {"global g_a auto u32 sideways\n", "unknown option sideways"},
        {"global g_a\"; auto u32\n", "not a name: g_a\";"},
        {"global g_a auto u32[65536][65536]\n", "larger than the console's memory"},
        {"global g_a auto ptr native=int);system(\n", "not a name: int);system("},
        {"global g_a auto u32[2] elements\n", "element codecs are for one-dimensional arrays of records"},
        {"global g_a auto Pair elements\n", "element codecs are for one-dimensional arrays of records"},
        {"global g_a auto Pair[2][2] elements\n", "element codecs are for one-dimensional arrays of records"},
        {"global g_a auto code[2]\n",
         "g_a: an untyped code slot names the type of the functions it calls (calls=TYPE)"},
        {"global g_a auto code[2] native=void*\n",
         "g_a: an untyped code slot names the type of the functions it calls"},
        {"global g_a auto u32 calls=Step\n", "calls= is for code slots"},
        {"global g_a auto code calls=int);system(\n", "not a name: int);system("},
    };
    {
        const ProcessResult r = run("unit tiny\nvram 0x80140000\nimage_size 0x104\n");
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_NE(r.err.find("load address or size differ"), std::string::npos) << r.err;
    }
    for (const Case& c : cases) {
        const ProcessResult r = run(k_head + c.body);
        EXPECT_EQ(r.exit_code, 1) << c.body;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.body << "\n" << r.err;
    }
}

// Stated rows keep their addresses and the packed rows go around them; a row may be stated as
// another's address and an offset, and lie over it when it says so. The tables are in address order.
TEST_F(UnitgenTest, PackedRowsGoAroundStatedOnes) {
    write("images.def",
          "image tiny 5 0x80140000 0x100 globals=9 plain=9 functions=9 unbuilt=9 copy=9 code=9 data=9 packet=9 state=9 "
          "member=9 none=9\n");
    const ProcessResult r = run(k_head +
                                "global g_wide auto u8[8]\nglobal g_stated 0x80140014 u32\nglobal g_next auto Pair[2]\n"
                                "global g_inner g_wide+2 u16 overlap\n"
                                "function tiny_fixed 0x80140000 none\nfunction tiny_packed auto native\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::string table = read("tiny_globals.cpp");
    const std::size_t stated = table.find("{\"g_stated\", 0x80140014u, 4u");
    const std::size_t wide = table.find("{\"g_wide\", 0x80140018u, 8u");
    const std::size_t inner = table.find("{\"g_inner\", 0x8014001Au, 2u");
    const std::size_t next = table.find("{\"g_next\", 0x80140020u, 16u");
    ASSERT_NE(next, std::string::npos) << table;
    EXPECT_LT(stated, wide);
    EXPECT_LT(wide, inner);
    EXPECT_LT(inner, next);
    EXPECT_NE(table.find("{0x80140020u, reinterpret_cast<SovUnitCode>(&tiny_packed), \"tiny_packed\", "
                         "sov_unit_code_kind<decltype(&tiny_packed)>()}"),
              std::string::npos);
}

// A table row takes its place among the globals and keeps them from its bytes, but it is neither
// counted nor given storage or codecs: the descriptor of the table is written instead.
TEST_F(UnitgenTest, TableRowsArePlacedButAreNoGlobals) {
    const ProcessResult r = run(k_head + "complete globals\ncomplete functions\nglobal g_count auto u32\n"
                                         "table g_lookup auto u8[6]\nglobal g_pair auto Pair[2]\n"
                                         "global g_late 0x80140100 u8[4]\nfunction tiny_step auto none\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::string table = read("tiny_globals.cpp");
    EXPECT_NE(table.find("{\"g_pair\", 0x8014001Cu, 16u"), std::string::npos) << table;  // past the table's 6 bytes
    EXPECT_NE(table.find("const SovUnitTable sov_unit_tiny_table_lookup = {&sov_unit_tiny, \"g_lookup\", 0x80140014u, 6u};"),
              std::string::npos)
        << table;
    EXPECT_EQ(table.find("decode_g_lookup"), std::string::npos);
    EXPECT_EQ(table.find("{\"g_lookup\""), std::string::npos);
    EXPECT_NE(table.find("k_globals, 3u"), std::string::npos);

    struct Case {
        std::string body;
        std::string message;
    };
    const Case cases[] = {
        {"table g_a auto Pair\n", "g_a: a table holds plain values only"},
        {"table g_a 0x801400FC u8[8]\n", "g_a: a table lies wholly in the image"},
        {"table g_a auto u8[4] state\n", "unknown line"},
        {"global g_a auto u32\ntable g_a auto u8[4]\n", "g_a is listed twice"},
        {"global g_a 0x80140010 u32\ntable g_b 0x80140012 u8[4]\n", "g_b overlaps g_a"},
    };
    for (const Case& c : cases) {
        const ProcessResult bad = run(k_head + c.body);
        EXPECT_EQ(bad.exit_code, 1) << c.body;
        EXPECT_NE(bad.err.find(c.message), std::string::npos) << c.body << "\n" << bad.err;
    }
}

// Another edition moves a table row with the rows about it, by the shift in force at its place.
TEST_F(UnitgenTest, VariantShiftsMoveTableRows) {
    const std::string counts = "functions=1 unbuilt=1 copy=1 code=0 data=1 packet=0 state=0 member=0 none=1";
    write("images.def", "variant\nimage tiny 5 0x80140000 0x100 globals=3 plain=2 " + counts +
                            "\nshift tiny g_count +0x8\nshift tiny g_pair +0x20\n");
    const ProcessResult r = run(k_head + "global g_count auto u32\ntable g_lookup auto u8[6]\nglobal g_pair auto Pair[2]\n"
                                         "global g_late 0x80140100 u8[4]\nfunction tiny_step auto none\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::string table = read("tiny_globals.cpp");
    EXPECT_NE(table.find("{&sov_unit_tiny, \"g_lookup\", 0x8014001Cu, 6u}"), std::string::npos) << table;
    EXPECT_NE(table.find("{\"g_pair\", 0x8014003Cu, 16u"), std::string::npos) << table;
}

TEST_F(UnitgenTest, ElementCodecsAndNamesThatSeveralImagesCarry) {
    const std::string other = "unit other\nvram 0x80140000\nimage_size 0x200\nglobal g_count 0x80140000 u32\n";
    const ProcessResult r = run(k_head + "global g_count auto u32\nglobal g_pair auto Pair[2] elements\n", other);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::string tiny = read("tiny_globals.cpp");
    // Each image keeps its own storage of a name both carry; the others keep the global's name.
    EXPECT_NE(tiny.find("__asm__(\"sov_unit_tiny_g_count\")"), std::string::npos);
    EXPECT_NE(read("other_globals.cpp").find("__asm__(\"sov_unit_other_g_count\")"), std::string::npos);
    EXPECT_NE(tiny.find("__asm__(\"g_pair\")"), std::string::npos);
    EXPECT_NE(tiny.find("void sov_unit_decode_element_g_pair(const std::uint8_t* source, void* destination) {"),
              std::string::npos);
    EXPECT_NE(tiny.find("void sov_unit_encode_element_g_pair(const void* element_source, std::uint8_t* source) {"),
              std::string::npos);
    EXPECT_NE(tiny.find("set_pointer(element.first, sov_unit_decode_pointer(context, rd32(source + 0 + 0), \"g_pair.first\"));"),
              std::string::npos)
        << tiny;
}

// A scripts block stands for three rows per script and one function row per step, named by the
// rule unless the block names them; an image's own records, size checks and typed plain storage.
TEST_F(UnitgenTest, ScriptBlocksOwnRecordsAndTypedStorage) {
    write("images.def",
          "image tiny 5 0x80140000 0x1000 globals=100 plain=100 functions=100 unbuilt=100 copy=100 code=100 data=100 "
          "packet=100 state=100 member=100 none=100\n");
    const ProcessResult r =
        run("unit tiny\nvram 0x80140000\nimage_size 0x1000\nlayout code=0x80140000 data=0x80140800\n"
            "record Own\n  ptr first\n  s16 second\nend\n"
            "sizes Own 8 16\n"
            "scripts pending step=Step\n"
            "member fx_a scripts=4 top=6 timeline=4 sequences=4,6\n"
            "script fx_map 2\n"
            "lead fx_a_sequence_1 2 step_02\n"
            "steps fx_map go finish\n"
            "end scripts=5 globals=15 entries=22 irregular=1 functions=22\n"
            "global g_bounds auto s32[3] native=std::int32_t\n"
            "global g_own auto Own\n"
            "global g_ops auto code[2] native=void* calls=Op\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::string table = read("tiny_globals.cpp");
    EXPECT_NE(table.find("alignas(8) Step sov_unit_storage_g_fx_a_steps[6] __asm__(\"g_fx_a_steps\");"), std::string::npos);
    EXPECT_NE(table.find("{\"g_fx_a_steps\", 0x80140800u, 24u"), std::string::npos);
    EXPECT_NE(table.find("{\"g_fx_a_step\", 0x80140818u, 4u"), std::string::npos);
    EXPECT_NE(table.find("{\"g_fx_a_timer\", 0x8014081Cu, 4u"), std::string::npos);
    EXPECT_NE(table.find("{\"g_fx_map_steps\", "), std::string::npos);
    const char* const functions[] = {
        "fx_a_reset",          "fx_a_step_01",         "fx_a_wait_idle_02",      "fx_a_step_03",
        "fx_a_wait_idle_04",   "fx_a_end",             "fx_a_timeline_reset",    "fx_a_timeline_step_01",
        "fx_a_timeline_wait_02", "fx_a_timeline_finish", "fx_a_sequence_1_step_02", "fx_a_sequence_1_reset",
        "fx_a_sequence_1_step_01", "fx_a_sequence_1_end", "fx_a_sequence_2_reset", "fx_a_sequence_2_step_01",
        "fx_a_sequence_2_step_02", "fx_a_sequence_2_step_03", "fx_a_sequence_2_step_04", "fx_a_sequence_2_end",
        "fx_map_go",            "fx_map_finish",
    };
    std::size_t at = 0;
    for (const char* f : functions) {
        const std::size_t found = table.find(std::string("nullptr, \"") + f + "\", nullptr}");
        ASSERT_NE(found, std::string::npos) << f;
        EXPECT_GT(found, at) << f;
        at = found;
    }
    EXPECT_EQ(table.find("fx_a_sequence_2_wait"), std::string::npos) << "a member's sequences have no waits";
    EXPECT_NE(table.find("alignas(8) std::int32_t sov_unit_storage_g_bounds[3] __asm__(\"g_bounds\");"), std::string::npos);
    EXPECT_NE(table.find("static_assert(sizeof(Own) == 16, \"Own: native size\");"), std::string::npos);
    EXPECT_NE(table.find("\"g_own.first\""), std::string::npos);
    // Code slots decode only functions of their kind: the typed storage's own, or the stated one.
    EXPECT_NE(table.find("sov_unit_code_kind<decltype(sov_unit_storage_g_fx_a_steps[i1])>(), \"g_fx_a_steps\")"),
              std::string::npos);
    EXPECT_NE(table.find("sov_unit_code_kind<Op>(), \"g_ops\")"), std::string::npos);
}

TEST_F(UnitgenTest, RejectsBadScriptBlocksAndRows) {
    struct Case {
        std::string body;
        std::string message;
    };
    const std::string block = "scripts pending step=Step\n";
    const Case cases[] = {
        {block + "member fx_b scripts=2 top=4\nend\n", "member fx_b has 1 scripts, not 2"},
        {block + "member fx_b scripts=1 top=4\nend entries=5\n", "the scripts make 4 entries, the block states 5"},
        {block + "member fx_b scripts=1 top=4\nend irregular=1\n", "the scripts make 0 irregular, the block states 1"},
        {block + "steps fx_c a b\nend\n", "no script fx_c above this line"},
        {block + "script fx_d 2\n", "a scripts block is not ended"},
        {block + "script fx_e 1\nend\n", "fx_e: a step table has a first and a last entry"},
        {block + "script fx_f 4\nsteps fx_f a a\nend\n", "fx_f: bad or repeated step a"},
        {block + "script fx_g 2\nscript fx_g 4\nend\n", "script fx_g is listed twice"},
        {block + "script fx_h 4\nlead fx_h 4 step_04\nend\n", "fx_h has no entry 4 to move"},
        {"scripts later step=Step\nend\n", "a function is native, pending or none"},
        {"global g_a auto u32\nglobal g_a auto u32\n", "g_a is listed twice"},
        {"sizes Pair 12 16\n", "Pair is 8 console bytes, not 12"},
        {"record Own\n  u8 a\nend\nrecord Own\n  u8 b\nend\n", "record Own defined twice"},
    };
    for (const Case& c : cases) {
        const ProcessResult r = run(k_head + c.body);
        EXPECT_EQ(r.exit_code, 1) << c.body;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.body << "\n" << r.err;
    }
}

// The totals over all images are checked once every image's table is complete.
TEST_F(UnitgenTest, ChecksTheTotalsOverAllImages) {
    const std::string other = "unit other\nvram 0x80140000\nimage_size 0x200\ncomplete globals\nglobal g_x 0x80140000 u8[3]\n";
    const ProcessResult incomplete = run(k_complete, "unit other\nvram 0x80140000\nimage_size 0x200\n");
    EXPECT_EQ(incomplete.exit_code, 0) << incomplete.err;
    const ProcessResult complete = run(k_complete, other);
    EXPECT_EQ(complete.exit_code, 0) << complete.err;
    write("images.def",
          "image tiny 5 0x80140000 0x100 globals=3 plain=2 functions=1 unbuilt=1 copy=1 code=0 data=1 packet=0 "
          "state=0 member=0 none=1\n"
          "image other 6 0x80140000 0x200 globals=1 plain=1 functions=0 unbuilt=0 copy=1 code=0 data=0 packet=0 "
          "state=0 member=0 none=0\n"
          "total decoders=4 shape_copy=2 shape_member=1\n");
    const ProcessResult wrong = run(k_complete, other);
    EXPECT_EQ(wrong.exit_code, 1);
    EXPECT_NE(wrong.err.find("all images: decoders: the manifest has 3, the image has 4"), std::string::npos)
        << wrong.err;
}

// Another edition's images from the same manifest: its load address moves the rows up to the first
// shifted one, each shift moves the rows from it on, a relative row keeps its offset from its base,
// and its own rows are dropped, resized or added; added rows follow those already at their address.
TEST_F(UnitgenTest, VariantImagesFileEditsTheManifestsRows) {
    const std::string counts = "functions=4 unbuilt=2 copy=1 code=0 data=1 packet=0 state=0 member=0 none=1";
    write("images.def", "variant\nimage tiny 5 0x80140100 0xF0 globals=3 plain=2 " + counts +
                            "\ndrop tiny g_gone\ndrop tiny tiny_gone\nbytes tiny g_count 12\n"
                            "function tiny tiny_first 0x80140120 none\nfunction tiny tiny_second 0x80140120 pending\n"
                            "shift tiny g_pair +0x108\nshift tiny g_late +0x100\n");
    const ProcessResult r =
        run(k_head + "complete globals\nglobal g_gone auto u32\nglobal g_count auto u32\nglobal g_pair auto Pair[2]\n"
                     "global g_late 0x80140100 u8[4]\nfunction tiny_step auto none\nfunction tiny_gone auto native\n"
                     "function tiny_last 0x80140040 native\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::string table = read("tiny_globals.cpp");
    EXPECT_EQ(table.find("g_gone"), std::string::npos);
    EXPECT_EQ(table.find("tiny_gone"), std::string::npos);
    EXPECT_NE(table.find("sov_unit_storage_g_count[12]"), std::string::npos);
    EXPECT_NE(table.find("{\"g_count\", 0x80140114u, 12u"), std::string::npos) << table;
    EXPECT_NE(table.find("{\"g_pair\", 0x80140120u, 16u"), std::string::npos);
    EXPECT_NE(table.find("{\"g_late\", 0x80140200u, 4u"), std::string::npos);
    EXPECT_NE(table.find("{\"tiny\", 0x80140100u, 0x000000F0u"), std::string::npos);
    const std::size_t step = table.find("{0x80140100u, nullptr, \"tiny_step\", nullptr}");
    const std::size_t first = table.find("{0x80140120u, nullptr, \"tiny_first\", nullptr}");
    const std::size_t second = table.find("{0x80140120u, nullptr, \"tiny_second\", nullptr}");
    const std::size_t last = table.find(
        "{0x80140140u, reinterpret_cast<SovUnitCode>(&tiny_last), \"tiny_last\", "
        "sov_unit_code_kind<decltype(&tiny_last)>()}");
    ASSERT_NE(last, std::string::npos) << table;
    EXPECT_LT(step, first);
    EXPECT_LT(first, second);
    EXPECT_LT(second, last);
}

TEST_F(UnitgenTest, RejectsBadVariantEdits) {
    const std::string image =
        "image tiny 5 0x80140000 0x100 globals=9 plain=9 functions=9 unbuilt=9 copy=9 code=9 data=9 packet=9 state=9 "
        "member=9 none=9\n";
    struct Case {
        std::string images;
        std::string message;
    };
    const Case cases[] = {
        {"variant\n" + image + "drop tiny g_missing\n", "tiny has no row g_missing to drop"},
        {"variant\n" + image + "bytes tiny g_missing 8\n", "tiny has no global g_missing to resize"},
        {"variant\n" + image + "bytes tiny g_count 6\n", "g_count: 6 bytes are no whole number of elements"},
        {"variant\n" + image + "bytes tiny g_pair 16\n", "g_pair: only plain byte-copied globals take another size"},
        {"variant\n" + image + "drop other g_count\n", "no image other above this line"},
        {"variant\n" + image + "bytes tiny g_count 0\n", "a global has at least one byte"},
        {image + "drop tiny g_count\n", "drop lines belong to a variant images file"},
        {image + "variant\n", "variant comes before the images"},
        {"variant\n" + image + "function tiny f 0x80140000 later\n", "a function is native, pending or none"},
        {"variant\n" + image + "shift tiny g_missing +4\n", "tiny has no row g_missing to shift"},
        {"variant\n" + image + "shift tiny g_pair +4\nshift tiny g_pair 8\n", "g_pair is shifted twice"},
        {"variant\n" + image + "shift tiny g_pair -4\n", "g_pair overlaps g_count"},
        {"variant\n" + image + "shift tiny g_count -0x20\n", "g_count lies below the image's load address"},
    };
    for (const Case& c : cases) {
        write("images.def", c.images);
        const ProcessResult r = run(k_head + "global g_count auto u32\nglobal g_pair auto Pair[2]\n");
        EXPECT_EQ(r.exit_code, 1) << c.images;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.images << "\n" << r.err;
    }
}

}  // namespace
