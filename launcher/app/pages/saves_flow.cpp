// The saves flow. Import takes the game's own save-folder lock for as long as its dialog is open,
// so a game started by another launcher cannot write the card that is being filled.
#include "pages/saves_flow.h"

#include <system_error>

#include "common/files_provider.h"
#include "dialogs/card_import_dialog.h"
#include "window/ui_text.h"
#include "saves/memory_card.h"
#include "saves/save_folder.h"
#include "services/path_text.h"

namespace sov::launcher {
namespace fs = std::filesystem;

// A recorded folder wins over the default one. The path is empty when no release is active, so
// callers that need a folder check the release themselves.
fs::path SavesFlow::save_root() const {
    const ReleaseCatalog::Release* release = services_.window.active_release();
    if (release == nullptr) return {};
    const fs::path recorded = services_.window.recorded_save_root(release->id);
    return recorded.empty() ? services_.paths.default_save_root(release->id) : recorded;
}

void SavesFlow::browse_saves() {
    if (services_.window.game_running()) {
        services_.window.set_banner(QString(ui_text::busy_body));
        return;
    }
    // The dialog is given the folder now in use; an empty answer means nothing was chosen and
    // leaves the setting alone.
    const QString chosen = services_.dialogs.choose_save_folder(text_from_path(save_root()));
    if (chosen.isEmpty()) return;
    use_save_root(path_from_text(chosen));
}

// Inspects the folder before anything is recorded. A ready or empty folder is taken into the
// settings, a slot directory leads to an offer to use its suggested root, and any other result
// shows the reason and keeps the old setting.
void SavesFlow::use_save_root(const fs::path& root) {
    SavesWindow& window = services_.window;
    const ReleaseCatalog::Release* release = window.active_release();
    if (release == nullptr) return;
    const std::string id = release->id;
    const SaveFolder::Inspection inspection = SaveFolder::inspect(root, window.catalog(), id);
    using Status = SaveFolder::Status;
    if (inspection.status == Status::Ready || inspection.status == Status::Empty) {
        const fs::path previous = window.recorded_save_root(id);
        window.set_recorded_save_root(id, root);
        // If the settings can't be written, the earlier value is put back, so the window does not
        // go on with a folder that would be forgotten at the next start. An empty earlier value
        // restores "none recorded".
        if (!window.save_settings_or_warn()) window.set_recorded_save_root(id, previous);
        window.show_home();
        return;
    }
    if (inspection.status == Status::SlotDirectorySelected) {
        // Copied because the button's action runs after this method has returned and the
        // inspection is gone. The action goes through the full inspection again, so the suggested
        // folder is not accepted unseen.
        const fs::path parent = inspection.suggested_root;
        window.show_problem({QString(ui_text::save_slot_title),
                             QString(ui_text::save_slot_body).arg(text_from_path(parent)),
                             QString(),
                             QString(ui_text::save_folder_label),
                             [this, parent] { use_save_root(parent); },
                             QString(ui_text::back),
                             [this] { services_.window.show_home(); }});
        return;
    }
    QString reason;
    switch (inspection.status) {
    case Status::NotWritable: reason = QString(ui_text::save_not_writable); break;
    case Status::GameCannotRead:
        reason = QString(ui_text::save_game_cannot_read).arg(QString::fromStdString(inspection.error));
        break;
    case Status::OtherRegion: reason = QString(ui_text::save_other_region); break;
    default: reason = QString::fromStdString(inspection.error); break;
    }
    window.show_problem({QString(ui_text::save_problem_title),
                         reason + "\n\n" + QString(ui_text::save_kept),
                         text_from_path(root),
                         QString(ui_text::choose_folder),
                         [this] {
                             // Leaves the problem page first, so cancelling the folder dialog ends
                             // on the home page and not on a problem already dealt with.
                             services_.window.show_home();
                             browse_saves();
                         },
                         QString(ui_text::back),
                         [this] { services_.window.show_home(); }});
}

void SavesFlow::open_saves() {
    const fs::path root = save_root();
    if (const ReleaseCatalog::Release* release = services_.window.active_release()) {
        std::error_code code;
        // Only the default folder is created on demand. A missing folder the user chose, perhaps
        // on a drive that is not connected, is not made anew in its place.
        if (!files_provider().exists(root, code) && root == services_.paths.default_save_root(release->id))
            SaveFolder::initialize(root);
    }
    services_.desktop.open_folder(text_from_path(root));
}

// The checks run from cheap to lasting: the card is read and its saves counted before the folder
// is created and the lock taken, so an unreadable or empty card stops the import before either
// step.
void SavesFlow::import_card() {
    SavesWindow& window = services_.window;
    const ReleaseCatalog::Release* release = window.active_release();
    if (release == nullptr || window.game_running()) return;
    const std::string id = release->id;
    const QString path = services_.dialogs.choose_memory_card();
    if (path.isEmpty()) return;

    MemoryCard card;
    if (card.load(path_from_text(path)) != MemoryCard::Status::Ok) {
        services_.dialogs.show_message(true, QString(ui_text::card_unsupported_title),
                                       QString::fromStdString(card.error()));
        return;
    }
    const fs::path root = save_root();
    CardImportDialog dialog(card, window.catalog(), id, root, services_.clock, services_.random);
    if (dialog.save_count() == 0) {
        services_.dialogs.show_message(false, QString(ui_text::card_import_title), QString(ui_text::card_no_saves));
        return;
    }

    // A folder that can't be made can't hold a running game's lock either; the import then
    // reports why it can't write there.
    std::error_code code;
    files_provider().create_directories(root, code);
    std::unique_ptr<FileLockProvider::Lock> lock;
    // Two failures are kept apart here: without a folder the import goes on with no lock, while a
    // folder whose lock can't be had ends it before the dialog opens.
    if (!code) {
        lock = services_.locks.try_lock(root / lock_file_name);
        if (!lock) {
            services_.dialogs.show_message(true, QString(ui_text::card_import_title), QString(ui_text::save_locked));
            return;
        }
    }
    // On cancel the lock is released as it goes out of scope. After a finished dialog it is
    // released at once, since nothing below writes to the save folder.
    if (!services_.dialogs.run(dialog)) return;
    lock.reset();

    if (dialog.result().status == SaveImporter::Result::Status::Imported) {
        // The count is filled in before the path, so a percent sign in the folder's name can't be
        // mistaken for a marker still to be filled.
        window.set_ready_status(
            QString(ui_text::card_imported).arg(dialog.result().imported).arg(text_from_path(root)));
        // Without a recorded folder the saves went to the default one. Recording it now ties the
        // setting to the place that holds them; a folder already recorded is left as it is.
        if (window.recorded_save_root(id).empty()) {
            window.set_recorded_save_root(id, root);
            window.save_settings_or_warn();
        }
    } else {
        window.set_ready_status(QString(ui_text::card_nothing));
    }
}

}  // namespace sov::launcher
