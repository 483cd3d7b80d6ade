// The what's-new release list and version ordering of texts.
#include <gtest/gtest.h>

#include <QByteArray>

#include "services/release_history.h"

using sov::launcher::ReleaseHistory;

// Feeds JSON texts to the static functions of ReleaseHistory, with no network or event loop
// involved. The first two tests cover interpret(), which drops single unusable entries but fails
// as a whole when the text isn't a JSON array. The last one covers the version ordering and the
// stricter question of what counts as a release.
TEST(ReleaseHistory, KeepsStableReleasesNewestFirst) {
    const QByteArray body = R"([
      {"tag_name": "v1.2.0", "body": "Second", "published_at": "2024-03-01T23:30:00-02:00",
       "html_url": "https://example.invalid/1.2.0"},
      {"tag_name": "1.3.0", "draft": true},
      {"tag_name": "1.4.0-beta.1"},
      {"tag_name": "1.5.0", "prerelease": true},
      "text",
      17,
      {"tag_name": "nightly"},
      {"tag_name": "1.10.0", "published_at": "2024-05-06T07:08:09Z", "html_url": "http://example.invalid/1.10.0"},
      {"tag_name": "1.2.0+again", "body": "Same version, later in the feed"},
      {"tag_name": "1.1.0", "published_at": "yesterday"}
    ])";
    QString error = QStringLiteral("untouched");
    const auto releases = ReleaseHistory::interpret(body, &error);
    ASSERT_TRUE(releases.has_value());
    // Success leaves the caller's error text as it was.
    EXPECT_EQ(error, "untouched");
    // Of ten entries six are dropped: the draft, the beta tag, the prerelease, the text, the
    // number and the tag that is no version.
    ASSERT_EQ(releases->size(), 4);
    EXPECT_EQ((*releases)[0].version, "1.10.0");
    EXPECT_EQ((*releases)[0].published, QDate(2024, 5, 6));
    // The page address was plain http, so it is left empty while the release stays.
    EXPECT_TRUE((*releases)[0].page.isEmpty());
    EXPECT_TRUE((*releases)[0].notes.isEmpty());
    EXPECT_EQ((*releases)[1].version, "1.2.0");
    EXPECT_EQ((*releases)[1].notes, "Second");
    // 23:30 at two hours behind UTC is 01:30 UTC on the next day, so the date kept is the UTC one.
    EXPECT_EQ((*releases)[1].published, QDate(2024, 3, 2));
    EXPECT_EQ((*releases)[1].page.toString(), "https://example.invalid/1.2.0");
    // Equal versions keep the feed's order.
    EXPECT_EQ((*releases)[2].version, "1.2.0");
    EXPECT_EQ((*releases)[2].notes, "Same version, later in the feed");
    EXPECT_EQ((*releases)[3].version, "1.1.0");
    // An unreadable date costs only the date, not the entry.
    EXPECT_FALSE((*releases)[3].published.isValid());
}

TEST(ReleaseHistory, MalformedListsFail) {
    for (const char* body : {"", "{\"tag_name\": \"1.0.0\"}", "[", "null"}) {
        QString error;
        EXPECT_FALSE(ReleaseHistory::interpret(body, &error).has_value()) << body;
        EXPECT_EQ(error, "the release list was malformed") << body;
    }
    // The error pointer may be left out.
    EXPECT_FALSE(ReleaseHistory::interpret("{}").has_value());
    const auto empty = ReleaseHistory::interpret("[]");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->isEmpty());
}

TEST(ReleaseHistory, ComparesTextsAndTellsReleases) {
    // A text that is no version sorts below every real one, and two such texts are equal.
    EXPECT_GT(ReleaseHistory::compare("1.2.0", "not a version"), 0);
    EXPECT_LT(ReleaseHistory::compare("", "0.0.1"), 0);
    EXPECT_EQ(ReleaseHistory::compare("abc", "xyz"), 0);
    EXPECT_GT(ReleaseHistory::compare("1.10.0", "v1.9.9"), 0);
    EXPECT_EQ(ReleaseHistory::compare("1.0.0+a", "1.0.0"), 0);
    EXPECT_LT(ReleaseHistory::compare("1.0.0-rc.1", "1.0.0"), 0);

    EXPECT_TRUE(ReleaseHistory::is_release("1.7.0"));
    EXPECT_TRUE(ReleaseHistory::is_release("v1.7.0"));
    // Build metadata is ignored when comparing but still rules out a release.
    EXPECT_FALSE(ReleaseHistory::is_release("1.7.0+dev"));
    EXPECT_FALSE(ReleaseHistory::is_release("1.7.0-beta"));
    EXPECT_FALSE(ReleaseHistory::is_release("1.7"));
}
