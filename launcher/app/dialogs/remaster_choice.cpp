#include "dialogs/remaster_choice.h"

#include <QDir>

#include "common/files_provider.h"
#include "dialogs/dialog_texts.h"
#include "dialogs/game_files_dialog.h"
#include "mods/remaster_install.h"
#include "remaster/remaster_lookup.h"

namespace sov::launcher {

namespace fs = std::filesystem;

namespace {
QString text_of(const fs::path& path) { return QString::fromStdString(path_to_utf8(path)); }
}  // namespace

std::vector<fs::path> steam_roots() {
    const std::string root = qEnvironmentVariable("SOV_STEAM_ROOT").toStdString();
    return remaster::steam_roots(root.c_str(), path_from_utf8(QDir::homePath().toStdString()));
}

fs::path remaster_folder(bool use_remaster, const fs::path& remaster_root) {
    if (!use_remaster) return {};
    if (remaster_root.empty()) return RemasterInstall::find(steam_roots()).value_or(fs::path());
    return RemasterInstall::looks_like(remaster_root) ? remaster_root : fs::path();
}

QString remaster_status(bool use_remaster, const fs::path& remaster_root) {
    if (!remaster_folder(use_remaster, remaster_root).empty()) return dialog_text::remaster_in_use;
    if (use_remaster) return dialog_text::remaster_hint;
    return QString();
}

void show_remaster(GameFilesDialog& dialog, bool use_remaster, const fs::path& remaster_root) {
    QString text;
    if (!remaster_root.empty()) {
        text = QString(RemasterInstall::looks_like(remaster_root) ? dialog_text::remaster_chosen
                                                                  : dialog_text::remaster_not_it)
                   .arg(text_of(remaster_root));
    } else if (const std::optional<fs::path> found = RemasterInstall::find(steam_roots())) {
        text = QString(dialog_text::remaster_found).arg(text_of(*found));
    } else {
        text = dialog_text::remaster_not_found;
    }
    dialog.set_remaster(use_remaster, text);
}

}  // namespace sov::launcher
