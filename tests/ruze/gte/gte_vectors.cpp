// gte_vectors [FILE]: runs register vectors through the coprocessor emulation. Each line of FILE is
// a command word (ffffffff = none), the 64 registers written (data 0-31, then control 0-31) and the
// 64 registers expected back, all hexadecimal; '#' starts a comment line. Without FILE it runs the
// console-captured vectors of the test fixtures. Exit status: 0 all passed, 1 a case failed,
// 2 the file could not be read or a line is malformed.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "libgte.h"

namespace {

// Indexed by data register number. The order must match the word order of a vector line, or
// mismatches are reported under the wrong name.
constexpr const char* kDataNames[32] = {
    "VXY0", "VZ0",  "VXY1", "VZ1",  "VXY2", "VZ2",  "RGBC", "OTZ",  "IR0",  "IR1",  "IR2",
    "IR3",  "SXY0", "SXY1", "SXY2", "SXYP", "SZ0",  "SZ1",  "SZ2",  "SZ3",  "RGB0", "RGB1",
    "RGB2", "RES1", "MAC0", "MAC1", "MAC2", "MAC3", "IRGB", "ORGB", "LZCS", "LZCR"};
constexpr const char* kCtrlNames[32] = {
    "RT0",  "RT1",  "RT2",  "RT3",  "RT4",  "TRX",  "TRY",  "TRZ",  "LLM0", "LLM1", "LLM2",
    "LLM3", "LLM4", "RBK",  "GBK",  "BBK",  "LCM0", "LCM1", "LCM2", "LCM3", "LCM4", "RFC",
    "GFC",  "BFC",  "OFX",  "OFY",  "H",    "DQA",  "DQB",  "ZSF3", "ZSF4", "FLAG"};

// Takes an index from 0 to 63 in the layout run_case writes to out: data registers first, control
// registers from 32 on.
const char* register_name(int i) { return i < 32 ? kDataNames[i] : kCtrlNames[i - 32]; }

bool parse_word(const std::string& token, std::uint32_t* out) {
    // The length limit is needed because unsigned long may be 64 bits wide, where nine digits
    // would convert without a range error and then be cut by the cast.
    if (token.empty() || token.size() > 8) return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long v = std::strtoul(token.c_str(), &end, 16);
    if (errno != 0 || *end != '\0') return false;
    *out = static_cast<std::uint32_t>(v);
    return true;
}

void run_case(std::uint32_t command, const std::uint32_t* in, std::uint32_t* out) {
    // The reset keeps one line's state out of the next. Writes go in ascending order and some have
    // side effects: word 15 pushes the screen points written by 12 to 14, and word 28 replaces IR1
    // to IR3 from words 9 to 11. Expected values have to account for that.
    Ruze_GteReset();
    for (std::uint32_t i = 0; i < 32; ++i) Ruze_GteDataWrite(i, in[i]);
    for (std::uint32_t i = 0; i < 32; ++i) Ruze_GteCtrlWrite(i, in[32 + i]);
    if (command != 0xFFFFFFFFu) Ruze_GteCommand(command);
    for (std::uint32_t i = 0; i < 32; ++i) out[i] = Ruze_GteDataRead(i);
    for (std::uint32_t i = 0; i < 32; ++i) out[32 + i] = Ruze_GteCtrlRead(i);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string path =
        argc > 1 ? argv[1] : std::string(GTE_CONSOLE_VECTORS);
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "gte_vectors: cannot read %s\n", path.c_str());
        return 2;
    }
    int passed = 0, failed = 0, line_no = 0;
    std::string line;
    while (std::getline(file, line)) {
        ++line_no;
        // The carriage return counts as blank, so empty lines of a file with Windows line endings
        // are skipped too. A '#' is recognised in the first column.
        if (line.empty() || line[0] == '#' || line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::istringstream tokens(line);
        std::vector<std::uint32_t> words;
        std::string token;
        bool ok = true;
        while (tokens >> token) {
            std::uint32_t w;
            if (!parse_word(token, &w)) {
                ok = false;
                break;
            }
            words.push_back(w);
        }
        // One command, 64 inputs and 64 expected words make 129. This check also guards the
        // pointers to words[1] and words[65] below. A malformed line ends the run at once, without
        // the summary.
        if (!ok || words.size() != 129) {
            std::fprintf(stderr, "gte_vectors: %s:%d: expected 129 hexadecimal words\n", path.c_str(), line_no);
            return 2;
        }
        std::uint32_t got[64];
        run_case(words[0], &words[1], got);
        const std::uint32_t* expected = &words[65];
        int shown = 0;
        for (int i = 0; i < 64; ++i) {
            if (got[i] == expected[i]) continue;
            if (shown == 0) std::printf("line %d, command %08x:", line_no, words[0]);
            // Four registers at most are named per case, but shown goes on counting so that the
            // ellipsis can tell there were more.
            if (shown < 4) std::printf(" %s got %08x expected %08x;", register_name(i), got[i], expected[i]);
            ++shown;
        }
        if (shown) {
            std::printf("%s\n", shown > 4 ? " ..." : "");
            ++failed;
        } else {
            ++passed;
        }
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    // A file holding nothing but comments prints zero for both counts and exits with 0.
    return failed ? 1 : 0;
}
