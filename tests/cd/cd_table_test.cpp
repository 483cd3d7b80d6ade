/*
 * Checks the built-in table that maps resource numbers to disc paths, and the lookups made on it.
 * The tests cover its order and size, the folder that each run of numbers belongs to, single rows
 * at the edges of those runs, and how a number becomes a full path under the disc root. They also
 * pin down which lookups compare the full number and which use its low 16 bits.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "cd/cd_disc.h"
#include "cd/cd_disc_root.h"

namespace {

// Strictly ascending numbers also rule out duplicates. The 5035 rows end at number 5810, so the
// table has gaps and a row's position is not its resource number.
TEST(CdTableTest, BuiltInTableIsAscendingWithItsRuns) {
    ASSERT_EQ(g_resource_path_count, 5035u);
    for (std::size_t i = 1; i < g_resource_path_count; ++i)
        ASSERT_LT(g_resource_paths[i - 1].resource_index, g_resource_paths[i].resource_index);
    EXPECT_EQ(g_resource_paths[0].resource_index, 0);
    EXPECT_EQ(g_resource_paths[g_resource_path_count - 1].resource_index, 5810);

    // Runs of numbers by folder: first, last, folder, rows.
    struct Run {
        int first, last;
        const char* folder;
        int rows;
    };
    // rows equals last - first + 1 where a run has no gaps. The MOVIE/ run spans 18 numbers but
    // has 17 rows, because 0x16A5 (5797) is unused.
    const Run runs[] = {
        {2, 18, "BIN/", 17},           {21, 73, "SOUND/", 53},          {81, 118, "SND_MON/", 38},
        {131, 143, "SND_HERO/", 13},   {146, 166, "SND_SOTO/", 21},     {176, 178, "MAP/FDATA/", 3},
        {180, 288, "MAP/MAP0/", 109},  {589, 666, "MAP/MAP4/", 78},     {730, 1431, "ANA/EFFECT/", 702},
        {1498, 1509, "ANA/ETC_ETC/", 12}, {1548, 1630, "ANA/MAPINFO/", 83}, {2259, 2477, "ANA/INFO_DRL/", 219},
        {3068, 4085, "ANA/ZUKAN_P/", 1018}, {4092, 4176, "ANA/ENDMES/", 85}, {4192, 4291, "ANA/EVTITLE/", 100},
        {4436, 4436, "WM/MOGU/", 1},   {4842, 5202, "WM/WMDATA/", 361}, {5342, 5702, "WM/WMTIM/", 361},
        {5792, 5809, "MOVIE/", 17},
    };
    for (const Run& run : runs) {
        int rows = 0;
        for (int n = run.first; n <= run.last; ++n) {
            const char* name = sov_native_cd_resource_name(n);
            // A gap is skipped here and caught by the row count after the loop.
            if (!name) continue;
            EXPECT_EQ(std::strncmp(name, run.folder, std::strlen(run.folder)), 0) << n << " " << name;
            ++rows;
        }
        EXPECT_EQ(rows, run.rows) << run.folder;
    }
}

// Ties the named constants and the raw numbers to exact paths. Several pairs sit where a subfolder
// changes, such as 3177 in Z00 and 3178 in Z01, so a shift by one row would show.
TEST(CdTableTest, NamedRows) {
    const std::map<int, std::string> named = {
        {CD_RES_SYSTEM_CNF, "SYSTEM.CNF"},
        {CD_RES_SLUS_047_29, "SLUS_047.29"},
        {CD_RES_FIELD_BIN, "BIN/FIELD.BIN"},
        {CD_RES_TITLE_BIN, "BIN/TITLE.BIN"},
        {CD_RES_ADDHERO_BIN, "BIN/ADDHERO.BIN"},
        {CD_RES_SOUND_EFFECT_SET, "SOUND/EFFECT.SET"},
        {CD_RES_MSC_DATA, "SOUND/MSC_DATA.DAT"},
        {CD_RES_MUSIC002_SET, "SOUND/MUSIC002.SET"},
        {CD_RES_FIELD_FONT, "MAP/FDATA/FONT.PRS"},
        {1498, "ANA/ETC_ETC/WAKU1.TIM"},
        {1500, "ANA/ETC_ETC/FONT.TIM"},
        {1232, "ANA/EFFECT/BAT_EF13/VV500.STV"},
        {1431, "ANA/EFFECT/BAT_EF14/VV699.STV"},
        {3068, "ANA/ZUKAN_P/Z00/ZUKAN1P.DAT"},
        {3177, "ANA/ZUKAN_P/Z00/JT0109.DAT"},
        {3178, "ANA/ZUKAN_P/Z01/JT0110.DAT"},
        {4085, "ANA/ZUKAN_P/Z09/JT1017.DAT"},
        {4092, "ANA/ENDMES/SC_END.TIM"},
        {4176, "ANA/ENDMES/SC_END.84"},
        {4291, "ANA/EVTITLE/TITLEF.99"},
        {4842, "WM/WMDATA/WMAP00/WM_D000.DAT"},
        {4892, "WM/WMDATA/WMAP01/WM_D050.DAT"},
        {5202, "WM/WMDATA/WMAP06/WM_D360.DAT"},
        {5342, "WM/WMTIM/WMAPT00/WM_D000.PIM"},
        {5702, "WM/WMTIM/WMAPT18/WM_D360.PIM"},
        {0x16A0, "MOVIE/OPEN.STR"},
        {0x16A4, "MOVIE/FIN.STR"},
        {0x16A6, "MOVIE/GIRA.STR"},
        {0x16B0, "MOVIE/VEYL.STR"},
    };
    for (const auto& [resource, path] : named) {
        const char* name = sov_native_cd_resource_name(resource);
        // Has to stop the test on null, since the next line compares a string with this pointer.
        ASSERT_NE(name, nullptr) << resource;
        EXPECT_EQ(path, name) << resource;
    }
    // 19, 20 and 0x16A5 are gaps and 5811 is one past the last row. 0x10000 has low 16 bits of 0,
    // a number that does have a row, so null shows that the name lookup compares the full number.
    for (int missing : {15 + 4, 20, 0x16A5, 5811, -1, 0x10000}) EXPECT_EQ(sov_native_cd_resource_name(missing), nullptr);
}

TEST(CdTableTest, LookupsAndPaths) {
    const std::string saved = sov_native_cd_get_disc_root();
    // The trailing slash is dropped, so the joined path has a single slash after the root.
    ASSERT_EQ(sov_native_cd_set_disc_root("/mnt/disc/"), 0);
    char path[64];
    ASSERT_EQ(sov_native_cd_resolve_resource_path(CD_RES_FIELD_BIN, path, sizeof path), 0);
    EXPECT_STREQ(path, "/mnt/disc/BIN/FIELD.BIN");
    // The path is 23 characters long and needs 24 bytes with its terminator, so 23 fails and 24 is
    // the smallest size that works.
    EXPECT_EQ(sov_native_cd_resolve_resource_path(CD_RES_FIELD_BIN, path, 23), -1);  // no room for the NUL
    EXPECT_EQ(sov_native_cd_get_last_error(), SOV_NATIVE_CD_ERROR_IO);
    EXPECT_EQ(sov_native_cd_resolve_resource_path(CD_RES_FIELD_BIN, path, 24), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(sov_native_cd_resolve_resource_path(0x10002, path, sizeof path), -1);  // the full number is compared
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[sov-native] CD resource 10002 is not mapped\n");
    EXPECT_EQ(sov_native_cd_get_last_error(), SOV_NATIVE_CD_ERROR_INVALID_RESOURCE);
    EXPECT_EQ(cdrom_get_resource_size(0x10002), cdrom_get_resource_size(2));  // the low 16 bits are compared
    // An unknown number has size 0, so without this check the comparison above would also pass if
    // neither number were found.
    EXPECT_GT(cdrom_get_resource_size(2), 0);
    EXPECT_EQ(cdrom_get_resource_size(20), 0);
    cdrom_load_resource_table(0, 0);
    // The failed lookups above must not leave the error status set once the table has been loaded.
    EXPECT_EQ(cdrom_get_error_status(), 0);
    sov_native_cd_set_disc_root(saved.c_str());
}

}  // namespace
