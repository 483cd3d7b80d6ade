// The two discs' tables side by side: the generator writes both editions from the project's own
// manifests, and each row's Japanese address less its NTSC-U address must give the displacements
// the Japanese disc has, as often as it has them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_process.h"

namespace {

namespace fs = std::filesystem;

const char* const k_images[] = {"slus", "field", "title", "gname", "menu", "shop", "zukan", "golem",
                                "gover", "carda", "gosub", "wsel", "cload", "niki", "addhero", "wmap"};

// Console addresses of one image's rows by name, globals and functions apart.
struct Rows {
    std::map<std::string, std::uint32_t> globals;
    std::map<std::string, std::uint32_t> functions;
};

// Reads the rows from a generated table file: `    {"name", 0xADDRESSu, ...` and
// `    {0xADDRESSu, code, "name", kind},`.
Rows read_rows(const fs::path& file) {
    std::ifstream in(file);
    Rows rows;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("    {\"", 0) == 0) {
            const std::size_t end = line.find('"', 6);
            rows.globals[line.substr(6, end - 6)] = static_cast<std::uint32_t>(std::stoul(line.substr(end + 3), nullptr, 16));
        } else if (line.rfind("    {0x", 0) == 0 && line.back() == ',') {
            const std::size_t name = line.find(", \"") + 3;
            rows.functions[line.substr(name, line.find('"', name) - name)] =
                static_cast<std::uint32_t>(std::stoul(line.substr(5), nullptr, 16));
        }
    }
    return rows;
}

class UnitEditionsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const fs::path units = fs::path(SOV_SOURCE_DIR) / "data" / "units";
        const fs::path out = fs::temp_directory_path() / ("unit-editions-" + std::to_string(::getpid()));
        for (const char* edition : {"us", "jp"}) {
            std::vector<std::string> args = {"--out", (out / edition).string(), "--images",
                                             (units / (std::string(edition) == "us" ? "images.def" : "images-jp.def")).string(),
                                             "--types", (units / "types.def").string(), "--types",
                                             (units / "overlay_types.def").string()};
            for (const char* image : k_images) args.push_back((units / (std::string(image) + ".manifest")).string());
            const ProcessResult r = run_process(SOV_UNITGEN, args);
            ASSERT_EQ(r.exit_code, 0) << r.err;
            for (const char* image : k_images)
                (std::string(edition) == "us" ? us_ : jp_)[image] = read_rows(out / edition / (std::string(image) + "_globals.cpp"));
        }
        fs::remove_all(out);
    }

    // How many rows of the image move by each displacement.
    static std::map<std::int64_t, int> displacements(const char* image, bool functions) {
        const auto& us = functions ? us_[image].functions : us_[image].globals;
        const auto& jp = functions ? jp_[image].functions : jp_[image].globals;
        std::map<std::int64_t, int> counts;
        for (const auto& [name, address] : jp) {
            const auto found = us.find(name);
            if (found != us.end()) ++counts[static_cast<std::int64_t>(address) - found->second];
        }
        return counts;
    }

    static inline std::map<std::string, Rows> us_, jp_;
};

struct Frequent {
    const char* image;
    std::vector<std::pair<std::int64_t, int>> displacements;  // the most frequent, with their counts
    int rows;                                                // rows of the image on the Japanese disc
};

// Globals: the listed displacements are exact; any other is rarer than the rarest listed one.
TEST_F(UnitEditionsTest, GlobalsMoveByTheJapaneseDiscsDisplacements) {
    const Frequent table[] = {
        {"slus", {{0x170, 38}, {0x16C, 22}, {0x168, 22}, {0, 1}}, 83},
        {"field", {{-0x3558, 126}, {-0x558, 102}, {-0x434, 40}, {-0x3578, 34}, {-0x4F0, 26}}, 376},
        {"wmap", {{0xD0, 1187}, {0xD4, 511}, {0xC8, 48}, {0x168, 35}}, 1786},
        {"title", {{0xC0, 30}, {-0x558, 2}}, 32},
        {"wsel", {{0xC0, 32}}, 32},
        {"gname", {{0x74, 4}, {0x574, 3}, {-0x2C, 2}}, 9},
        {"menu", {{-0x920, 74}, {-0xC, 7}, {-0x924, 6}, {0, 5}}, 92},
        {"shop", {{-0x478, 21}, {-0xC, 1}}, 22},
        {"zukan", {{-0x888, 21}, {0, 5}}, 26},
        {"golem", {{-0x1B8, 30}, {0, 2}}, 32},
        {"carda", {{0xD78, 64}, {0x68, 16}, {0xD4, 4}}, 89},
        {"gosub", {{-0x1B8, 3}, {-0x34, 2}, {0, 2}}, 7},
        {"cload", {{0xDE0, 58}, {0xD4, 7}}, 67},
        {"niki", {{0xDD8, 58}, {0xC8, 10}}, 73},
        {"addhero", {{0xDE0, 61}, {0xD4, 10}}, 74},
    };
    for (const Frequent& f : table) {
        std::map<std::int64_t, int> counts = displacements(f.image, false);
        int total = 0;
        for (const auto& [d, n] : counts) total += n;
        EXPECT_EQ(total, f.rows) << f.image;
        int rarest = f.rows;
        for (const auto& [d, n] : f.displacements) {
            EXPECT_EQ(counts[d], n) << f.image << " displacement " << d;
            rarest = std::min(rarest, n);
            counts.erase(d);
        }
        for (const auto& [d, n] : counts) EXPECT_LT(n, rarest) << f.image << " displacement " << d;
    }
}

