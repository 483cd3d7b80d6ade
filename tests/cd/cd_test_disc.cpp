/*
 * Gives each disc test its own temporary folder as the disc root and a small table in place of the
 * built-in one. The table is built once at program start and shared by the tests, while the folder
 * and the global disc state are set up and undone around each test. Tests fill the folder through
 * write, often enough with bytes from pattern.
 */
#include "cd/cd_test_disc.h"

#include <cstdlib>
#include <fstream>

#include "cd/cd_disc_root.h"
#include "cd/cd_queue.h"
#include "support/test_files.h"

namespace cd_test {

namespace {
const char* const kNumbered[] = {
    "DATA/R100.DAT", "DATA/R101.DAT", "DATA/R102.DAT", "DATA/R103.DAT", "DATA/R104.DAT", "DATA/R105.DAT",
    "DATA/R106.DAT", "DATA/R107.DAT", "DATA/R108.DAT", "DATA/R109.DAT", "DATA/R110.DAT", "DATA/R111.DAT",
    "DATA/R112.DAT", "DATA/R113.DAT", "DATA/R114.DAT", "DATA/R115.DAT", "DATA/R116.DAT", "DATA/R117.DAT",
    "DATA/R118.DAT", "DATA/R119.DAT", "DATA/R120.DAT", "DATA/R121.DAT", "DATA/R122.DAT", "DATA/R123.DAT",
    "DATA/R124.DAT", "DATA/R125.DAT", "DATA/R126.DAT", "DATA/R127.DAT", "DATA/R128.DAT", "DATA/R129.DAT",
    "DATA/R130.DAT", "DATA/R131.DAT"};

std::vector<SovNativeCdResourcePath> make_table() {
    std::vector<SovNativeCdResourcePath> rows{{2, "BIN/FIELD.BIN", 0}};
    // Row i = 5 is {105, "DATA/R105.DAT", 2053}, so each numbered file has a distinct third field
    // too.
    for (int i = 0; i < 32; ++i) rows.push_back({100 + i, kNumbered[i], 2048 + i});
    rows.push_back({1548, "ANA/MAPINFO/S0.IMG", 0});
    rows.push_back({1549, "ANA/MAPINFO/S1.IMG", 0});
    rows.push_back({5000, "EMPTY.DAT", 0});
    rows.push_back({5001, "MISSING.DAT", 0});
    rows.push_back({5002, nullptr, 0});
    return rows;
}

// Must stay above kTablePtr and kTableCount: objects in one source file are initialized in order,
// and both read this vector. It is never resized, so the pointer stays valid.
const std::vector<SovNativeCdResourcePath> s_rows = make_table();
}  // namespace

const SovNativeCdResourcePath* const kTablePtr = s_rows.data();
const std::size_t kTableCount = s_rows.size();

// Repeatable bytes: the same size and seed give the same data, and a shorter result is the start
// of a longer one with that seed.
std::vector<uint8_t> pattern(std::size_t size, uint32_t seed) {
    std::vector<uint8_t> out(size);
    uint32_t s = seed * 2654435761u + 1;
    for (auto& b : out) {
        s = s * 1103515245u + 12345u;
        b = uint8_t(s >> 16);
    }
    return out;
}

void DiscTest::SetUp() {
    root = new_temp_folder("sov-cd");
    ASSERT_FALSE(root.empty());
    ASSERT_EQ(sov_native_cd_set_disc_root(root.c_str()), 0);
    sov_native_cd_use_resource_table(s_rows.data(), s_rows.size());
    cdrom_reset();
}

// The table, hooks, replacement and provider are global, so whatever a test installed is taken out
// here before the next one runs.
void DiscTest::TearDown() {
    cdrom_reset();
    sov_native_cd_use_resource_table(nullptr, 0);
    sov_native_cd_set_hooks(nullptr);
    sov_native_cd_set_replacement(nullptr);
    sov_disc_use_files_provider(nullptr);
    std::error_code ec;
    // With an error code the removal reports a failure there instead of throwing, so a leftover
    // folder doesn't fail the test.
    std::filesystem::remove_all(root, ec);
}

void DiscTest::write(const std::string& relative, const std::vector<uint8_t>& bytes) {
    const std::filesystem::path path = root / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // A failed assertion leaves only this function; the calling test carries on.
    ASSERT_TRUE(out.good());
}

}  // namespace cd_test
