// The notices the mods post for the player.
#include <gtest/gtest.h>

#include <string>

#include "ui/notices.h"

namespace {

// Checks the list of notices that mods post: it holds eight, drops the oldest for a new one, keeps
// numbering past the dropped ones and cuts long texts. Both tests share one process-wide list that
// is not cleared in between. The first therefore expects to find it empty, while the second looks
// only at the newest notice, at count - 1.
TEST(Notices, NinthNoticeDropsTheFirst) {
    ASSERT_EQ(sov_native_notice_count(), 0);
    for (int i = 1; i <= 9; ++i)
        sov_native_notice_post(i % 2 ? SOV_NOTICE_MOD_STOPPED : SOV_NOTICE_MOD_REFUSED, ("mod" + std::to_string(i)).c_str(),
                               "reason");
    ASSERT_EQ(sov_native_notice_count(), 8);
    // Notice 1 is gone, so index 0 holds number 2, "mod2", an even one and thus REFUSED.
    for (int index = 0; index < 8; ++index) {
        EXPECT_EQ(sov_native_notice_number(index), static_cast<unsigned>(index + 2));
        EXPECT_EQ(sov_native_notice_subject(index), "mod" + std::to_string(index + 2));
        EXPECT_EQ(sov_native_notice_kind(index), index % 2 ? SOV_NOTICE_MOD_STOPPED : SOV_NOTICE_MOD_REFUSED);
    }
    // One index below the range and one just past it: both answer with empty values instead of
    // failing.
    for (int bad : {-1, 8}) {
        EXPECT_STREQ(sov_native_notice_subject(bad), "");
        EXPECT_STREQ(sov_native_notice_detail(bad), "");
        EXPECT_EQ(sov_native_notice_number(bad), 0u);
        EXPECT_EQ(sov_native_notice_kind(bad), SOV_NOTICE_MOD_REFUSED);
    }
    // The tenth post drops another notice and lands at index 7; null texts read back as empty
    // strings.
    sov_native_notice_post(SOV_NOTICE_MOD_REFUSED, nullptr, nullptr);
    EXPECT_EQ(sov_native_notice_number(7), 10u);
    EXPECT_STREQ(sov_native_notice_subject(7), "");
    EXPECT_STREQ(sov_native_notice_detail(7), "");
}

TEST(Notices, TextsAreCutAndTheDetailKeepsItsFirstLine) {
    const std::string subject(100, 's');
    sov_native_notice_post(SOV_NOTICE_MOD_STOPPED, subject.c_str(), "main.lua:3: boom\r\nstack traceback:\n");
    int last = sov_native_notice_count() - 1;
    EXPECT_EQ(sov_native_notice_subject(last), subject.substr(0, 71));
    // The cut comes before the "\r", not just before the "\n".
    EXPECT_STREQ(sov_native_notice_detail(last), "main.lua:3: boom");

    // 254 bytes and a two-byte character: the character does not fit whole.
    const std::string detail = std::string(254, 'd') + "\xC3\xA9" + "more";
    sov_native_notice_post(SOV_NOTICE_MOD_STOPPED, "a\nb", detail.c_str());
    last = sov_native_notice_count() - 1;
    // One byte more would end the text on a lone \xC3, which is not valid UTF-8.
    EXPECT_EQ(sov_native_notice_detail(last), std::string(254, 'd'));
    // Only the detail is cut at a line end; the subject keeps its own.
    EXPECT_STREQ(sov_native_notice_subject(last), "a\nb");
}

}  // namespace