// Function rows: the lists are filled as the code is built, so a displacement is as frequent as
// the disc has it at most; where the disc's values cover the whole list, no other value appears.
TEST_F(UnitEditionsTest, FunctionRowsMoveByTheJapaneseDiscsDisplacements) {
    const Frequent table[] = {
        {"slus", {{0x170, 520}, {0, 56}, {-0x14, 10}}, 586},
        {"field", {{-0x3F8, 166}, {-0x348, 154}, {-0x434, 105}, {-0x150, 95}, {-0x430, 90}}, 1168},
        {"wmap", {{0x124, 3459}, {0xD4, 181}, {0x168, 87}}, 3780},
        {"title", {{0x168, 21}, {-0x150, 14}, {0xC0, 11}}, 76},
        {"wsel", {{0x168, 23}, {-0x150, 14}, {-0x4B8, 6}}, 67},
        {"gname", {{-0xC, 13}, {-0x10, 9}, {0, 5}, {-0x20, 4}}, 31},
        {"menu", {{-0xC, 58}, {0, 36}}, 94},
        {"shop", {{0, 14}, {-0xC, 9}}, 23},
        {"zukan", {{0, 27}}, 27},
        {"golem", {{0, 24}}, 24},
        {"gover", {{0, 6}}, 6},
        {"carda", {{-0x2C, 43}, {-0x8, 22}, {-0x4, 12}}, 87},
        {"gosub", {{-0x34, 57}, {0, 22}}, 79},
        {"cload", {{-0x8, 35}, {-0x4, 20}, {0, 17}}, 72},
        {"niki", {{-0x14, 36}, {-0x4, 18}, {0, 15}}, 71},
        {"addhero", {{-0x8, 36}, {-0x4, 19}, {0, 15}}, 70},
    };
    for (const Frequent& f : table) {
        std::map<std::int64_t, int> counts = displacements(f.image, true);
        int listed = 0;
        for (const auto& [d, n] : f.displacements) {
            EXPECT_LE(counts[d], n) << f.image << " displacement " << d;
            listed += n;
            counts.erase(d);
        }
        int others = 0;
        for (const auto& [d, n] : counts) others += n;
        EXPECT_LE(others, f.rows - listed) << f.image;
    }
    // The menu's list is whole: its two displacements exactly.
    const std::map<std::int64_t, int> menu = displacements("menu", true);
    EXPECT_EQ(menu, (std::map<std::int64_t, int>{{-0xC, 58}, {0, 36}}));
}

// Rows whose addresses are known on both discs.
TEST_F(UnitEditionsTest, StatedRowsOnBothDiscs) {
    EXPECT_EQ(us_["slus"].globals["g_field_force_two_primitives"], 0x80035248u);
    EXPECT_EQ(jp_["slus"].globals["g_field_force_two_primitives"], 0x800353B4u);
    EXPECT_EQ(us_["field"].globals["g_field_small_icon_frames"], 0x800513E8u);
    EXPECT_EQ(jp_["field"].globals["g_field_small_icon_frames"], 0x800514A0u);
    EXPECT_EQ(us_["wmap"].functions["wmap_update_map_game"], 0x80054A2Cu);
    EXPECT_EQ(jp_["wmap"].functions["wmap_update_map_game"], 0x80054B94u);
    EXPECT_EQ(us_["carda"].globals["g_carda_text_checking_card"], 0x8014B038u);
    EXPECT_EQ(jp_["carda"].globals["g_carda_text_checking_card"], 0x8014B00Cu);
}

}  // namespace
