#pragma once
// The install and verify flows of the main window: a disc image identified and extracted, a
// user's folder verified, the active installation checked again, one installation per edition
// and the games root.
#include <QString>
#include <filesystem>
#include <map>
#include <string>

#include "common/clock_provider.h"
#include "common/file_manifest.h"
#include "common/random_provider.h"
#include "disc/file_snapshot.h"
#include "disc/installation.h"
#include "pages/install_host.h"
#include "window/app_paths.h"

namespace sov::launcher {

namespace ui_text {
class Text;
}

/// Everything the flows work with; the references must outlive the flow.
struct InstallServices {
    InstallWindow& window;
    const AppPaths& paths;
    InstallDialogs& dialogs;
    InstallBackground& background;
    const ClockProvider& clock;
    RandomProvider& random;
};

class InstallFlow {
public:
    /// Made and removed again to prove that the games root can be written.
    static constexpr const char* write_probe_name = ".sov-write-check";

    explicit InstallFlow(InstallServices services) : services_(services) {}

    void choose_image();
    void identify_image(const std::filesystem::path& path);
    void install_image(const DiscImporter::Identification& identification);
    void choose_folder();
    void verify_folder(const std::filesystem::path& path);
    /// Checks the active installation again: quick with the verification cache, or every file.
    void validate_installation(bool full_check);
    void save_snapshot(const FileSnapshot& snapshot, const std::filesystem::path& file);
    void activate(const Installation& installation);
    bool switch_version(const std::string& release_id);
    void set_up_edition(const std::string& release_id);
    /// Refuses a disc or folder of another edition than the one being set up.
    bool wrong_edition(const ReleaseCatalog::Release& release);
    bool change_games_root();
    std::filesystem::path games_root() const;
    const ReleaseCatalog::Release* active_release() const;
    /// The trusted manifest of a release, loaded once; null when it is missing or not the release's.
    const FileManifest* manifest_for(const ReleaseCatalog::Release& release);
    void refresh_ready();

    /// The edition being set up; empty when none.
    const std::string& expected_release() const { return expected_release_; }
    /// The window's show_home drops a set-up request through this.
    void clear_expected_release() { expected_release_.clear(); }

private:
    static QString text(const ui_text::Text& text);
    void go_home();
    void show_problem(InstallMessage message, const ui_text::Text& primary, std::function<void()> on_primary,
                      const ui_text::Text* secondary, std::function<void()> on_secondary);
    void choose_another_or_back(InstallMessage message);
    void runtime_missing(const ReleaseCatalog::Release& release);
    void manifest_missing(const ReleaseCatalog::Release& release);
    InstallMessage folder_changed(const QString& folder) const;

    InstallServices services_;
    std::map<std::string, FileManifest> manifests_;
    std::string expected_release_;
};

}  // namespace sov::launcher
