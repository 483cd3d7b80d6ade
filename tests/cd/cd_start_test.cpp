// Runs in a process of its own per case with SOV_DISC_PATH set, linked like the NTSC-J program.
#include <gtest/gtest.h>

#include "cd/cd_disc.h"
#include "cd/cd_disc_root.h"

namespace {

TEST(CdStartTest, InitTakesTheEnvironmentUnlessARootWasSet) {
    EXPECT_STREQ(sov_native_cd_get_disc_root(), "disc");
    cdrom_init();
    EXPECT_STREQ(sov_native_cd_get_disc_root(), "envdisc");
    ASSERT_EQ(sov_native_cd_set_disc_root("chosen/"), 0);
    cdrom_init();
    EXPECT_STREQ(sov_native_cd_get_disc_root(), "chosen");
}

TEST(CdStartTest, JapaneseTableNamesItsBootExecutable) {
    EXPECT_EQ(g_resource_path_count, 5035u);
    EXPECT_STREQ(sov_native_cd_resource_name(CD_RES_SLUS_047_29), "SLPS_039.58");
    EXPECT_STREQ(sov_native_cd_resource_name(CD_RES_FIELD_BIN), "BIN/FIELD.BIN");
}

}  // namespace
