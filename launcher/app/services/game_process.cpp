// The game process: start contract, save-folder lock and the ending of a run.
#include "services/game_process.h"

#include <system_error>

#include "common/files_provider.h"
#include "services/app_identity.h"
#include "window/app_paths.h"
#include "window/ui_text.h"

namespace sov::launcher {
namespace fs = std::filesystem;

GameProcess::GameProcess(ProcessRunnerProvider& runner, FileLockProvider& locks, QObject* parent)
    : QObject(parent), runner_(runner), locks_(locks) {
    connect(&runner_, &ProcessRunnerProvider::started, this, &GameProcess::started);
    connect(&runner_, &ProcessRunnerProvider::failed, this, [this](const QString& error_text) {
        // Released first, so the user can press Play again from the failure page at once.
        lock_.reset();
        emit failed(error_text);
    });
    connect(&runner_, &ProcessRunnerProvider::finished, this, [this](int exit_code, bool crashed) {
        lock_.reset();
        emit exited(exit_code, classify(exit_code, crashed));
    });
}

GameProcess::~GameProcess() = default;

void GameProcess::set_remaster_root(const fs::path& folder) {
    remaster_root_ = folder;
}

void GameProcess::set_mods_directory(const fs::path& folder) {
    mods_directory_ = folder;
}

void GameProcess::set_bundled_mods_directory(const fs::path& folder) {
    bundled_mods_directory_ = folder;
}

bool GameProcess::running() const {
    return runner_.running();
}

GameProcess::Ending GameProcess::classify(int exit_code, bool crashed) {
    // The game prints its graphics failure before it exits with 4; a crash after that line is
    // still a crash.
    if (crashed) {
        return Ending::Error;
    }
    if (exit_code == 0) {
        return Ending::Quit;
    }
    return exit_code == graphics_unavailable_exit_code ? Ending::GraphicsUnavailable : Ending::Error;
}

bool GameProcess::start(const fs::path& executable, const fs::path& data_directory, const fs::path& save_root,
                        const fs::path& working_directory, const fs::path& log_file,
                        const fs::path& session_directory, QString* error) {
    const auto refuse = [error](const QString& text) {
        if (error != nullptr) {
            *error = text;
        }
        return false;
    };
    if (runner_.running()) {
        return refuse(ui_text::save_locked);
    }
    FilesProvider& files = files_provider();
    std::error_code code;
    if (executable.empty() || !files.is_regular_file(executable, code)) {
        return refuse(ui_text::runtime_missing);
    }
    lock_.reset();
    lock_ = locks_.try_lock(save_root / lock_file_name);
    if (!lock_) {
        return refuse(ui_text::save_locked);
    }
    files.create_directories(log_file.parent_path(), code);
    files.create_directories(working_directory, code);
    log_file_ = log_file;

    ProcessRunnerProvider::Request request;
    request.program = AppPaths::to_text(executable);
    request.arguments = {AppPaths::to_text(data_directory)};
    request.working_directory = AppPaths::to_text(working_directory);
    request.log_file = AppPaths::to_text(log_file);
    fs::path report_prefix = log_file;
    report_prefix.replace_extension();
    auto& environment = request.environment;
    environment[card_root_variable] = AppPaths::to_text(save_root);
    environment[app_id_variable] = QString::fromUtf8(app_identity::application_id());
    environment[no_error_dialog_variable] = QStringLiteral("1");
    environment[report_prefix_variable] = AppPaths::to_text(report_prefix);
    // Present even when empty: an empty root tells the game not to search the store folders itself.
    environment[remaster_root_variable] = AppPaths::to_text(remaster_root_);
    environment[language_variable] = ui_text::language();
    // A variable the table leaves out is taken out of the inherited environment too: a
    // SOV_RECORD or SOV_MODS_DIR the launcher itself was started with must not reach the game.
    const auto set_or_unset = [&request](const char* name, const fs::path& value) {
        if (value.empty()) {
            request.unset << QString::fromUtf8(name);
        } else {
            request.environment[name] = AppPaths::to_text(value);
        }
    };
    set_or_unset(mods_directory_variable, mods_directory_);
    set_or_unset(bundled_mods_directory_variable, bundled_mods_directory_);
    if (session_directory.empty()) {
        request.unset << QString::fromUtf8(record_variable);
    } else {
        environment[record_variable] = QStringLiteral("1");
    }
    set_or_unset(session_directory_variable, session_directory);
    runner_.start(request);
    return true;
}

}  // namespace sov::launcher
