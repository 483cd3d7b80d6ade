// Adapters from the window's services to the play flow.
#include "window/window_play_services.h"

#include <system_error>

#include "common/files_provider.h"
#include "mods/mod_library.h"
#include "window/app_paths.h"
#include "window/background_task.h"
#include "window/launcher_services.h"

namespace sov::launcher {
namespace fs = std::filesystem;

namespace {

class TaskBackground final : public PlayBackground {
public:
    TaskBackground(BackgroundTask& task, std::function<void()>& task_done) : task_(task), task_done_(task_done) {}
    bool running() const override { return task_.running(); }
    bool run(std::function<void()> work, std::function<void()> done) override {
        // Refuses before the slot is changed, so the continuation of a job already running is not
        // overwritten.
        if (task_.running()) {
            return false;
        }
        // Set before the start so that a very short job cannot end while the slot is still empty.
        // If the start fails, the slot is cleared again below.
        task_done_ = std::move(done);
        if (!task_.start([work = std::move(work)](const Progress&) { work(); })) {
            task_done_ = nullptr;
            return false;
        }
        return true;
    }

private:
    BackgroundTask& task_;
    std::function<void()>& task_done_;
};

class ProviderDesktop final : public PlayDesktop {
public:
    explicit ProviderDesktop(DesktopProvider& desktop) : desktop_(desktop) {}
    void open_folder(const QString& folder) override { desktop_.open_folder(folder); }
    void open_url(const QUrl& url) override { desktop_.open_url(url); }

private:
    DesktopProvider& desktop_;
};

// The unnamed namespace keeps this class apart from the one of the same name in
// window_flow_hosts.cpp, so a change to one does not reach the other.
class LibraryMods final : public PlayMods {
public:
    PlayModClashes clashes(const fs::path& mods_directory, const fs::path& bundled_mods_directory,
                           const std::string& serial) override {
        const ModLibrary library(mods_directory, bundled_mods_directory, serial);
        std::vector<ModEntry> entries = library.scan();
        // Has to precede clashing(), which looks at the entries as changed here.
        ModLibrary::resolve_conflicts(entries);
        PlayModClashes result;
        result.pairs = ModLibrary::clashing(entries);
        for (const ModEntry& entry : entries) {
            result.names[entry.id] = entry.name;
        }
        return result;
    }
};

// The save folder as far as starting the game needs it; the full inspection comes with the saves
// flow.
class FolderSaves final : public PlaySaves {
public:
    // Checks from the outside in and stops at the first answer: no such path gives Missing, a
    // plain file gives NotADirectory, a folder without slot0 gives Empty. The release id is
    // ignored, so the status says nothing about which release the saves belong to.
    PlaySaveStatus inspect(const fs::path& root, const std::string&) override {
        FilesProvider& files = files_provider();
        std::error_code code;
        if (!files.exists(root, code)) {
            return PlaySaveStatus::Missing;
        }
        if (!files.is_directory(root, code)) {
            return PlaySaveStatus::NotADirectory;
        }
        // Only the presence of the slot0 folder counts. An empty slot0 is already Ready, a plain
        // file of that name still gives Empty, and slot1 is not looked at.
        return files.is_directory(root / "slot0", code) ? PlaySaveStatus::Ready : PlaySaveStatus::Empty;
    }
    bool initialize(const fs::path& root) override {
        FilesProvider& files = files_provider();
        std::error_code code;
        files.create_directories(root / "slot0", code);
        files.create_directories(root / "slot1", code);
        return !code;
    }
};

}  // namespace

// The desktop and clock pointers are dereferenced right away, so both services must be set before
// this object is built. The task and the continuation slot are only borrowed and must outlive it.
WindowPlayServices::WindowPlayServices(PlayWindow& window_, BackgroundTask& task, std::function<void()>& task_done,
                                       LauncherServices& services, const AppPaths& paths)
    : window(window_),
      background(std::make_unique<TaskBackground>(task, task_done)),
      desktop(std::make_unique<ProviderDesktop>(*services.desktop)),
      mods(std::make_unique<LibraryMods>()),
      saves(std::make_unique<FolderSaves>()),
      clock(*services.clock) {
    locations.data_directory = paths.data_directory();
    locations.logs_directory = paths.logs_directory();
    locations.bug_reports_directory = paths.bug_reports_directory();
    locations.launcher_log_file = paths.launcher_log_file();
    locations.settings_file = paths.settings_file();
    locations.sessions_directory = paths.sessions_directory();
    locations.mods_directory = paths.mods_directory();
    locations.bundled_mods_directory = paths.bundled_mods_directory();
}

WindowPlayServices::~WindowPlayServices() = default;

PlayServices WindowPlayServices::flow_services(PlayGame& game, const QString& version, const QString& issue_repository) {
    // Version and issue repository come from the caller on each call, while the locations are
    // those read in the constructor.
    return PlayServices{window, game, *background, *desktop, *mods, *saves, clock, locations, version, issue_repository};
}

}  // namespace sov::launcher
