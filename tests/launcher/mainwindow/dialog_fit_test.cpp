// Every dialog of the launcher, in every language, on a 1366 x 768 screen (a common laptop's), with
// the longest content a player meets: each one, its title bar included, fits the screen's height,
// and what does not fit at once is brought into sight by the dialog's own scroll bar, with the
// buttons to close it always in sight.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../common/fixed_providers.h"
#include "../mods/mod_fixture.h"
#include "../saves/save_fixture.h"
#include "common/launcher_settings.h"
#include "dialogs/card_import_dialog.h"
#include "dialogs/game_files_dialog.h"
#include "dialogs/mods_dialog.h"
#include "dialogs/settings_dialog.h"
#include "mods/launcher_mod_files.h"
#include "pages/update_flow.h"
#include "pages/wrapping_text.h"
#include "window/theme.h"
#include "window/ui_text.h"
#include "in_sight.h"
#include "window_fixture.h"

using namespace window_fixture;
using namespace in_sight;

namespace {

// The screens of the test run (tests/fixtures/launcher/laptop-screen.json): a laptop's first, and
// a tall one beside it.
const QRect laptop(0, 0, 1366, 768);
const QRect tall(1366, 0, 1920, 1200);
// A desktop's title bar over the dialog: GNOME's is 37 pixels, Windows' and KDE's about 30.
constexpr int title_bar = 40;

const QString long_folder =
    QStringLiteral("/media/player/EXTERNAL_DRIVE/Games/SongOfVeylNative_installations_for_every_edition/us/data");

std::string describe(const QWidget& widget) {
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) text = label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) text = button->text();
    if (const auto* wrapping = qobject_cast<const WrappingText*>(&widget)) text = wrapping->text();
    return std::string(widget.metaObject()->className()) + " \"" + text.left(50).toStdString() + "\" at " +
           std::to_string(widget.mapTo(widget.window(), QPoint(0, 0)).y()) + "+" + std::to_string(widget.height());
}

// The dialog as it stands on its screen: with a title bar above it and its frame, inside the
// screen; each text and button in sight, or brought into sight by the dialog's scroll bar, and the
// dialog's buttons in sight without scrolling.
void expect_fits(QWidget& dialog, const QString& what) {
    settle();
    keep_picture(dialog, what);
    const std::string name = what.toStdString();
    const QRect screen = dialog.screen()->geometry();
    EXPECT_GE(dialog.geometry().top() - title_bar, screen.top())
        << name << ": " << dialog.height() << " pixels high at " << dialog.geometry().top();
    EXPECT_LE(dialog.frameGeometry().bottom(), screen.bottom())
        << name << ": " << dialog.height() << " pixels high at " << dialog.geometry().top();
    EXPECT_LE(dialog.frameGeometry().width(), screen.width()) << name;
    QScrollArea* scroll = dialog.findChild<QScrollArea*>();
    for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>()) {
        if (!box->isVisibleTo(&dialog)) continue;
        EXPECT_TRUE(scroll == nullptr || !scroll->isAncestorOf(box)) << name << ": the buttons scroll away";
        for (QAbstractButton* button : box->buttons())
            EXPECT_TRUE(wholly_shown(*button)) << name << ": out of sight: " << describe(*button);
    }
    for (QWidget* widget : dialog.findChildren<QWidget*>()) {
        const bool content = qobject_cast<QLabel*>(widget) != nullptr ||
                             qobject_cast<QAbstractButton*>(widget) != nullptr ||
                             qobject_cast<WrappingText*>(widget) != nullptr;
        if (!content || !widget->isVisibleTo(&dialog) || wholly_shown(*widget)) continue;
        if (scroll != nullptr && scroll->widget() != nullptr && scroll->widget()->isAncestorOf(widget)) {
            scroll_into_view(*scroll, *widget);
            settle();
            if (wholly_shown(*widget)) continue;
        }
        ADD_FAILURE() << name << ": out of sight: " << describe(*widget);
    }
    if (scroll != nullptr) scroll->verticalScrollBar()->setValue(0);
}

