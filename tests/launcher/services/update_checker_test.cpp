// The update verdict from a latest-release reply, and the check's calling rules.
#include <gtest/gtest.h>

#include <QByteArray>
#include <memory>
#include <vector>

#include "services/update_checker.h"

using sov::launcher::UpdateChecker;
using sov::launcher::UpdateFeedProvider;
using Status = UpdateChecker::Status;

namespace {

// Checks UpdateChecker without a network. The verdict tests pass JSON bodies, many of them built
// by release(), straight to the static interpret(); extra is pasted in before the closing brace,
// so it has to begin with a comma. The other tests go through check() and the checked signal.
// HeldFeed stores the callbacks there, so a test decides when an answer arrives, even after the
// checker is gone.
QByteArray release(const char* tag, const char* extra = "") {
    return QByteArray("{\"tag_name\": \"") + tag + "\"" + extra + "}";
}

// A feed that keeps the callbacks until the test answers.
class HeldFeed : public UpdateFeedProvider {
public:
    // Nothing is called back from here, so a check stays open until the test invokes the stored
    // callback itself.
    void fetch_latest_release(Callback callback) override { callbacks.push_back(std::move(callback)); }
    void fetch_releases(Callback callback) override { callbacks.push_back(std::move(callback)); }
    std::vector<Callback> callbacks;
};

}  // namespace

TEST(UpdateChecker, VerdictOnTheLatestRelease) {
    struct Case {
        QByteArray body;
        const char* current;
        Status status;
        const char* latest;
        const char* error;
    };
    // The rows run from usable releases to broken ones. A leading v and build metadata are removed
    // from the reported version, so v1.8.0+build.3 becomes 1.8.0. A release candidate is older
    // than its final version, so 1.8.0-rc.2 is offered 1.8.0. An older latest release, 1.6.9
    // against 1.7.0, still counts as up to date. When the check fails, latest stays empty and the
    // error says whether the JSON, the release or the launcher's own version was at fault.
    const std::vector<Case> cases = {
        {release("1.8.0"), "1.7.0", Status::UpdateAvailable, "1.8.0", ""},
        {release("v1.8.0"), "1.7.0", Status::UpdateAvailable, "1.8.0", ""},
        {release("v1.8.0+build.3"), "v1.7.0", Status::UpdateAvailable, "1.8.0", ""},
        {release("1.8.0"), "1.8.0-rc.2", Status::UpdateAvailable, "1.8.0", ""},
        {release("1.7.0"), "1.7.0", Status::UpToDate, "1.7.0", ""},
        {release("1.6.9"), "1.7.0", Status::UpToDate, "1.6.9", ""},
        {release("1.8.0", ", \"draft\": false, \"prerelease\": false"), "1.7.0", Status::UpdateAvailable, "1.8.0", ""},
        {release("1.8.0-rc.1"), "1.7.0", Status::CouldNotCheck, "", "the latest release is not a usable stable version"},
        {release("1.8.0", ", \"prerelease\": true"), "1.7.0", Status::CouldNotCheck, "",
         "the latest release is not a usable stable version"},
        {release("1.8.0", ", \"draft\": true"), "1.7.0", Status::CouldNotCheck, "",
         "the latest release is not a usable stable version"},
        {release("latest"), "1.7.0", Status::CouldNotCheck, "", "the latest release is not a usable stable version"},
        {"{\"tag_name\": 180}", "1.7.0", Status::CouldNotCheck, "", "the latest release is not a usable stable version"},
        {"{}", "1.7.0", Status::CouldNotCheck, "", "the latest release is not a usable stable version"},
        {"{\"tag_name\": ", "1.7.0", Status::CouldNotCheck, "", "the release information was malformed"},
        {"", "1.7.0", Status::CouldNotCheck, "", "the release information was malformed"},
        {release("1.8.0"), "dev", Status::CouldNotCheck, "", "this build has no release version"},
        {release("1.8.0"), "", Status::CouldNotCheck, "", "this build has no release version"},
    };
    for (const Case& c : cases) {
        const UpdateChecker::Result result = UpdateChecker::interpret(c.body, QString::fromUtf8(c.current));
        // The body and the current version are printed on failure, since the rows share these
        // lines.
        EXPECT_EQ(result.status, c.status) << c.body.constData() << " / " << c.current;
        EXPECT_EQ(result.latest_version, QString::fromUtf8(c.latest)) << c.body.constData();
        EXPECT_EQ(result.error, QString::fromUtf8(c.error)) << c.body.constData();
    }
}

