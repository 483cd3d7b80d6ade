// The release feed over a loopback HTTP server, and the update check built on it.
#include <gtest/gtest.h>

#include <QByteArray>
#include <memory>
#include <optional>

#include "launcher/qt_wait.h"
#include "launcher/services/loopback_http_server.h"
#include "services/update_checker.h"
#include "services/update_feed.h"

using sov::launcher::GitHubUpdateFeedProvider;
using sov::launcher::UpdateChecker;
using sov::launcher::UpdateFeedProvider;

namespace {

// Drives the real GitHubUpdateFeedProvider against LoopbackHttpServer, so requests and replies
// pass through actual sockets. A test sets the reply for a target, builds the feed with the
// server's root in place of the public address, and waits for the callback. The server matches the
// whole target including its query, so a wrong path shows up as a 404. fetch_latest() looks at the
// bare response, while check() puts an UpdateChecker on top to see the verdict made from it.
const QByteArray latest_target = "/repos/veyl/native/releases/latest";
const QByteArray list_target = "/repos/veyl/native/releases?per_page=20";

const QByteArray latest_body = R"({
  "tag_name": "v1.8.0", "draft": false, "prerelease": false, "body": "Fixes.",
  "html_url": "https://example.invalid/releases/v1.8.0",
  "assets": [{"name": "sov-native-1.8.0.AppImage", "browser_download_url": "https://example.invalid/a"},
             {"name": "insecure.zip", "browser_download_url": "http://example.invalid/b"}]
})";

// Turns the callback into a return value. The result of run_until isn't looked at, so a callback
// that never comes gives an empty optional, which the callers assert on.
std::optional<UpdateFeedProvider::Response> fetch_latest(GitHubUpdateFeedProvider& feed) {
    std::optional<UpdateFeedProvider::Response> response;
    feed.fetch_latest_release([&](const UpdateFeedProvider::Response& r) { response = r; });
    run_until([&] { return response.has_value(); });
    return response;
}

// One update check of a 1.7.0 launcher against the feed.
std::optional<UpdateChecker::Result> check(UpdateFeedProvider& feed) {
    // The checker lives only for this call, while the feed belongs to the caller and can be used
    // again.
    UpdateChecker checker(&feed, QStringLiteral("1.7.0"), QStringLiteral("veyl/native"));
    std::optional<UpdateChecker::Result> result;
    QObject::connect(&checker, &UpdateChecker::checked, [&](const UpdateChecker::Result& r) { result = r; });
    checker.check();
    run_until([&] { return result.has_value(); });
    return result;
}

}  // namespace

TEST(UpdateFeed, LatestReleaseRequestAndUpdateAvailable) {
    LoopbackHttpServer server;
    server.set(latest_target, {200, latest_body});
    // The root ends in a slash here and in none of the other tests; the target must come out the
    // same, with no double slash.
    GitHubUpdateFeedProvider feed(QStringLiteral("veyl/native"), nullptr, server.root() + "/");

    const auto response = fetch_latest(feed);
    ASSERT_TRUE(response.has_value());
    EXPECT_TRUE(response->ok);
    EXPECT_FALSE(response->not_found);
    EXPECT_EQ(response->body, latest_body);
    // Checked before check() below, which sends a second request.
    ASSERT_EQ(server.requests().size(), 1);
    const auto& request = server.requests().first();
    EXPECT_EQ(request.target, latest_target);
    // Header names are looked up in lower case because the server stores them that way.
    EXPECT_EQ(request.headers.value("accept"), "application/vnd.github+json");
    EXPECT_EQ(request.headers.value("user-agent"), "sov-native-launcher");

    const auto result = check(feed);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->status, UpdateChecker::Status::UpdateAvailable);
    EXPECT_EQ(result->latest_version, "1.8.0");
    EXPECT_EQ(result->release_notes, "Fixes.");
    EXPECT_EQ(result->release_page.toString(), "https://example.invalid/releases/v1.8.0");
    // insecure.zip has an http address and is left out.
    ASSERT_EQ(result->assets.size(), 1);
    EXPECT_EQ(result->assets.value("sov-native-1.8.0.AppImage").toString(), "https://example.invalid/a");
}

TEST(UpdateFeed, NotFoundBecomesTheRepositoryMessage) {
    LoopbackHttpServer server;
    // No reply is set, so the server answers with its built-in 404.
    GitHubUpdateFeedProvider feed(QStringLiteral("veyl/native"), nullptr, server.root());
    const auto response = fetch_latest(feed);
    ASSERT_TRUE(response.has_value());
    EXPECT_FALSE(response->ok);
    EXPECT_TRUE(response->not_found);
    // The server did send a JSON message with the 404, but the feed doesn't pass it on.
    EXPECT_TRUE(response->body.isEmpty());
    EXPECT_FALSE(response->error.isEmpty());

    const auto result = check(feed);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->status, UpdateChecker::Status::CouldNotCheck);
    // The checker words this from the repository name it was given, in place of the feed's own
    // error text.
    EXPECT_EQ(result->error, "GitHub couldn't find the releases of veyl/native");
}

