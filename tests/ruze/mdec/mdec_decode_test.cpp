// The mdec_decode tool against the in-process decode: raw output, pictures in columns and rows,
// a forced depth, and the streams and arguments it must refuse.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ruze/mdec.h"
#include "ruze/mdec/mdec_test_stream.h"
#include "support/run_process.h"
#include "support/test_files.h"

namespace {

using namespace mdec_test;

// Each test builds a command stream with stream(), saves it with write(), runs the tool on it with
// run() and compares the result with in_process(). Both decodes rest on the same tables_, so a
// difference comes from the tool or from the decode.
class MdecDecodeTool : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fresh_test_folder("sov-mdec-decode");
        // The fixed seed gives the same tables on each run, so a failure can be repeated.
        tables_ = random_tables(5);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Table commands, then one decode command of `macroblocks` random macroblocks of `depth`.
    std::vector<std::uint32_t> stream(int depth, int macroblocks, std::uint32_t* command) const {
        // Each table command is 33 words, one command word and 32 of data, so the decode command
        // lands at index 66. in_process() and the short-data case rely on that position.
        std::vector<std::uint32_t> words = quant_command(tables_.luma, tables_.chroma);
        const std::vector<std::uint32_t> scale = scale_command(tables_.scale);
        words.insert(words.end(), scale.begin(), scale.end());
        // Padding to a multiple of 32 words means the data usually ends in spare end codes, which
        // the decode has to pass over without starting another macroblock.
        const std::vector<std::uint32_t> data = pack(random_macroblocks(11, depth, macroblocks), 32);
        *command = decode_command(depth, false, false, data.size());
        words.push_back(*command);
        words.insert(words.end(), data.begin(), data.end());
        return words;
    }

    std::string write(const std::string& name, const std::vector<std::uint32_t>& words) const {
        const std::filesystem::path path = folder_ / name;
        std::vector<std::uint8_t> bytes(words.size() * 4);
        std::memcpy(bytes.data(), words.data(), bytes.size());
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return path.string();
    }

    ProcessResult run(std::vector<std::string> args) const {
        // The output path goes last, after the options and the input path the test gave.
        args.push_back((folder_ / "out.bin").string());
        return run_process(MDEC_DECODE_PROGRAM, args);
    }
    std::string output() const { return slurp(folder_ / "out.bin"); }

    // What the emulation gives in this process for `macroblocks` of decode command `command`.
    std::string in_process(const std::vector<std::uint32_t>& words, std::uint32_t command, int macroblocks) const {
        // The emulation keeps global state, so what an earlier decode left must go before the
        // tables are loaded. The table words in the stream are skipped here, because load_tables()
        // sends the same two commands.
        Ruze_MdecResetState();
        load_tables(tables_);
        // 66 words of table commands, then the decode command itself.
        const std::size_t data_at = 66 + 1;
        const std::size_t count = words.size() - data_at;
        EXPECT_EQ(Ruze_MdecCommand(command, words.data() + data_at, count), 0);
        // The buffer is sized from the command's depth: six macroblocks of 24-bit pixels take 6 *
        // 768 = 4608 bytes. The read counts words, hence the division by 4.
        std::string pixels(Ruze_MdecMacroblockBytes(command) * static_cast<std::size_t>(macroblocks), '\0');
        EXPECT_EQ(Ruze_MdecRead(reinterpret_cast<std::uint32_t*>(pixels.data()), pixels.size() / 4), 0);
        return pixels;
    }

    std::filesystem::path folder_;
    Tables tables_;
};

TEST_F(MdecDecodeTool, RawOutputMatchesTheInProcessDecodeInEveryDepth) {
    for (int depth = 0; depth < 4; ++depth) {
        std::uint32_t command = 0;
        const std::vector<std::uint32_t> words = stream(depth, 6, &command);
        const ProcessResult r = run({write("s.bin", words)});
        ASSERT_EQ(r.exit_code, 0) << r.err;
        EXPECT_EQ(output(), in_process(words, command, 6)) << "depth " << depth;
    }
}

