// Bug-report archives and the new-issue address.
#include "services/bug_report.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QTimeZone>
#include <QUrlQuery>
#include <algorithm>
#include <istream>
#include <memory>
#include <vector>

#include "common/atomic_file.h"
#include "common/files_provider.h"
#include "common/zip_writer.h"
#include "services/path_text.h"

#ifndef SOV_ISSUE_SITE
#define SOV_ISSUE_SITE "https://github.com"
#endif

namespace sov::launcher {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view report_name = "report.txt";
constexpr const char* stamp_format = "yyyyMMdd-HHmmss";
// Room kept in report.txt for the list of entries that did not fit into the zip.
constexpr std::size_t left_out_note_bytes = 65'536;
// A second report within the same second gets "-2", "-3"... rather than replacing the first.
constexpr int max_same_second_reports = 999;

bool ends_with(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::optional<std::string> read_file(const fs::path& path, std::uint64_t tail) {
    std::unique_ptr<std::istream> stream = files_provider().open_read(path, std::ios::binary);
    if (!stream || !stream->good()) {
        return std::nullopt;
    }
    if (tail > 0) {
        stream->seekg(0, std::ios::end);
        const std::streamoff size = stream->tellg();
        if (size < 0) {
            return std::nullopt;
        }
        const auto start = static_cast<std::uint64_t>(size) > tail ? size - static_cast<std::streamoff>(tail) : 0;
        stream->seekg(start, std::ios::beg);
    }
    std::string data;
    char buffer[65536];
    while (stream->read(buffer, sizeof buffer) || stream->gcount() > 0) {
        data.append(buffer, static_cast<std::size_t>(stream->gcount()));
    }
    if (stream->bad()) {
        return std::nullopt;
    }
    return data;
}

// The value of the first line that starts with `key`; only line beginnings are compared, so
// "playback device: " never counts as "device: ".
QString keyed_line(const std::string& text, std::string_view key) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string_view line(text.data() + start, end - start);
        if (line.substr(0, key.size()) == key) {
            const std::string_view value = line.substr(key.size());
            return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())).trimmed();
        }
        start = end + 1;
    }
    return {};
}

std::string utf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::string human_size(std::uint64_t bytes) {
    return std::to_string(bytes) + " bytes";
}

// `folder` itself when it lies strictly inside `base` once links and ".." are resolved.
std::optional<fs::path> inside(const fs::path& folder, const fs::path& base) {
    if (folder.empty() || base.empty()) {
        return std::nullopt;
    }
    FilesProvider& files = files_provider();
    std::error_code code;
    const fs::path real_folder = files.weakly_canonical(folder, code);
    if (code) {
        return std::nullopt;
    }
    const fs::path real_base = files.weakly_canonical(base, code);
    if (code) {
        return std::nullopt;
    }
    auto f = real_folder.begin();
    for (auto b = real_base.begin(); b != real_base.end(); ++b, ++f) {
        if (b->empty() && std::next(b) == real_base.end()) {
            break;  // a trailing separator
        }
        if (f == real_folder.end() || *f != *b) {
            return std::nullopt;
        }
    }
    if (f == real_folder.end() || (f->empty() && std::next(f) == real_folder.end())) {
        return std::nullopt;  // the sessions folder itself, not one session
    }
    return real_folder;
}

// Gathers the entries of one report. report.txt goes first, but what does not fit into a zip is
// only known at the end, so entries are prepared (compressed) as they come and written at `finish`.
class Bundle {
public:
    Bundle(QString home, std::int64_t now)
        : writer_(&BugReport::deflate), home_(std::move(home)), now_(now) {
        // A home folder that is only a root would turn every separator into "~".
        const QString trimmed = QDir::fromNativeSeparators(home_);
        if (trimmed == "/" || (trimmed.size() <= 3 && trimmed.endsWith(":/"))) {
            home_.clear();
        }
    }

    void add(const std::string& name, std::string data) {
        pending_.push_back(writer_.prepare(name, scrubbed(name, std::move(data)), now_));
    }

    // Reads a file whole (or its tail) and adds it; unreadable files are left out silently.
    void add_file(const std::string& name, const fs::path& path, std::uint64_t tail = 0) {
        if (tail == 0) {
            std::error_code code;
            const std::uint64_t size = files_provider().file_size(path, code);
            if (!code && size > ZipWriter::max_archive_bytes) {
                left_out_.push_back(name + " (" + human_size(size) + ", more than a zip can hold)");
                return;
            }
        }
        if (std::optional<std::string> data = read_file(path, tail)) {
            add(name, std::move(*data));
        }
    }

