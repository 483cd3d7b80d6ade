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
    }
    void TearDown() override { fs::remove_all(dir_); }

    void write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }

    ProcessResult run(const std::string& manifest) {
        write("tiny.manifest", manifest);
        return run_process(SOV_UNITGEN, {"--out", (dir_ / "out").string(), "--types", (dir_ / "types.def").string(),
                                         "--index", (dir_ / "tiny.manifest").string()});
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

TEST_F(UnitgenTest, WritesTheTableFileAndTheIndex) {
    const ProcessResult r = run(k_head +
                                "expect globals=3 plain=2 copy=1 member=1 none=1 code=0 data=0 packet=0 state=0\ncomplete globals\n"
                                "global g_count auto u32\nglobal g_pair auto Pair[2]\nglobal g_late 0x80140100 u8[4]\n"
                                "function tiny_step auto none\n");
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
        {"expect globals=2 plain=2 copy=2\ncomplete globals\nglobal g_a auto u32\n",
         "globals: the manifest has 1, the image has 2"},
        {"expect globals=1 plain=1 copy=0\ncomplete globals\nglobal g_a auto u32\n", "copy: the manifest has 1"},
        {"expect functions=1 unbuilt=0\ncomplete functions\nfunction f auto none\n", "unbuilt: the manifest has 1"},
        {"expect globals=1\nglobal g_a auto u32\nglobal g_b auto u32\n", "globals: the manifest has 2, the image has 1"},
        {"global g_a 0x80140010 u32[2]\nglobal g_b 0x80140014 u32\n", "g_b overlaps or comes before g_a"},
        {"global g_a auto Missing\n", "unknown type Missing"},
        {"global g_a auto blob:4:8[2]\n", "g_a lies in the image but has no console layout"},
        {"global a auto u32\n", "global names start with g_"},
        {"function f 0x80140020 native\nfunction g 0x80140020 native\n", "g is not above the previous function"},
        {"global g_a auto u32 sideways\n", "unknown option sideways"},
    };
    for (const Case& c : cases) {
        const ProcessResult r = run(k_head + c.body);
        EXPECT_EQ(r.exit_code, 1) << c.body;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.body << "\n" << r.err;
    }
}

}  // namespace
