#pragma once
// Starting the game program and watching it: the launcher's side of the start contract (one
// argument, the working folder, the run's log and the SOV_* environment), the save-folder lock
// held while the game runs, and how a run ended.
#include <QObject>
#include <QString>
#include <filesystem>
#include <memory>

#include "pages/play_host.h"
#include "services/file_lock.h"
#include "services/process_runner.h"

namespace sov::launcher {

class GameProcess final : public QObject, public PlayGame {
    Q_OBJECT

public:
    enum class Ending { Quit = 0, Error = 1, GraphicsUnavailable = 2 };

    static constexpr const char* lock_file_name = ".sov-native-game.lock";
    static constexpr const char* card_root_variable = "SOV_CARD_ROOT";
    static constexpr const char* app_id_variable = "SDL_APP_ID";
    static constexpr const char* no_error_dialog_variable = "SOV_NO_ERROR_DIALOG";
    static constexpr const char* report_prefix_variable = "SOV_REPORT_PREFIX";
    static constexpr const char* record_variable = "SOV_RECORD";
    static constexpr const char* session_directory_variable = "SOV_SESSION_DIR";
    static constexpr const char* remaster_root_variable = "SOV_REMASTER_ROOT";
    static constexpr const char* language_variable = "SOV_LANGUAGE";
    static constexpr const char* mods_directory_variable = "SOV_MODS_DIR";
    static constexpr const char* bundled_mods_directory_variable = "SOV_BUNDLED_MODS_DIR";
    static constexpr int graphics_unavailable_exit_code = 4;

    GameProcess(ProcessRunnerProvider& runner, FileLockProvider& locks, QObject* parent = nullptr);
    ~GameProcess() override;

    void set_remaster_root(const std::filesystem::path& folder) override;
    void set_mods_directory(const std::filesystem::path& folder) override;
    void set_bundled_mods_directory(const std::filesystem::path& folder) override;
    /// Starts a run; false with a user-facing reason in `error` when refused.
    bool start(const std::filesystem::path& executable, const std::filesystem::path& data_directory,
               const std::filesystem::path& save_root, const std::filesystem::path& working_directory,
               const std::filesystem::path& log_file, const std::filesystem::path& session_directory,
               QString* error) override;
    bool running() const override;
    std::filesystem::path log_file() const override { return log_file_; }

    /// How a run with this runner result ended: a crash is always an error.
    static Ending classify(int exit_code, bool crashed);

signals:
    void started();
    void failed(const QString& error_text);
    void exited(int exit_code, sov::launcher::GameProcess::Ending ending);

private:
    ProcessRunnerProvider& runner_;
    FileLockProvider& locks_;
    std::unique_ptr<FileLockProvider::Lock> lock_;
    std::filesystem::path log_file_;
    std::filesystem::path remaster_root_;
    std::filesystem::path mods_directory_;
    std::filesystem::path bundled_mods_directory_;
};

}  // namespace sov::launcher
