// The vector runner on small synthetic files: a passing case, a failing one reported by register
// name, and malformed input.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "support/run_process.h"

namespace {

// A text file in the temporary folder, removed when the test is done with it.
struct TextFile {
    std::string path;
    TextFile(const std::string& name, const std::string& text) : path(::testing::TempDir() + name) {
        std::ofstream(path) << text;
    }
    ~TextFile() { std::remove(path.c_str()); }
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;
};

// 129 words: command, 64 written, 64 read back.
std::string case_line(const char* command, unsigned mac1_written, unsigned mac1_read) {
    std::string line = command;
    char word[16];
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < 64; ++i) {
            unsigned v = 0;
            if (i == 25) v = pass == 0 ? mac1_written : mac1_read;
            if (i == 31) v = 32;  // LZCR of an LZCS of zero
            std::snprintf(word, sizeof word, " %08x", v);
            line += word;
        }
    return line + "\n";
}

TEST(GteVectorsProgram, ReportsTheFirstDifferingRegisterByName) {
    const TextFile file("gte_vectors_mixed.txt", "# comment\n\n" + case_line("ffffffff", 5, 5) + case_line("ffffffff", 5, 6));
    const ProcessResult r = run_process(GTE_VECTORS_PROGRAM, {file.path});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.out.find("MAC1 got 00000005 expected 00000006"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("1 passed, 1 failed"), std::string::npos) << r.out;
}

TEST(GteVectorsProgram, AllPassing) {
    const TextFile file("gte_vectors_pass.txt", case_line("ffffffff", 7, 7) + case_line("00000002", 1, 1));
    const ProcessResult r = run_process(GTE_VECTORS_PROGRAM, {file.path});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_NE(r.out.find("2 passed, 0 failed"), std::string::npos) << r.out;
}

TEST(GteVectorsProgram, MalformedInputIsRefused) {
    for (const std::string& bad : {std::string("ffffffff 1 2 3\n"), std::string("zz") + case_line("", 0, 0),
                                   case_line("ffffffff", 0, 0).substr(0, 200) + "\n"}) {
        const TextFile file("gte_vectors_bad.txt", bad);
        const ProcessResult r = run_process(GTE_VECTORS_PROGRAM, {file.path});
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_NE(r.err.find("expected 129 hexadecimal words"), std::string::npos) << r.err;
    }
    EXPECT_EQ(run_process(GTE_VECTORS_PROGRAM, {::testing::TempDir() + "missing/none.txt"}).exit_code, 2);
}

}  // namespace
