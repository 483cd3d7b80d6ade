// The dialogs the ready page opens: settings, mods and game files.
#include <QMessageBox>

#include "dialogs/game_files_dialog.h"
#include "dialogs/mods_dialog.h"
#include "dialogs/remaster_choice.h"
#include "mods/mod_library.h"
#include "pages/install_flow.h"
#include "pages/ready_page.h"
#include "services/file_dialogs.h"
#include "window/launcher_window.h"
#include "window/ui_text.h"

namespace sov::launcher {
namespace fs = std::filesystem;

// Opens the modal dialogs of the ready page and applies what the user chose in them. The settings
// dialog works through the window's host interface, and the mods dialog gets callbacks for folder
// access. The game files dialog reports by signals: remaster and folder changes take effect while
// it is open, whereas set-up and verification wait until it has closed.
void LauncherWindow::open_settings() {
    sov::launcher::open_settings(*this, this);
}

void LauncherWindow::open_mods() {
    const ReleaseCatalog::Release* release = active_release();
    // Without an active release the serial is empty and the dialog still opens.
    ModLibrary library(paths_.mods_directory(), paths_.bundled_mods_directory(), release != nullptr ? release->serial : "");
    ModsDialog::Effects effects;
    effects.choose_mod_folder = [this](QWidget* parent) {
        return LauncherDialogs(*services_.dialogs).choose_mod_folder(parent);
    };
    effects.open_folder = [this](const QString& folder) { services_.desktop->open_folder(folder); };
    ModsDialog dialog(std::move(library), std::move(effects), this);
    dialog.exec();
}

fs::path LauncherWindow::remaster_folder() const {
    return sov::launcher::remaster_folder(settings_.use_remaster, settings_.remaster_root);
}

void LauncherWindow::open_game_files() {
    const ReleaseCatalog::Release* active = active_release();
    std::vector<GameFilesEdition> editions;
    for (const ReleaseCatalog::Release& release : catalog_.releases()) {
        // The runtime is what the path of the game executable is derived from, so a release
        // without one is not offered.
        if (release.runtime.empty()) {
            continue;
        }
        const auto installed = settings_.installations.find(release.id);
        // An edition with no installation on record gets an empty path.
        editions.push_back({QString::fromStdString(release.id), QString::fromStdString(release.display_name),
                            installed != settings_.installations.end() ? AppPaths::to_text(installed->second.data_path)
                                                                        : QString()});
    }
    GameFilesDialog dialog(editions, active != nullptr ? QString::fromStdString(active->id) : QString(),
                           AppPaths::to_text(games_root()), game_running(), this);
    show_remaster(dialog, settings_.use_remaster, settings_.remaster_root);

    // Slots only note the wish; it is carried out after exec() returns, so that no page change or
    // check starts beneath a modal dialog.
    enum class Then { Nothing, SetUp, Verify };
    Then then = Then::Nothing;
    bool switched = false;
    std::string set_up_id;
    connect(&dialog, &GameFilesDialog::version_chosen, this, [&](const QString& id) {
        // The call stands to the left of || so that it runs for each choice; the other way round,
        // a second switch would be skipped. One success keeps the flag true: true followed by
        // false still gives true.
        switched = install_->switch_version(id.toStdString()) || switched;
    });
    connect(&dialog, &GameFilesDialog::set_up, this, [&](const QString& id) {
        set_up_id = id.toStdString();
        then = Then::SetUp;
        dialog.accept();
    });
    connect(&dialog, &GameFilesDialog::show_game_files, this, [this](const QString& id) {
        const auto installed = settings_.installations.find(id.toStdString());
        if (installed != settings_.installations.end()) {
            services_.desktop->open_folder(AppPaths::to_text(installed->second.data_path));
        }
    });
    connect(&dialog, &GameFilesDialog::verify_game_files, this, [&] {
        then = Then::Verify;
        dialog.accept();
    });
    connect(&dialog, &GameFilesDialog::change_games_root, this, [&] {
        // The path on display changes only if the install flow reports a new root.
        if (install_->change_games_root()) {
            dialog.set_games_root(AppPaths::to_text(games_root()));
        }
    });
    connect(&dialog, &GameFilesDialog::use_remaster_changed, this, [this](bool enabled) {
        settings_.use_remaster = enabled;
        save_settings_or_warn();
    });
    connect(&dialog, &GameFilesDialog::choose_remaster, this, [&] {
        const QString chosen = LauncherDialogs(*services_.dialogs)
                                   .choose_remaster_folder(&dialog, AppPaths::to_text(remaster_folder()));
        // An empty result leaves the stored folder as it was.
        if (!chosen.isEmpty()) {
            settings_.remaster_root = AppPaths::to_path(chosen);
            save_settings_or_warn();
            show_remaster(dialog, settings_.use_remaster, settings_.remaster_root);
        }
    });
    connect(&dialog, &GameFilesDialog::find_remaster, this, [&] {
        // Drops the stored folder, so the line shown next is worked out from an empty root.
        settings_.remaster_root.clear();
        save_settings_or_warn();
        show_remaster(dialog, settings_.use_remaster, settings_.remaster_root);
    });
    dialog.exec();

    // At most one follow-up runs, and an explicit request outranks a switch: switching and then
    // verifying leads to one full check, not a quick one as well.
    if (then == Then::SetUp) {
        install_->set_up_edition(set_up_id);
    } else if (then == Then::Verify) {
        validate_installation(true);
    } else if (switched) {
        validate_installation(false);
    } else {
        // No check follows here, but the remaster choice may have changed in the dialog, so its
        // line on the ready page is renewed directly.
        ready_->set_remaster_status(remaster_status());
    }
}

}  // namespace sov::launcher
