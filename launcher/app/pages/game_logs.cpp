// Run log naming and pruning.
#include "pages/game_logs.h"

#include <QDateTime>
#include <QTimeZone>
#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "common/files_provider.h"
#include "services/bug_report.h"

namespace sov::launcher {
namespace fs = std::filesystem;
namespace {

// A second run within the same second is rare (a game that fails at once and Play pressed again);
// three digits keep byte order equal to start order.
constexpr int max_runs_per_second = 999;

std::set<std::string> runs_in(const fs::path& directory, std::vector<FileEntry>* listed = nullptr) {
    std::error_code code;
    std::vector<FileEntry> entries = files_provider().list(directory, false, code);
    if (code) {
        entries.clear();
    }
    std::set<std::string> runs;
    for (const FileEntry& entry : entries) {
        const std::string run = BugReport::run_of(path_to_utf8(entry.path.filename()));
        if (!run.empty()) {
            runs.insert(run);
        }
    }
    if (listed != nullptr) {
        *listed = std::move(entries);
    }
    return runs;
}

}  // namespace

fs::path new_game_log(const fs::path& logs_directory, std::int64_t now) {
    const QByteArray stamp = QDateTime::fromSecsSinceEpoch(now, QTimeZone::utc())
                                 .toString(QString::fromLatin1(game_log_time_format.data(),
                                                               static_cast<qsizetype>(game_log_time_format.size())))
                                 .toUtf8();
    const std::string base = std::string(game_log_prefix) + stamp.constData();
    const std::set<std::string> taken = runs_in(logs_directory);
    std::string run = base;
    for (int number = 2; taken.count(run) != 0 && number <= max_runs_per_second; ++number) {
        char suffix[8];
        std::snprintf(suffix, sizeof suffix, "-%03d", number);
        run = base + suffix;
    }
    return logs_directory / path_from_utf8(run + std::string(game_log_suffix));
}

void prune_game_logs(const fs::path& directory, std::size_t kept) {
    std::vector<FileEntry> entries;
    const std::set<std::string> runs = runs_in(directory, &entries);
    if (runs.size() <= kept || kept == 0) {
        return;
    }
    // The set is sorted byte-wise: the cut-off is the oldest run that stays.
    const std::string& cut_off = *std::prev(runs.end(), static_cast<std::ptrdiff_t>(kept));
    FilesProvider& files = files_provider();
    for (const FileEntry& entry : entries) {
        const std::string run = BugReport::run_of(path_to_utf8(entry.path.filename()));
        if (!run.empty() && run < cut_off) {
            std::error_code ignored;
            files.remove(entry.path, ignored);
        }
    }
}

}  // namespace sov::launcher
