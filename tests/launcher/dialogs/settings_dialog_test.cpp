// The settings dialog: its rows and first states, and the window's handling of each change, of
// closing untouched and of the language rebuild.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QSignalSpy>
#include <QTimer>
#include <functional>

#include "dialogs/settings_dialog.h"
#include "window/ui_text.h"

namespace {

using sov::launcher::LauncherSettings;
using sov::launcher::SettingsDialog;
namespace ui_text = sov::launcher::ui_text;

// Stands in for the window: it holds the settings in memory and records the calls made to it. Set
// `running` and `shown` before opening the dialog, as they decide whether a rebuild is asked for.
class FakeHost final : public sov::launcher::SettingsHost {
public:
    LauncherSettings stored;
    int saves = 0;
    std::vector<LauncherSettings::Theme> themes;
    bool running = false;
    QString shown = QStringLiteral("en");
    int rebuilds = 0;

    // Handed out by reference, so changes made through the dialog land in `stored` and can be
    // checked while the dialog is still open.
    LauncherSettings& settings() override { return stored; }
    void save_settings_or_warn() override { ++saves; }
    void apply_theme(LauncherSettings::Theme theme) override { themes.push_back(theme); }
    bool game_running() const override { return running; }
    QString shown_language() const override { return shown; }
    void request_rebuild() override { ++rebuilds; }
};

// Opens the settings over a window, lets `act` work on the dialog, then closes it.
void run_settings(FakeHost& host, const std::function<void(SettingsDialog&)>& act = {}) {
    QWidget window;
    // The timer fires only once an event loop runs, which happens inside open_settings, so the
    // lambda finds the dialog already open as a child of the window. It has to be queued before
    // that call.
    QTimer::singleShot(0, &window, [&] {
        auto* dialog = window.findChild<SettingsDialog*>();
        ASSERT_NE(dialog, nullptr);
        if (act) act(*dialog);
        // Closing from here lets open_settings return, so callers can check what the host recorded
        // once run_settings is back.
        dialog->reject();
    });
    sov::launcher::open_settings(host, &window);
}

// Gives the row of a language in the box. Row 0 is the system entry, so the language at position 2
// of the list sits in row 3. The match is case-sensitive, and an unknown code gives -1.
int language_index(const QString& code) {
    for (std::size_t i = 0; i < ui_text::languages().size(); ++i) {
        if (code == QLatin1String(ui_text::languages()[i].code)) return static_cast<int>(i) + 1;
    }
    return -1;
}

TEST(SettingsDialogTest, RowsStartFromTheGivenChoices) {
    SettingsDialog dialog(LauncherSettings::Theme::Dark, false, true);
    EXPECT_EQ(dialog.windowTitle(), QString(ui_text::settings_title));
    EXPECT_EQ(dialog.minimumWidth(), SettingsDialog::dialog_width);
    auto* languages = dialog.findChild<QComboBox*>("languageBox");
    ASSERT_NE(languages, nullptr);
    ASSERT_EQ(languages->count(), static_cast<int>(ui_text::languages().size()) + 1);
    EXPECT_EQ(languages->itemText(0), QString(ui_text::language_system));
    // The system entry carries an empty code, the same value the settings store for it.
    EXPECT_TRUE(languages->itemData(0).toString().isEmpty());
    EXPECT_EQ(languages->itemData(language_index("ja")).toString(), "ja");
    EXPECT_EQ(languages->itemText(language_index("ja")), QString::fromUtf8("日本語"));

    const QList<QComboBox*> boxes = dialog.findChildren<QComboBox*>();
    ASSERT_EQ(boxes.size(), 2);
    // The theme box is told apart only by not being the language box, which works because there
    // are exactly two.
    QComboBox* theme = boxes[0] == languages ? boxes[1] : boxes[0];
    EXPECT_EQ(theme->currentData().toInt(), static_cast<int>(LauncherSettings::Theme::Dark));
    const QList<QCheckBox*> checks = dialog.findChildren<QCheckBox*>();
    ASSERT_EQ(checks.size(), 2);
    // The first check box takes the constructor's second argument; the third argument goes to the
    // session recording box.
    EXPECT_FALSE(checks[0]->isChecked());
    EXPECT_TRUE(dialog.findChild<QCheckBox*>("recordSessionsCheck")->isChecked());

    // Watches from before the set_language calls, so the count of 0 below proves that setting the
    // language from code sends no signal. "DE" and "pt" match no entry and fall back to row 0.
    QSignalSpy changed(&dialog, &SettingsDialog::language_changed);
    dialog.set_language("de");
    EXPECT_EQ(languages->currentIndex(), language_index("de"));
    dialog.set_language("DE");
    EXPECT_EQ(languages->currentIndex(), 0);
    dialog.set_language("pt");
    EXPECT_EQ(languages->currentIndex(), 0);
    EXPECT_EQ(changed.count(), 0);
    // Changing the box itself does signal, with the language's code rather than its row or its
    // displayed name.
    languages->setCurrentIndex(language_index("fr"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toString(), "fr");
}

TEST(SettingsDialogTest, TheNoteWrapsToTheWidthAndTheDialogGrowsInHeight) {
    SettingsDialog dialog(LauncherSettings::Theme::System, true, false);
    // A height of 10 is far too little for the rows, so the check below passes only if the dialog
    // grows to what its layout needs at this width.
    dialog.resize(SettingsDialog::dialog_width, 10);
    dialog.show();
    EXPECT_EQ(dialog.width(), SettingsDialog::dialog_width);
    EXPECT_GE(dialog.height(), dialog.layout()->totalHeightForWidth(dialog.width()));
    QLabel* note = nullptr;
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->text() == QString(ui_text::record_sessions_note)) note = label;
    }
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->wordWrap());
    EXPECT_EQ(note->property("role").toString(), "mutedLabel");
    EXPECT_LE(note->width(), dialog.width());
}

