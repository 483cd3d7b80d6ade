#pragma once
// The play flow of the main window: starting the game from the ready page (refusing while mods
// clash, making sure the save folder exists, one log per run), the pages that follow a run, and
// bug reports of a run, built on the background worker.
#include <QString>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "common/clock_provider.h"
#include "pages/play_host.h"
#include "services/bug_report.h"

namespace sov::launcher {

namespace play_text {
struct Text;
}

/// Everything the flow works with; the references must outlive the flow.
struct PlayServices {
    PlayWindow& window;
    PlayGame& game;
    PlayBackground& background;
    PlayDesktop& desktop;
    PlayMods& mods;
    PlaySaves& saves;
    const ClockProvider& clock;
    PlayLocations locations;
    QString version;           ///< the launcher's own version
    QString issue_repository;  ///< owner/name of the project; empty: no new-issue page
};

class PlayFlow {
public:
    static constexpr std::uint64_t bytes_per_megabyte = 1'048'576;
    static constexpr const char* ending_graphics = "its graphics didn't start";
    static constexpr const char* ending_error = "it stopped with an error (code %1)";
    static constexpr const char* ending_reported = "reported from Help > Report a bug";

    explicit PlayFlow(PlayServices services);
    ~PlayFlow();
    PlayFlow(const PlayFlow&) = delete;
    PlayFlow& operator=(const PlayFlow&) = delete;

    /// The Play button: a started game or a problem page.
    void launch();
    /// The text of report.txt for the run with this prefix and ending.
    QString bug_report_summary(const std::filesystem::path& run_prefix, const QString& ending) const;
    /// Builds the bug report of the run on the background worker, then shows the outcome.
    void report_bug(const std::filesystem::path& run_prefix, const QString& ending);
    /// Help > Report a bug: reports the newest run in the logs folder.
    void report_latest_run();

    /// The game process's signals.
    void game_started();
    void game_failed(const QString& error);
    void game_exited(int exit_code, PlayEnding ending);

private:
    QString text(const play_text::Text& text) const;
    bool mods_clash(const PlayEdition& edition);
    bool save_folder_usable(const PlayEdition& edition, const std::filesystem::path& root);
    void show_message(const QString& title, const QString& body);
    void show_report_result(const std::optional<BugReport::Result>& result, const QString& error);

    PlayServices services_;
    /// Cleared on destruction, so a report finishing later does not touch a destroyed flow.
    std::shared_ptr<bool> alive_;
};

}  // namespace sov::launcher
