// A party member's script page read from the disc: only the bytes read are used.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "cd/cd_disc.h"
#include "cd/cd_disc_root.h"
#include "cd/cd_queue.h"
#include "core/ps1_memory.h"
#include "overlays/field/actors/field_actor_calls.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_queries.h"
#include "overlays/field/field_session.h"
#include "support/test_files.h"
#include "support/unit_image.h"

namespace {

constexpr int k_page_resource = 2715;
const SovNativeCdResourcePath k_table[] = {{k_page_resource, "ANA/B_PETSC/OB2715.DAT", 0}};
constexpr std::size_t k_actions_at = 800;
constexpr std::uint8_t k_untouched = 0xA5;
constexpr std::uint32_t k_cd_buffer = 0x80140000;

class FieldPartyPages : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fresh_test_folder("sov-field-party-pages");
        ASSERT_EQ(sov_native_cd_set_disc_root(root_.c_str()), 0);
        sov_native_cd_use_resource_table(k_table, 1);
        cdrom_reset();
        // The field's disc buffer in the console's memory, where reads may land.
        g_field_cd_buffer = static_cast<std::uint8_t*>(sov_native_fixed_address(k_cd_buffer));
        std::memset(g_field_cd_buffer, 0xEE, 0x1000);
        std::memset(g_field_party_script_pages, k_untouched, sizeof g_field_party_script_pages);
        std::memset(g_field_resource_actions, k_untouched, sizeof g_field_resource_actions);
    }
    void TearDown() override {
        g_field_cd_buffer = nullptr;
        sov_native_cd_use_resource_table(nullptr, 0);
        cdrom_reset();
        std::filesystem::remove_all(root_);
    }
    void write_page(const std::vector<std::uint32_t>& words) {
        std::vector<std::uint8_t> bytes(4 * words.size());
        std::memcpy(bytes.data(), words.data(), bytes.size());
        std::filesystem::create_directories(root_ / "ANA/B_PETSC");
        ASSERT_TRUE(test_write_file((root_ / "ANA/B_PETSC/OB2715.DAT").string(), bytes));
    }
    const std::uint8_t* page(int slot) { return g_field_party_script_pages + slot * FIELD_PARTY_SCRIPT_PAGE_BYTES; }
    const std::uint8_t* actions(void) { return reinterpret_cast<const std::uint8_t*>(g_field_resource_actions) + k_actions_at; }
    std::filesystem::path root_;
};

TEST_F(FieldPartyPages, AMissingPageChangesNothing) {
    // The buffer holds an earlier file whose offsets point far beyond it.
    const std::uint32_t stale[3] = {0xFFFFFFF0u, 0, 0x7FFFFFFF};
    std::memcpy(g_field_cd_buffer, stale, sizeof stale);
    field_load_party_script_page(2, k_page_resource);
    EXPECT_EQ(page(2)[0], k_untouched);
    EXPECT_EQ(actions()[0], k_untouched);
}

TEST_F(FieldPartyPages, OffsetsAndCountsStopAtTheFilesEnd) {
    // Words: records at 12 (a count of 1000, one record), page from 24 to far past the end.
    write_page({12, 24, 0x10000, 1000, 0x11111111, 0x22222222, 0x33333333});
    field_load_party_script_page(2, k_page_resource);
    const std::uint32_t record[2] = {0x11111111, 0x22222222};
    EXPECT_EQ(std::memcmp(actions(), record, sizeof record), 0);
    EXPECT_EQ(actions()[8], k_untouched);  // a second record would run past the file
    const std::uint32_t last = 0x33333333;
    EXPECT_EQ(std::memcmp(page(2), &last, 4), 0);
    EXPECT_EQ(page(2)[4], k_untouched);
}

TEST_F(FieldPartyPages, APageWithinItsFileIsCopied) {
    write_page({12, 16, 24, 0, 0x44434241, 0x48474645});
    field_load_party_script_page(1, k_page_resource);
    EXPECT_EQ(std::memcmp(page(1), "ABCDEFGH", 8), 0);
    EXPECT_EQ(page(1)[8], k_untouched);
    EXPECT_EQ(actions()[0], k_untouched);  // only the third member's page carries records
}

}  // namespace