TEST(UpdateChecker, KeepsOnlyHttpsAddresses) {
    const QByteArray body = R"({"tag_name": "2.0.0", "body": "Notes \u00e9", "html_url": "http://example.invalid/r",
      "assets": [
        {"name": "a.zip", "browser_download_url": "https://example.invalid/old-a"},
        {"name": "b.zip", "browser_download_url": "http://example.invalid/b"},
        {"name": "", "browser_download_url": "https://example.invalid/empty"},
        {"browser_download_url": "https://example.invalid/nameless"},
        {"name": "c.zip"},
        "not an object",
        {"name": "a.zip", "browser_download_url": "https://example.invalid/new-a"}
      ]})";
    const UpdateChecker::Result result = UpdateChecker::interpret(body, QStringLiteral("1.0.0"));
    EXPECT_EQ(result.status, Status::UpdateAvailable);
    EXPECT_EQ(result.release_notes, QString::fromUtf8("Notes \u00e9"));
    // The page address is plain http and is dropped, yet the update is still reported.
    EXPECT_TRUE(result.release_page.isEmpty());
    // Seven entries leave one asset: b.zip has an http address, two have no usable name, c.zip has
    // no address and one isn't an object.
    ASSERT_EQ(result.assets.size(), 1);
    // a.zip is listed twice, and the later entry wins.
    EXPECT_EQ(result.assets.value("a.zip").toString(), "https://example.invalid/new-a");

    // assets is an object here instead of an array; it is treated as no assets and doesn't spoil
    // the verdict.
    const UpdateChecker::Result no_assets =
        UpdateChecker::interpret(R"({"tag_name": "2.0.0", "assets": {"name": "x"}})", QStringLiteral("1.0.0"));
    EXPECT_EQ(no_assets.status, Status::UpdateAvailable);
    EXPECT_TRUE(no_assets.assets.isEmpty());
}

TEST(UpdateChecker, WithoutAFeedReportsNotConfigured) {
    UpdateChecker checker(nullptr, QStringLiteral("1.7.0"), QString());
    std::vector<Status> seen;
    QObject::connect(&checker, &UpdateChecker::checked, [&](const UpdateChecker::Result& r) { seen.push_back(r.status); });
    checker.check();
    // The result is there as soon as check() returns, with no event loop run in between.
    EXPECT_EQ(seen, std::vector<Status>{Status::NotConfigured});
}

TEST(UpdateChecker, SecondCheckWhileOneRunsReportsOnce) {
    HeldFeed feed;
    UpdateChecker checker(&feed, QStringLiteral("1.7.0"), QStringLiteral("veyl/native"));
    std::vector<UpdateChecker::Result> seen;
    QObject::connect(&checker, &UpdateChecker::checked, [&](const UpdateChecker::Result& r) { seen.push_back(r); });
    checker.check();
    checker.check();
    // The second check() asked the feed nothing, because the first was still open.
    ASSERT_EQ(feed.callbacks.size(), 1u);
    EXPECT_TRUE(seen.empty());
    UpdateFeedProvider::Response failure;
    failure.error = QStringLiteral("Connection refused");
    // Answers the one open request by hand; the feed's error text must reach the result unchanged.
    feed.callbacks[0](failure);
    // Two calls to check() share this single report.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].status, Status::CouldNotCheck);
    EXPECT_EQ(seen[0].error, "Connection refused");

    // The next check asks the feed again.
    checker.check();
    // A failed answer also ends the check; if the checker still thought itself busy, the count
    // would stay at 1.
    EXPECT_EQ(feed.callbacks.size(), 2u);
}

TEST(UpdateChecker, AnswerAfterTheCheckerIsGoneIsIgnored) {
    HeldFeed feed;
    auto checker = std::make_unique<UpdateChecker>(&feed, QStringLiteral("1.7.0"), QStringLiteral("veyl/native"));
    checker->check();
    // Destroys the checker while the feed still holds its callback, as when the launcher closes
    // during a check.
    checker.reset();
    UpdateFeedProvider::Response response;
    response.ok = true;
    response.body = release("1.8.0");
    // The callback must notice that its checker is gone. Reaching the end without a crash is the
    // whole test, as no object is left to ask.
    feed.callbacks[0](response);
    SUCCEED();
}
