#pragma once
// What the saves flow needs of the rest of the launcher, each behind the narrowest interface: the
// main window (active edition, settings, pages), the choosers and message boxes and the desktop.
#include <QString>
#include <filesystem>
#include <functional>
#include <string>

#include "common/release_catalog.h"

namespace sov::launcher {

class CardImportDialog;

/// One problem page: title, body, details and two buttons.
struct SavesProblem {
    QString title;
    QString body;
    QString details;
    QString primary_label;
    std::function<void()> primary;
    QString secondary_label;
    std::function<void()> secondary;
};

class SavesWindow {
public:
    virtual ~SavesWindow() = default;
    virtual const ReleaseCatalog& catalog() const = 0;
    /// The release of the active installation; null when none is active.
    virtual const ReleaseCatalog::Release* active_release() const = 0;
    /// The recorded save folder of an edition; empty when none.
    virtual std::filesystem::path recorded_save_root(const std::string& release_id) const = 0;
    /// Records a save folder in memory; an empty path removes the entry.
    virtual void set_recorded_save_root(const std::string& release_id, const std::filesystem::path& root) = 0;
    /// Writes the settings; on failure the window shows its banner.
    virtual bool save_settings_or_warn() = 0;
    virtual bool game_running() const = 0;
    virtual void set_banner(const QString& text) = 0;
    virtual void show_problem(SavesProblem problem) = 0;
    virtual void show_home() = 0;
    virtual void set_ready_status(const QString& text) = 0;
};

class SavesDialogs {
public:
    virtual ~SavesDialogs() = default;
    /// The chosen folder; empty when cancelled.
    virtual QString choose_save_folder(const QString& current) = 0;
    /// The chosen card image; empty when cancelled.
    virtual QString choose_memory_card() = 0;
    /// A message box with one OK button.
    virtual void show_message(bool warning, const QString& title, const QString& text) = 0;
    /// Runs the dialog modally; true when it was accepted.
    virtual bool run(CardImportDialog& dialog) = 0;
};

class SavesDesktop {
public:
    virtual ~SavesDesktop() = default;
    virtual void open_folder(const QString& folder) = 0;
};

}  // namespace sov::launcher