TEST(SettingsDialogTest, ClosingUntouchedWritesNothingAndRebuildsNothing) {
    struct Case {
        std::string stored;
        QString shown;
    };
    // "de" is offered and already shown, an empty code means the system's language, and "pt" is
    // not offered, so the box stands on row 0 while the window is in English. The last case would
    // lose its stored "pt" if closing wrote back what the box shows.
    const Case cases[] = {{"de", "de"}, {"", ui_text::system_language()}, {"pt", "en"}};
    for (const Case& item : cases) {
        FakeHost host;
        host.stored.language = item.stored;
        host.shown = item.shown;
        // A copy from before the dialog opens, so a changed setting is caught even when no save
        // was counted.
        const LauncherSettings before = host.stored;
        run_settings(host, [&](SettingsDialog& dialog) {
            const int expected = item.stored == "de" ? language_index("de") : 0;
            EXPECT_EQ(dialog.findChild<QComboBox*>("languageBox")->currentIndex(), expected);
        });
        EXPECT_EQ(host.saves, 0) << item.stored;
        EXPECT_EQ(host.rebuilds, 0) << item.stored;
        EXPECT_TRUE(host.stored == before);
    }
}

TEST(SettingsDialogTest, EachChangeIsStoredAndSavedAtOnce) {
    FakeHost host;
    host.stored.language = "de";
    host.shown = "de";
    run_settings(host, [&](SettingsDialog& dialog) {
        const QList<QComboBox*> boxes = dialog.findChildren<QComboBox*>();
        QComboBox* theme = boxes[0]->objectName() == "languageBox" ? boxes[1] : boxes[0];
        // Row 2 is Dark and row 1 is Light. Both are stepped through so that the list of applied
        // themes also shows their order.
        theme->setCurrentIndex(2);
        EXPECT_EQ(host.stored.theme, LauncherSettings::Theme::Dark);
        theme->setCurrentIndex(1);
        // A check box signals only when its state really changes, so this counts as a save because
        // the update check starts switched on.
        dialog.findChildren<QCheckBox*>()[0]->setChecked(false);
        dialog.findChild<QCheckBox*>("recordSessionsCheck")->setChecked(true);
        dialog.findChild<QComboBox*>("languageBox")->setCurrentIndex(0);
        EXPECT_EQ(host.rebuilds, 0);  // not while the dialog is open
    });
    EXPECT_EQ(host.themes, (std::vector<LauncherSettings::Theme>{LauncherSettings::Theme::Dark,
                                                                  LauncherSettings::Theme::Light}));
    EXPECT_EQ(host.stored.theme, LauncherSettings::Theme::Light);
    EXPECT_FALSE(host.stored.check_updates_on_startup);
    EXPECT_TRUE(host.stored.record_sessions);
    EXPECT_EQ(host.stored.language, "");
    // Two theme changes, two check boxes and one language change, with one save for each and none
    // added by closing.
    EXPECT_EQ(host.saves, 5);
    // The empty code now stands for the system's language, and the window shows "de". On a German
    // system nothing would look different, so no rebuild is asked for; on an English one there is
    // exactly one.
    EXPECT_EQ(host.rebuilds, ui_text::system_language() == "de" ? 0 : 1);
}

TEST(SettingsDialogTest, ALanguageChosenWhileTheGameRunsWaits) {
    FakeHost host;
    host.running = true;
    // The choice is stored even though the game runs; only the rebuild is held back.
    run_settings(host, [](SettingsDialog& dialog) {
        dialog.findChild<QComboBox*>("languageBox")->setCurrentIndex(language_index("ja"));
    });
    EXPECT_EQ(host.stored.language, "ja");
    EXPECT_EQ(host.rebuilds, 0);
    host.running = false;
    // Nothing is changed this time, yet the rebuild comes: "ja" is stored while the window still
    // shows "en". The decision therefore rests on comparing those two at closing, not on a change
    // made in this opening.
    run_settings(host);
    EXPECT_EQ(host.rebuilds, 1);
}

}  // namespace
