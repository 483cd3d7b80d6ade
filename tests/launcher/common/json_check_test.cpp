// The json_check program on the reader's edge cases: silent success, or exit 1 with the message.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "launcher/common/temp_folder.h"
#include "support/run_process.h"

namespace {

struct CheckCase {
    std::string text;
    int exit_code;
    // Expected on standard error, with the line feed that json_check adds; standard output must
    // stay empty in every case.
    std::string output;
};

// Runs the built program instead of calling the parser, so its exit code and choice of output
// stream are tested too.
TEST(JsonCheck, ReportsTheReadersVerdict) {
    const CheckCase cases[] = {
        {"{\"a\": [1, 2.5, \"x\", null, true]}\n", 0, ""},
        {"0", 0, ""},
        {"-0e0", 0, ""},
        {std::string(64, '[') + "1" + std::string(64, ']'), 0, ""},
        {"\"\\uD83D\\uDE00\"", 0, ""},
        {"", 1, "unexpected end of text at byte 0\n"},
        {"   ", 1, "unexpected end of text at byte 3\n"},
        {"\xEF\xBB\xBF{}", 1, "invalid value at byte 0\n"},
        {"01", 1, "leading zero at byte 2\n"},
        {"1.", 1, "invalid fraction at byte 2\n"},
        {"1e+", 1, "invalid exponent at byte 3\n"},
        {"[1,]", 1, "invalid value at byte 3\n"},
        {"{\"a\":1,}", 1, "expected an object key at byte 7\n"},
        {"{\"a\":1,\"a\":2}", 1, "duplicate object key at byte 12\n"},
        {"nulll", 1, "unexpected text after the value at byte 4\n"},
        {"tru", 1, "invalid value at byte 0\n"},
        {"\"\\x\"", 1, "invalid escape at byte 3\n"},
        {"\"\\uDE00\"", 1, "unpaired surrogate at byte 7\n"},
        {"\"a\tb\"", 1, "control character in string at byte 3\n"},
        {std::string(65, '[') + "1" + std::string(65, ']'), 1, "nesting too deep at byte 65\n"},
    };
    TempFolder folder;
    const std::string path = (folder / "case.json").string();
    for (const CheckCase& c : cases) {
        {
            // The stream closes at the end of the block, so the text is flushed before the child
            // opens the file; truncating removes what a longer earlier case wrote.
            std::ofstream file(path, std::ios::binary | std::ios::trunc);
            file << c.text;
        }
        const ProcessResult result = run_process(SOV_JSON_CHECK, {path});
        EXPECT_EQ(result.exit_code, c.exit_code) << c.text;
        EXPECT_EQ(result.err, c.output) << c.text;
        EXPECT_EQ(result.out, "") << c.text;
    }
}

TEST(JsonCheck, MissingFileAndWrongUsage) {
    // An unreadable file shares exit code 1 with invalid JSON, while a wrong argument count gives
    // 2, so a script can tell misuse from a bad document.
    EXPECT_EQ(run_process(SOV_JSON_CHECK, {"/nonexistent/file.json"}).exit_code, 1);
    EXPECT_EQ(run_process(SOV_JSON_CHECK, {}).exit_code, 2);
}

}  // namespace
