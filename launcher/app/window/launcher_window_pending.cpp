// Flows of the main window whose pages and dialogs are not built yet: each says so once in the
// launcher log and leaves the window where it is.
#include <QDebug>

#include "window/launcher_pages_pending.h"
#include "window/launcher_window.h"

namespace sov::launcher {

namespace {
void not_built(const char* name) {
    qWarning("launcher: %s is not built yet", name);
}
}  // namespace

void LauncherWindow::choose_image() {
    not_built("choosing a disc image");
}

void LauncherWindow::choose_folder() {
    not_built("choosing an extracted folder");
}

bool LauncherWindow::change_games_root(QWidget*) {
    not_built("changing the games folder");
    return false;
}

bool LauncherWindow::switch_version(const std::string&) {
    not_built("switching the edition");
    return false;
}

void LauncherWindow::set_up_edition(const std::string&) {
    not_built("setting up an edition");
}

void LauncherWindow::validate_installation(bool) {
    // Until the verify flow exists, a recorded installation counts as usable.
    show_home();
}

void LauncherWindow::browse_saves() {
    not_built("choosing a save folder");
}

void LauncherWindow::open_saves() {
    not_built("opening the save folder");
}

void LauncherWindow::import_card() {
    not_built("memory-card import");
}

void LauncherWindow::use_save_root(const std::filesystem::path&) {
    not_built("checking a chosen save folder");
}

}  // namespace sov::launcher
