// The settings dialog and the window's handling of it.
#include "dialogs/settings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "window/theme.h"
#include "window/ui_text.h"

namespace sov::launcher {
namespace {

// The language the catalogue makes current for a stored choice: the system's for none, English
// for a code it doesn't know, so an unknown stored code never asks for a rebuild on every close.
QString effective_language(const QString& stored) {
    const QString wanted = stored.isEmpty() ? ui_text::system_language() : stored;
    for (const ui_text::Language& language : ui_text::languages()) {
        if (wanted == QLatin1String(language.code)) {
            return wanted;
        }
    }
    return QStringLiteral("en");
}

}  // namespace

SettingsDialog::SettingsDialog(LauncherSettings::Theme theme, bool check_updates, bool record_sessions,
                               QWidget* parent)
    : QDialog(parent), language_(new QComboBox(this)) {
    setWindowTitle(ui_text::settings_title);
    setMinimumWidth(dialog_width);

    language_->setObjectName(QStringLiteral("languageBox"));
    language_->addItem(ui_text::language_system, QString());
    for (const ui_text::Language& language : ui_text::languages()) {
        language_->addItem(QString::fromUtf8(language.name), QString::fromUtf8(language.code));
    }

    auto* theme_box = new QComboBox(this);
    theme_box->addItem(ui_text::theme_system, static_cast<int>(LauncherSettings::Theme::System));
    theme_box->addItem(ui_text::theme_light, static_cast<int>(LauncherSettings::Theme::Light));
    theme_box->addItem(ui_text::theme_dark, static_cast<int>(LauncherSettings::Theme::Dark));
    theme_box->setCurrentIndex(theme_box->findData(static_cast<int>(theme)));

    auto* updates = new QCheckBox(ui_text::check_updates_on_startup, this);
    updates->setChecked(check_updates);
    auto* recording = new QCheckBox(ui_text::record_sessions, this);
    recording->setObjectName(QStringLiteral("recordSessionsCheck"));
    recording->setChecked(record_sessions);
    auto* note = new QLabel(ui_text::record_sessions_note, this);
    Theme::set_role(note, Theme::muted_label);
    note->setWordWrap(true);
    // Ignored horizontally: the note wraps to the form's width instead of widening the dialog.
    note->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto* form = new QFormLayout;
    form->addRow(ui_text::language_label, language_);
    form->addRow(ui_text::theme_label, theme_box);
    form->addRow(updates);
    form->addRow(recording);
    form->addRow(note);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(ui_text::close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // Wired after the initial states, so building the dialog emits nothing.
    connect(language_, &QComboBox::currentIndexChanged, this,
            [this](int index) { emit language_changed(language_->itemData(index).toString()); });
    connect(theme_box, &QComboBox::currentIndexChanged, this, [this, theme_box](int index) {
        emit theme_changed(static_cast<LauncherSettings::Theme>(theme_box->itemData(index).toInt()));
    });
    connect(updates, &QCheckBox::toggled, this, &SettingsDialog::check_updates_changed);
    connect(recording, &QCheckBox::toggled, this, &SettingsDialog::record_sessions_changed);
}

void SettingsDialog::set_language(const QString& code) {
    int index = 0;
    for (int i = 1; i < language_->count(); ++i) {
        if (language_->itemData(i).toString() == code) {
            index = i;
            break;
        }
    }
    const QSignalBlocker blocker(language_);
    language_->setCurrentIndex(index);
}

void SettingsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    const int needed = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width())
                                                     : layout()->totalSizeHint().height();
    if (height() < needed) {
        resize(width(), needed);
    }
}

void open_settings(SettingsHost& host, QWidget* parent) {
    LauncherSettings& settings = host.settings();
    SettingsDialog dialog(settings.theme, settings.check_updates_on_startup, settings.record_sessions, parent);
    dialog.set_language(QString::fromStdString(settings.language));
    QObject::connect(&dialog, &SettingsDialog::language_changed, &dialog, [&host, &settings](const QString& code) {
        // The interface language changes only once the dialog is closed.
        settings.language = code.toStdString();
        host.save_settings_or_warn();
    });
    QObject::connect(&dialog, &SettingsDialog::theme_changed, &dialog,
                     [&host, &settings](LauncherSettings::Theme theme) {
                         settings.theme = theme;
                         host.apply_theme(theme);
                         host.save_settings_or_warn();
                     });
    QObject::connect(&dialog, &SettingsDialog::check_updates_changed, &dialog, [&host, &settings](bool on) {
        settings.check_updates_on_startup = on;
        host.save_settings_or_warn();
    });
    QObject::connect(&dialog, &SettingsDialog::record_sessions_changed, &dialog, [&host, &settings](bool on) {
        settings.record_sessions = on;
        host.save_settings_or_warn();
    });
    dialog.exec();
    // A running game keeps the window (and its language) until it ends; the stored choice is used
    // the next time the dialog closes with no game running, or at the next start.
    if (effective_language(QString::fromStdString(settings.language)) != host.shown_language() &&
        !host.game_running()) {
        host.request_rebuild();
    }
}

}  // namespace sov::launcher