// Opens a modal dialog with `open` and checks it while it is up, then closes it.
void expect_modal_fits(const std::function<void()>& open, const QString& what) {
    bool seen = false;
    QTimer probe;
    probe.setInterval(10);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || seen) return;
        seen = true;
        expect_fits(*modal, what);
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    });
    probe.start();
    open();
    probe.stop();
    EXPECT_TRUE(seen) << what.toStdString() << " did not open";
}

void expect_shown_fits(QWidget& dialog, const QString& what) {
    dialog.show();
    expect_fits(dialog, what);
    dialog.close();
}

class DialogFitTest : public testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() { Theme::apply(*qobject_cast<QApplication*>(QCoreApplication::instance()), false); }
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), laptop);
        ui_text::set_language(QString::fromLatin1(GetParam()));
    }
    QString name(const char* dialog) const {
        return QStringLiteral("%1-%2").arg(QLatin1String(dialog), QLatin1String(GetParam()));
    }
};

// The game files dialog as a player with both editions set up and the Remaster linked sees it.
std::unique_ptr<GameFilesDialog> game_files(bool set_up, QWidget* parent = nullptr) {
    const QString files = set_up ? long_folder : QString();
    auto dialog = std::make_unique<GameFilesDialog>(
        std::vector<GameFilesEdition>{{QStringLiteral("us"), QStringLiteral("NTSC-U edition"), files},
                                      {QStringLiteral("jp"), QStringLiteral("NTSC-J edition"), files}},
        QStringLiteral("us"), long_folder, false, parent);
    dialog->set_remaster(true, QString(ui_text::remaster_not_it).arg(long_folder));
    return dialog;
}

// On the laptop the dialog takes the screen's whole height below a title bar and its body scrolls,
// also over a window low on the screen, which it would be centred on; on the tall screen it is as
// high as its texts need and nothing scrolls.
TEST_P(DialogFitTest, GameFiles) {
    QWidget low_window;
    low_window.setGeometry(200, 500, 860, 240);
    low_window.show();
    for (const bool set_up : {false, true}) {
        auto dialog = game_files(set_up, set_up ? &low_window : nullptr);
        dialog->show();
        expect_fits(*dialog, name(set_up ? "game-files-set-up" : "game-files"));
        EXPECT_EQ(dialog->geometry().top() - title_bar, laptop.top());
        EXPECT_EQ(dialog->frameGeometry().bottom(), laptop.bottom());
        auto* scroll = dialog->findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
        EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
    }
    low_window.hide();
    QCursor::setPos(tall.center());
    for (const bool set_up : {false, true}) {
        auto dialog = game_files(set_up);
        dialog->show();
        const std::string shot = name(set_up ? "game-files-set-up-tall" : "game-files-tall").toStdString();
        expect_fits(*dialog, QString::fromStdString(shot));
        EXPECT_EQ(dialog->screen()->geometry(), tall) << shot;
        auto* scroll = dialog->findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0) << shot;
        // No more room than its texts need: at most the line a scroll bar beside them would add.
        QWidget* body = scroll->widget();
        EXPECT_LT(body->height() - body->heightForWidth(body->width()), 2 * body->fontMetrics().lineSpacing()) << shot;
    }
    QCursor::setPos(laptop.center());
}

TEST_P(DialogFitTest, CardImport) {
    // A full card: seven saves of two blocks, one of them different from the save of its name.
    save_fixture::Card image;
    for (int i = 0; i < 7; ++i)
        image.add_file(2 * i, "BASLUS-04729SAVE" + std::to_string(i), save_fixture::make_save(i + 1));
    sov::launcher::MemoryCard card;
    card.parse(image.bytes());
    TempFolder folder;
    save_fixture::write_file(folder / "saves" / "slot0" / "BASLUS-04729SAVE0", save_fixture::make_save(9));
    const ReleaseCatalog catalog = save_fixture::shipped_catalog();
    FixedClock clock;
    FixedRandom random{7};
    CardImportDialog dialog(card, catalog, "us", folder / "saves", clock, random);
    expect_shown_fits(dialog, name("card-import"));
}