    void add_folder(const std::string& prefix, const fs::path& folder) {
        std::error_code code;
        std::vector<FileEntry> entries = files_provider().list(folder, true, code);
        if (code) {
            return;
        }
        std::vector<fs::path> paths;
        for (const FileEntry& entry : entries) {
            // Links could point anywhere on the user's disk; the game writes none.
            if (entry.regular && !entry.symlink) {
                paths.push_back(entry.path);
            }
        }
        std::sort(paths.begin(), paths.end());
        for (const fs::path& path : paths) {
            std::string relative = path_to_utf8(path.lexically_relative(folder));
            std::replace(relative.begin(), relative.end(), '\\', '/');
            add_file(prefix + relative, path);
        }
    }

    std::string finish(const QString& summary) {
        std::string report = scrubbed(std::string(report_name), utf8(summary));
        const std::uint64_t report_room = ZipWriter::local_header_bytes + ZipWriter::central_header_bytes +
                                          2 * report_name.size() + report.size() + left_out_note_bytes;
        const std::uint64_t room = ZipWriter::max_archive_bytes - ZipWriter::end_record_bytes - report_room;
        std::uint64_t used = 0;
        std::vector<ZipWriter::Prepared> accepted;
        for (ZipWriter::Prepared& prepared : pending_) {
            const std::uint64_t bytes = prepared.archive_bytes();
            if (!prepared.fits_format || accepted.size() + 1 >= ZipWriter::max_entries || bytes > room - used) {
                left_out_.push_back(prepared.entry.name + " (" + human_size(prepared.entry.size) +
                                    ", no room left in the zip)");
                continue;
            }
            used += bytes;
            accepted.push_back(std::move(prepared));
        }
        pending_.clear();
        report += left_out_note();
        writer_.add(report_name, report, now_);
        for (ZipWriter::Prepared& prepared : accepted) {
            writer_.add(std::move(prepared));
        }
        return writer_.finish();
    }

private:
    std::string left_out_note() const {
        if (left_out_.empty()) {
            return {};
        }
        std::string note = "\nLeft out of this zip, too big for it:\n";
        std::size_t listed = 0;
        for (const std::string& line : left_out_) {
            if (note.size() + line.size() + 64 > left_out_note_bytes) {
                break;
            }
            note += line + "\n";
            ++listed;
        }
        if (listed < left_out_.size()) {
            note += "and " + std::to_string(left_out_.size() - listed) + " more\n";
        }
        return note;
    }

    std::string scrubbed(const std::string& name, std::string data) const {
        if (home_.isEmpty() || !is_text(name)) {
            return data;
        }
        QString text = QString::fromUtf8(data.data(), static_cast<qsizetype>(data.size()));
        text.replace(QDir::fromNativeSeparators(home_), QStringLiteral("~"), Qt::CaseSensitive);
        text.replace(QDir::toNativeSeparators(home_), QStringLiteral("~"), Qt::CaseSensitive);
        return utf8(text);
    }

    static bool is_text(const std::string& name) {
        const std::size_t slash = name.rfind('/');
        if (name.substr(slash == std::string::npos ? 0 : slash + 1) == "end") {
            return true;  // the session folder's end file
        }
        return std::any_of(BugReport::text_extensions.begin(), BugReport::text_extensions.end(),
                           [&](std::string_view extension) { return ends_with(name, extension); });
    }

    ZipWriter writer_;
    QString home_;
    std::int64_t now_;
    std::vector<ZipWriter::Prepared> pending_;
    std::vector<std::string> left_out_;
};

fs::path unused_zip_path(const fs::path& folder, std::int64_t now) {
    const QString stamp = QDateTime::fromSecsSinceEpoch(now, QTimeZone::utc()).toString(stamp_format);
    const std::string base = std::string(BugReport::zip_prefix) + utf8(stamp);
    FilesProvider& files = files_provider();
    for (int number = 1; number <= max_same_second_reports; ++number) {
        const std::string name = number == 1 ? base + ".zip" : base + "-" + std::to_string(number) + ".zip";
        const fs::path path = folder / path_from_utf8(name);
        std::error_code code;
        if (!files.exists(path, code) && !code) {
            return path;
        }
    }
    return folder / path_from_utf8(base + ".zip");
}

}  // namespace

