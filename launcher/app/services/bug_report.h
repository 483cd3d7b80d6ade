#pragma once
// Bug-report archives: everything needed to look into one run of the game program, packed into a
// zip in the launcher's bug-reports folder, and the prefilled new-issue address of the project.
// Nothing is uploaded: the user attaches the zip by hand.
#include <QString>
#include <QUrl>
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sov::launcher {

class BugReport {
public:
    struct Inputs {
        /// Logs folder joined with the run name ("game-" + start time), without extension.
        std::filesystem::path run_prefix;
        std::filesystem::path output_directory;
        std::filesystem::path launcher_log;
        std::filesystem::path launcher_settings;
        /// Save folder of the active edition; empty leaves the cards out.
        std::filesystem::path save_root;
        /// Only a session folder inside this one is packed (the system report is the game's text).
        std::filesystem::path sessions_directory;
        QString summary;
        /// The user's home folder, replaced by "~" in text entries; empty keeps texts unchanged.
        QString home;
        /// Unix seconds: names the zip and dates its entries.
        std::int64_t now = 0;
    };

    struct Result {
        std::filesystem::path zip;
        std::uint64_t size = 0;
        QString os;   ///< from the run's system report; empty when unknown
        QString gpu;  ///< likewise
    };

    /// The largest attachment the issue form accepts (25 MiB); bigger zips are still written.
    static constexpr std::uint64_t github_attachment_limit = 26'214'400;
    static constexpr std::uint64_t launcher_log_tail = 524'288;
    static constexpr int compression_level = 9;
    /// qCompress puts a 4-byte length and the 2-byte zlib header before the deflate stream...
    static constexpr std::size_t qcompress_prefix_bytes = 6;
    /// ...and the Adler-32 checksum after it.
    static constexpr std::size_t qcompress_trailer_bytes = 4;
    static constexpr std::string_view game_run_prefix = "game-";
    static constexpr std::array<std::string_view, 4> run_suffixes{"-system.txt", "-crash.txt", ".log", ".dmp"};
    static constexpr std::array<std::string_view, 4> text_extensions{".log", ".txt", ".json", ".ini"};
    static constexpr std::string_view zip_prefix = "sov-native-bug-";
    static constexpr std::string_view new_issue_template = "bug_report.yml";

    /// The run name of a logs-folder file name, or empty when it belongs to no run.
    static std::string run_of(const std::string& file_name);
    /// The run prefix of the newest run in the folder.
    static std::optional<std::filesystem::path> latest_run(const std::filesystem::path& logs_directory);
    /// Writes the zip; on failure gives nothing and sets `error` to the zip's path.
    static std::optional<Result> build(const Inputs& inputs, QString* error);
    /// The project's new-issue form, prefilled with the version and the run's system and device.
    static QUrl issue_url(const QString& repository, const QString& version, const Result& result);
    /// True when a zip of `size` bytes is too big to attach to an issue.
    static bool too_big_to_attach(std::uint64_t size) { return size > github_attachment_limit; }
    /// The raw deflate stream of `data` (qCompress without its framing), or nothing.
    static std::optional<std::string> deflate(std::string_view data);
};

}  // namespace sov::launcher
