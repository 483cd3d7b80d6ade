// Streaming downloads from a loopback HTTP server: chunks, progress, cancel and failures.
#include <gtest/gtest.h>

#include <QByteArray>
#include <memory>
#include <optional>
#include <vector>

#include "launcher/qt_wait.h"
#include "launcher/services/loopback_http_server.h"
#include "services/download_provider.h"

using sov::launcher::DownloadProvider;
using sov::launcher::QtDownloadProvider;

namespace {

// Gathers what the callbacks of one download deliver. done stays empty until the completion
// callback has run, so the tests poll it to see the end and check that it is empty to prove no end
// was reported.
struct Outcome {
    QByteArray bytes;
    // Pairs of received and total bytes in order of arrival, so front() is the earliest report and
    // back() the last.
    std::vector<std::pair<std::int64_t, std::int64_t>> progress;
    std::optional<DownloadProvider::Done> done;
};

// The callbacks keep a reference to outcome, so it has to stay alive until done arrives or the
// provider is destroyed. Chunks are appended, so each download needs a fresh Outcome.
void download(DownloadProvider& provider, const QUrl& url, Outcome& outcome) {
    provider.get(
        url, [&](const QByteArray& chunk) { outcome.bytes += chunk; },
        [&](std::int64_t received, std::int64_t total) { outcome.progress.emplace_back(received, total); },
        [&](const DownloadProvider::Done& done) { outcome.done = done; });
}

// Byte i is i * 7 modulo 256: 0, 7, 14 and so on, with byte 37 wrapping from 259 to 3. The
// sequence repeats only after 256 bytes, so most lost, repeated or swapped pieces show up when
// bodies are compared.
QByteArray pattern(qsizetype size) {
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>((i * 7) & 0xff);
    }
    return bytes;
}

}  // namespace

TEST(Downloads, StreamsTheBodyAndReportsProgress) {
    LoopbackHttpServer server;
    // 3145733 bytes, five past a multiple of 1048576, so the body doesn't end on a round boundary
    // and a dropped short tail would be noticed.
    const QByteArray body = pattern(3 * 1048576 + 5);
    server.set("/package", {200, body});
    QtDownloadProvider provider;
    Outcome outcome;
    download(provider, QUrl(server.root() + "/package"), outcome);
    ASSERT_TRUE(run_until([&] { return outcome.done.has_value(); }, 20000));
    EXPECT_TRUE(outcome.done->ok);
    EXPECT_FALSE(outcome.done->cancelled);
    EXPECT_TRUE(outcome.done->error.isEmpty());
    EXPECT_EQ(outcome.bytes, body);
    ASSERT_FALSE(outcome.progress.empty());
    // Only the last report has fixed numbers; how many come before it depends on how the body is
    // split on its way.
    EXPECT_EQ(outcome.progress.back().first, body.size());
    EXPECT_EQ(outcome.progress.back().second, body.size());
    EXPECT_EQ(server.requests().first().headers.value("user-agent"), "sov-native-launcher");
}

TEST(Downloads, UnknownSizeIsReportedAsZeroTotal) {
    LoopbackHttpServer server;
    LoopbackHttpServer::Reply reply{200, pattern(70000)};
    reply.unknown_length = true;
    reply.hold_after = 5000;
    server.set("/sums", reply);
    QtDownloadProvider provider;
    Outcome outcome;
    download(provider, QUrl(server.root() + "/sums"), outcome);
    // While the size is unknown the network layer reports a total of -1. It reports progress at
    // most every so often, so the rest of the body comes after a pause.
    ASSERT_TRUE(run_until([&] { return !outcome.bytes.isEmpty(); }));
    run_for(250);
    server.release();
    ASSERT_TRUE(run_until([&] { return outcome.done.has_value(); }));
    ASSERT_FALSE(outcome.progress.empty());
    // The first report dates from the time the size was still unknown, so it has to show 0 in
    // place of the network layer's -1.
    EXPECT_EQ(outcome.progress.front().second, 0);
    EXPECT_TRUE(outcome.done->ok);
    EXPECT_EQ(outcome.bytes.size(), 70000);
    // Later totals may be zero or a real size, but a negative one at any point fails, and the
    // message gives the received count.
    for (const auto& [received, total] : outcome.progress) {
        EXPECT_GE(total, 0) << received;
    }
}

TEST(Downloads, CancelReportsCancelledWithoutError) {
    LoopbackHttpServer server;
    LoopbackHttpServer::Reply reply{200, pattern(200000)};
    // Holding back most of the 200000 bytes keeps the download unfinished, so the cancel can't
    // lose a race against normal completion.
    reply.hold_after = 1000;
    server.set("/package", reply);
    QtDownloadProvider provider;
    Outcome outcome;
    download(provider, QUrl(server.root() + "/package"), outcome);
    // Waiting for the first bytes makes the cancel land in the middle of the body, not before the
    // reply has begun.
    ASSERT_TRUE(run_until([&] { return !outcome.bytes.isEmpty(); }));
    provider.cancel();
    ASSERT_TRUE(run_until([&] { return outcome.done.has_value(); }));
    // A cancelled download still ends through done, but as neither a success nor an error: ok is
    // false and the error text stays empty.
    EXPECT_FALSE(outcome.done->ok);
    EXPECT_TRUE(outcome.done->cancelled);
    EXPECT_TRUE(outcome.done->error.isEmpty());

    // Cancelling with nothing running does nothing, and the next download starts clean.
    provider.cancel();
    server.set("/next", {200, "next"});
    // The first outcome already has done set, which would end the wait below at once, and it holds
    // partial bytes.
    Outcome next;
    download(provider, QUrl(server.root() + "/next"), next);
    ASSERT_TRUE(run_until([&] { return next.done.has_value(); }));
    EXPECT_TRUE(next.done->ok);
    EXPECT_FALSE(next.done->cancelled);
    EXPECT_EQ(next.bytes, "next");
}

TEST(Downloads, HttpErrorIsAFailureWithText) {
    LoopbackHttpServer server;
    QtDownloadProvider provider;
    Outcome outcome;
    // No reply was set for this path, so the request has to end as a failure, told apart from a
    // cancel by its error text.
    download(provider, QUrl(server.root() + "/missing"), outcome);
    ASSERT_TRUE(run_until([&] { return outcome.done.has_value(); }));
    EXPECT_FALSE(outcome.done->ok);
    EXPECT_FALSE(outcome.done->cancelled);
    EXPECT_FALSE(outcome.done->error.isEmpty());
}

TEST(Downloads, DestroyingTheProviderMidwayCallsNothing) {
    LoopbackHttpServer server;
    LoopbackHttpServer::Reply reply{200, pattern(100000)};
    reply.hold_after = 100;
    server.set("/package", reply);
    auto provider = std::make_unique<QtDownloadProvider>();
    Outcome outcome;
    download(*provider, QUrl(server.root() + "/package"), outcome);
    ASSERT_TRUE(run_until([&] { return !outcome.bytes.isEmpty(); }));
    // The provider goes while the reply is still held back; the rest of the body is released only
    // afterwards, when no callback may run any more.
    provider.reset();
    server.release();
    // A callback that must not come can't be waited for, so the events get a fixed time in which a
    // stray one would show.
    run_for(100);
    EXPECT_FALSE(outcome.done.has_value());
}