TEST(UpdateFeed, ReplyOverOneMebibyteIsAborted) {
    LoopbackHttpServer server;
    // Three times the limit of 1048576 bytes, so the body is well past it and not just at the
    // edge.
    server.set(latest_target, {200, QByteArray(3 * 1048576, 'x')});
    GitHubUpdateFeedProvider feed(QStringLiteral("veyl/native"), nullptr, server.root());
    const auto response = fetch_latest(feed);
    ASSERT_TRUE(response.has_value());
    EXPECT_FALSE(response->ok);
    // Going over the limit is an ordinary failure and must not be taken for a missing repository.
    EXPECT_FALSE(response->not_found);
    EXPECT_TRUE(response->body.isEmpty());
    EXPECT_FALSE(response->error.isEmpty());
}

TEST(UpdateFeed, ReplyOfExactlyOneMebibyteIsRead) {
    LoopbackHttpServer server;
    // The limit itself is still allowed; together with the test above this pins the check to more
    // than, not at least.
    server.set(latest_target, {200, QByteArray(1048576, 'y')});
    GitHubUpdateFeedProvider feed(QStringLiteral("veyl/native"), nullptr, server.root());
    const auto response = fetch_latest(feed);
    ASSERT_TRUE(response.has_value());
    EXPECT_TRUE(response->ok);
    EXPECT_EQ(response->body.size(), 1048576);
}

TEST(UpdateFeed, SecondRequestWhileOneIsInFlightIsDropped) {
    LoopbackHttpServer server;
    LoopbackHttpServer::Reply held{200, latest_body};
    // The server sends the headers and 10 bytes of the body, which keeps the first request open
    // until release().
    held.hold_after = 10;
    server.set(latest_target, held);
    GitHubUpdateFeedProvider feed(QStringLiteral("veyl/native"), nullptr, server.root());
    int first = 0;
    int second = 0;
    feed.fetch_latest_release([&](const UpdateFeedProvider::Response&) { ++first; });
    // Waits until the server has seen the first request, so the second call surely overlaps with
    // it.
    ASSERT_TRUE(run_until([&] { return server.requests().size() == 1; }));
    feed.fetch_latest_release([&](const UpdateFeedProvider::Response&) { ++second; });
    server.release();
    ASSERT_TRUE(run_until([&] { return first == 1; }));
    // Leaves time for a wrong second callback or request to show up before the counts are checked.
    run_for(100);
    EXPECT_EQ(first, 1);
    // The dropped call's callback isn't run at all, not even with an error, so a caller can't
    // count on an answer.
    EXPECT_EQ(second, 0);
    EXPECT_EQ(server.requests().size(), 1);

    // Once it has finished, the slot is free again.
    server.set(latest_target, {200, latest_body});
    EXPECT_TRUE(fetch_latest(feed).has_value());
}

TEST(UpdateFeed, ReleaseListAskForTheFirstPage) {
    LoopbackHttpServer server;
    // The key carries per_page=20, so a feed asking for another page size would get the 404.
    server.set(list_target, {200, "[]"});
    GitHubUpdateFeedProvider feed(QStringLiteral("veyl/native"), nullptr, server.root());
    std::optional<UpdateFeedProvider::Response> response;
    feed.fetch_releases([&](const UpdateFeedProvider::Response& r) { response = r; });
    ASSERT_TRUE(run_until([&] { return response.has_value(); }));
    EXPECT_TRUE(response->ok);
    EXPECT_EQ(response->body, "[]");
}

TEST(UpdateFeed, RefusedConnectionIsANetworkError) {
    auto server = std::make_unique<LoopbackHttpServer>();
    // The address has to be read while the server still listens; after the reset nothing accepts
    // connections on that port, so the attempt is refused.
    const QString root = server->root();
    server.reset();
    GitHubUpdateFeedProvider feed(QStringLiteral("veyl/native"), nullptr, root);
    const auto response = fetch_latest(feed);
    ASSERT_TRUE(response.has_value());
    EXPECT_FALSE(response->ok);
    // No HTTP reply arrived at all, so this must stay distinct from a 404.
    EXPECT_FALSE(response->not_found);
    EXPECT_FALSE(response->error.isEmpty());
}