TEST_P(DialogFitTest, Mods) {
    LauncherModFiles::install();
    TempFolder folder;
    const std::string description(
        "Rebalances every battle of the first land: the monsters hit harder, drop more and learn two new "
        "attacks, and the village shop sells the weapons of the second land from the start. Works best on a new game.");
    write_mod(folder / "mods", "harder.battles",
              "\"author\": \"Someone with a long name\", \"description\": \"" + description +
                  "\", \"seed\": true, \"switches\": {\"skip_battle_results\": true, \"always_run\": true}, "
                  "\"works_with\": {\"quick.rooms\": \">=2.0.0\"}, \"load_after\": [\"quick.rooms\"]");
    write_mod(folder / "mods", "quick.rooms", "\"switches\": {\"quick_room_changes\": true}");
    write_text(folder / "mods" / "mods.ini", "harder.battles\nquick.rooms\nseed=4294967295\n");
    ModsDialog::Effects effects;
    effects.choose_mod_folder = [](QWidget*) { return QString(); };
    effects.open_folder = [](const QString&) {};
    effects.ask = [](QWidget*, const QString&, const QString&) { return false; };
    ModsDialog dialog(ModLibrary(folder / "mods", folder / "examples", "SLUS-04729"), effects);
    expect_shown_fits(dialog, name("mods"));
    sov::mods::use_mod_files_provider(nullptr);
}

TEST_P(DialogFitTest, Settings) {
    SettingsDialog dialog(LauncherSettings::Theme::System, true, true);
    expect_shown_fits(dialog, name("settings"));
}

TEST_P(DialogFitTest, MessageBoxes) {
    Folders folders;
    const AppPaths paths = folders.paths();
    LauncherSettings settings;
    settings.ownership_notice_acknowledged = true;
    settings.last_seen_version = "1.7.0";
    settings.check_updates_on_startup = false;
    settings.language = GetParam();
    ASSERT_TRUE(settings.save(paths.settings_file()));
    auto window = open_window(paths);
    ASSERT_EQ(ui_text::language(), QString::fromLatin1(GetParam()));
    QMenu* help = find<QToolButton>(*window, "helpButton")->menu();
    ASSERT_NE(help, nullptr);
    for (QAction* action : help->actions()) {
        const QString text = action->text();
        if (text == QString(ui_text::show_notice)) expect_modal_fits([action] { action->trigger(); }, name("notice"));
        if (text == QString(ui_text::about)) expect_modal_fits([action] { action->trigger(); }, name("about"));
    }
    MessageBoxPrompts prompts;
    const QString details = QString(ui_text::whats_new).repeated(40);
    expect_modal_fits(
        [&] {
            prompts.ask(window.get(), {UpdateMessage::Icon::Information, ui_text::update_available_title,
                                       QString(ui_text::update_install_body).arg("1.8.0", "1.7.0"), details,
                                       {{ui_text::install_update, UpdateMessage::Role::Accept},
                                        {ui_text::update_now, UpdateMessage::Role::Action},
                                        {ui_text::not_now, UpdateMessage::Role::Reject}}});
        },
        name("update-available"));
    expect_modal_fits(
        [&] {
            prompts.ask(window.get(), {UpdateMessage::Icon::Warning, ui_text::update_failed_title,
                                       QString(ui_text::update_failed_body).arg(long_folder + ": " + long_folder),
                                       {},
                                       {{ui_text::update_now, UpdateMessage::Role::Accept},
                                        {ui_text::not_now, UpdateMessage::Role::Reject}}});
        },
        name("update-failed"));
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogFitTest, testing::Values("en", "de", "fr", "es", "ja", "ko", "zh_CN", "zh_TW"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