TEST_F(MdecDecodeTool, ForcedModeRewritesTheDepthAsDecDCTinDoes) {
    std::uint32_t command = 0;
    const std::vector<std::uint32_t> words = stream(2, 4, &command);
    const ProcessResult r = run({"--mode", "2", write("s.bin", words)});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::string pixels = output();
    // Depths 2 and 3 both take six blocks per macroblock, so the same data decodes under the
    // rewritten command. The output shrinks from 768 to 512 bytes per macroblock.
    EXPECT_EQ(pixels, in_process(words, Ruze_MdecInCommand(command, 2), 4));
    ASSERT_EQ(pixels.size(), 4u * 512);
    // Pixels are stored low byte first, so the odd bytes are the high halves and their top bit is
    // bit 15 of the pixel.
    for (std::size_t i = 1; i < pixels.size(); i += 2) ASSERT_TRUE(pixels[i] & 0x80) << "bit 15 set";
}

TEST_F(MdecDecodeTool, PicturesLayMacroblocksInColumnsOrRowsAndCropTheEdges) {
    // 40 x 20 pixels: 3 x 2 macroblocks, the last column and row cut short.
    std::uint32_t command = 0;
    const std::vector<std::uint32_t> words = stream(2, 6, &command);
    const std::string blocks = in_process(words, command, 6);
    const std::string path = write("s.bin", words);
    for (bool rows : {false, true}) {
        std::vector<std::string> args = {"--width", "40", "--height", "20", path};
        // Going in at the front keeps the input path last among the arguments.
        if (rows) args.insert(args.begin(), "--rows");
        const ProcessResult r = run(args);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        const std::string picture = output();
        ASSERT_EQ(picture.size(), 40u * 20 * 3);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 40; ++x) {
                // In columns, each column holds two macroblocks. Pixel (20, 17) is in macroblock 1
                // * 2 + 1 = 3 by columns, but 1 * 3 + 1 = 4 by rows.
                const int index = rows ? (y / 16) * 3 + x / 16 : (x / 16) * 2 + y / 16;
                // A 24-bit macroblock is 16 * 16 * 3 = 768 bytes. For pixel (20, 17) by columns
                // the offset is 3 * 768 + (16 + 4) * 3 = 2364.
                const std::size_t from = static_cast<std::size_t>(index) * 768 + static_cast<std::size_t>((y % 16) * 16 + x % 16) * 3;
                ASSERT_EQ(picture.substr(static_cast<std::size_t>(y * 40 + x) * 3, 3), blocks.substr(from, 3))
                    << (rows ? "rows " : "columns ") << x << "," << y;
            }
        }
    }
}

TEST_F(MdecDecodeTool, BadStreamsAndArgumentsGiveAMessageAndFailure) {
    std::uint32_t command = 0;
    std::vector<std::uint32_t> good = stream(3, 2, &command);
    // One data word is gone while the command still announces the full count.
    std::vector<std::uint32_t> truncated(good.begin(), good.end() - 1);
    std::vector<std::uint32_t> invalid = good;
    // This overwrites the first word of the stream, where the quantisation command stood.
    invalid[0] = 0x80000000;
    std::vector<std::uint32_t> short_data = good;
    short_data.resize(66);
    // A depth 3 macroblock needs six blocks, each with at least a DC halfword. Two words hold only
    // four halfwords, so the input runs out in the first macroblock.
    short_data.push_back(decode_command(3, false, false, 2));
    short_data.push_back(0x0000);  // one DC code, then nothing
    short_data.push_back(kEnd);
    const std::string odd = (folder_ / "odd.bin").string();
    {
        std::FILE* f = std::fopen(odd.c_str(), "wb");
        // Five bytes cannot be split into 32-bit words.
        std::fputs("abcde", f);
        std::fclose(f);
    }
    // `message` is a part of the expected error text. Code 1 goes with input that cannot be read
    // or decoded as asked, such as 48 x 16 pixels from a stream of two macroblocks; code 2 goes
    // with wrong arguments, such as a width without a height.
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* message;
    } cases[] = {
        {{write("t.bin", truncated)}, 1, "takes"},
        {{write("i.bin", invalid)}, 1, "is not a decode"},
        {{write("d.bin", short_data)}, 1, "ends inside macroblock 0"},
        {{odd}, 1, "whole number"},
        {{(folder_ / "missing.bin").string()}, 1, "cannot read"},
        {{"--width", "48", "--height", "16", write("g.bin", good)}, 1, "needs 3"},
        {{"--width", "16", write("g.bin", good)}, 2, "usage"},
        {{"--mode", "4", write("g.bin", good)}, 2, "usage"},
        {{"--frobnicate", write("g.bin", good)}, 2, "usage"},
    };
    for (const Case& c : cases) {
        const ProcessResult r = run(c.args);
        EXPECT_EQ(r.exit_code, c.code) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

}  // namespace