std::string BugReport::run_of(const std::string& file_name) {
    if (file_name.rfind(game_run_prefix, 0) != 0) {
        return {};
    }
    for (const std::string_view suffix : run_suffixes) {
        if (ends_with(file_name, suffix)) {
            return file_name.substr(0, file_name.size() - suffix.size());
        }
    }
    return {};
}

std::optional<fs::path> BugReport::latest_run(const fs::path& logs_directory) {
    std::error_code code;
    std::vector<FileEntry> entries = files_provider().list(logs_directory, false, code);
    if (code) {
        entries.clear();
    }
    std::string newest;
    for (const FileEntry& entry : entries) {
        const std::string run = run_of(path_to_utf8(entry.path.filename()));
        if (!run.empty() && run > newest) {
            newest = run;
        }
    }
    if (newest.empty()) {
        return std::nullopt;
    }
    return logs_directory / path_from_utf8(newest);
}

std::optional<BugReport::Result> BugReport::build(const Inputs& inputs, QString* error) {
    Bundle bundle(inputs.home, inputs.now);
    FilesProvider& files = files_provider();
    const std::string run = path_to_utf8(inputs.run_prefix.filename());
    const fs::path logs = inputs.run_prefix.parent_path();

    std::error_code code;
    std::vector<FileEntry> entries = files.list(logs, false, code);
    if (code) {
        entries.clear();
    }
    std::vector<fs::path> run_files;
    for (const FileEntry& entry : entries) {
        if (!run.empty() && run_of(path_to_utf8(entry.path.filename())) == run) {
            run_files.push_back(entry.path);
        }
    }
    std::sort(run_files.begin(), run_files.end());
    for (const fs::path& path : run_files) {
        bundle.add_file("game/" + path_to_utf8(path.filename()), path);
    }
    bundle.add_file("launcher/launcher.log", inputs.launcher_log, launcher_log_tail);
    bundle.add_file("launcher/launcher.json", inputs.launcher_settings);
    if (!inputs.save_root.empty()) {
        bundle.add_folder("cards/", inputs.save_root);
    }

    Result result;
    fs::path system_report = inputs.run_prefix;
    system_report += "-system.txt";
    if (std::optional<std::string> report = read_file(system_report, 0)) {
        result.os = keyed_line(*report, "os: ");
        result.gpu = keyed_line(*report, "device: ");
        const QString session = keyed_line(*report, "session: ");
        // The report is the game's text: only a session of the launcher's own folder is packed.
        if (!session.isEmpty()) {
            if (std::optional<fs::path> folder = inside(path_from_text(session), inputs.sessions_directory)) {
                if (files.is_directory(*folder, code)) {
                    bundle.add_folder("session/", *folder);
                }
            }
        }
    }

    result.zip = unused_zip_path(inputs.output_directory, inputs.now);
    const std::string archive = bundle.finish(inputs.summary);
    if (!AtomicFile::write(result.zip, archive)) {
        if (error != nullptr) {
            *error = QString::fromStdString(path_to_utf8(result.zip));
        }
        return std::nullopt;
    }
    result.size = archive.size();
    return result;
}

QUrl BugReport::issue_url(const QString& repository, const QString& version, const Result& result) {
    QUrl url(QStringLiteral(SOV_ISSUE_SITE "/%1/issues/new").arg(repository));
    // Every byte but the unreserved ones is escaped, "+" included, which forms would read as a
    // blank, so a value can never start a field of its own.
    QString query;
    const auto item = [&](const char* key, const QString& value) {
        if (!query.isEmpty()) {
            query += '&';
        }
        query += QString::fromLatin1(key) + '=' + QString::fromLatin1(QUrl::toPercentEncoding(value));
    };
    item("template", QString::fromLatin1(new_issue_template.data(), new_issue_template.size()));
    item("version", version);
    if (!result.os.isEmpty()) {
        item("os", result.os);
    }
    if (!result.gpu.isEmpty()) {
        item("gpu", result.gpu);
    }
    url.setQuery(query, QUrl::StrictMode);
    return url;
}

std::optional<std::string> BugReport::deflate(std::string_view data) {
    const QByteArray framed = qCompress(reinterpret_cast<const uchar*>(data.data()),
                                        static_cast<qsizetype>(data.size()), compression_level);
    if (static_cast<std::size_t>(framed.size()) <= qcompress_prefix_bytes + qcompress_trailer_bytes - 1) {
        return std::nullopt;
    }
    return std::string(framed.constData() + qcompress_prefix_bytes,
                       static_cast<std::size_t>(framed.size()) - qcompress_prefix_bytes - qcompress_trailer_bytes);
}

}  // namespace sov::launcher
