#pragma once
// The launcher's editor of the user's mods: turn mods on and off, order them, add and remove mod
// folders and set the seed of new games. Every change is written to mods.ini at once.
#include <QDialog>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "mods/mod_library.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QWidget;

namespace sov::launcher {

class ModsDialog : public QDialog {
    Q_OBJECT
public:
    /// The outside effects: the mod folder chooser, opening a folder on the desktop, and a Yes/No
    /// question (true for Yes).
    struct Effects {
        std::function<QString(QWidget* parent)> choose_mod_folder;
        std::function<void(const QString& folder)> open_folder;
        std::function<bool(QWidget* parent, const QString& title, const QString& body)> ask;
    };

    static constexpr int dialog_width = 520;
    static constexpr int list_height = 220;
    static constexpr int seed_digits = 10;
    static constexpr int id_role = Qt::UserRole;
    static constexpr const char* list_name = "modList";
    static constexpr const char* details_name = "modDetails";
    static constexpr const char* status_name = "modsStatus";
    static constexpr const char* seed_row_name = "modSeedRow";
    static constexpr const char* seed_name = "modSeed";
    static constexpr const char* add_name = "addModButton";
    static constexpr const char* remove_name = "removeModButton";
    static constexpr const char* up_name = "moveModUpButton";
    static constexpr const char* down_name = "moveModDownButton";
    static constexpr const char* open_folder_name = "openModsFolderButton";

    /// `effects.ask` may be empty: a Yes/No message box asks then.
    ModsDialog(ModLibrary library, Effects effects, QWidget* parent = nullptr);

    /// Saves the seed field, then closes; every way of closing passes here.
    void done(int result) override;
    /// Rescans the library and selects the mod `select_id` (else the first row).
    void reload(const QString& select_id);
    const std::vector<ModEntry>& entries() const { return entries_; }

private:
    void fill_list(int select_row);
    void show_details();
    bool save();
    bool save(std::optional<std::uint32_t> seed);
    void save_seed();
    void toggled(QListWidgetItem* item);
    void move(int step);
    void add_mod();
    void remove_mod();
    void open_mods_folder();
    void show_status(const QString& text);
    bool ask(const QString& title, const QString& body);

    ModLibrary library_;
    Effects effects_;
    // mods.ini as read when the dialog opened, then as each save here wrote it: no later read of
    // the file decides what is written.
    ModsIni held_;
    // Why nothing more is saved from this dialog; empty while saving goes on.
    QString refusal_;
    std::vector<ModEntry> entries_;
    QListWidget* list_ = nullptr;
    QLabel* empty_ = nullptr;
    QLabel* details_ = nullptr;
    QLabel* status_ = nullptr;
    QWidget* seed_row_ = nullptr;
    QLineEdit* seed_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* up_ = nullptr;
    QPushButton* down_ = nullptr;
};

/// The rich-text details of one mod: its lines, each escaped, joined by "<br>".
QString mod_details_html(const ModEntry& entry);

}  // namespace sov::launcher
