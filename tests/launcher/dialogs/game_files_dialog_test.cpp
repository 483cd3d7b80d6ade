/*
 * Builds the game files dialog from a list of editions, the active edition's id, the games folder
 * and a flag for a running game, then checks its widgets and signals. Widgets are found by the
 * object names the dialog publishes or, where the tests use none, by their visible text. Signal
 * spies are attached before the clicks, so that they also show when a click or a setter must stay
 * silent. One test shows the dialog to check its layout; the others work on it unshown.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

#include "dialogs/game_files_dialog.h"
#include "pages/wrapping_text.h"

using sov::launcher::GameFilesDialog;
using sov::launcher::GameFilesEdition;
using sov::launcher::WrappingText;

namespace {

// One edition has a folder and the other has none; an empty files path is what makes an edition
// count as not set up. Tests that need both set up fill in the second path themselves.
std::vector<GameFilesEdition> editions() {
    return {{"us", "North American version", "/games/us"}, {"jp", "Japanese version", ""}};
}

// Matches the whole text and returns the first hit, so for a text that several buttons share, such
// as "Show files", the caller can't tell which one it gets. A text that isn't found is recorded as
// a test failure and gives null.
QPushButton* button(GameFilesDialog& dialog, const QString& text) {
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
        if (b->text() == text) return b;
    ADD_FAILURE() << text.toStdString();
    return nullptr;
}

QRadioButton* radio(GameFilesDialog& dialog, const QString& id) {
    return dialog.findChild<QRadioButton*>(GameFilesDialog::radio_name(id));
}

}  // namespace

TEST(GameFilesDialog, EditionRows) {
    GameFilesDialog dialog(editions(), "us", "/games", false);
    EXPECT_EQ(dialog.windowTitle(), "Game files");
    EXPECT_EQ(radio(dialog, "us")->text(), "Play the North American version");
    EXPECT_TRUE(radio(dialog, "us")->isChecked());
    EXPECT_TRUE(radio(dialog, "us")->isEnabled());
    EXPECT_EQ(radio(dialog, "us")->property("edition").toString(), "us");
    EXPECT_EQ(dialog.findChild<WrappingText*>(GameFilesDialog::status_name("us"))->text(), "Files: /games/us");
    EXPECT_EQ(dialog.findChild<QPushButton*>(GameFilesDialog::set_up_name("us"))->text(), "Set up again...");

    // Not set up: no radio, the status says so and Show files is off.
    EXPECT_FALSE(radio(dialog, "jp")->isEnabled());
    EXPECT_EQ(dialog.findChild<WrappingText*>(GameFilesDialog::status_name("jp"))->text(), "Not set up yet.");
    EXPECT_EQ(dialog.findChild<QPushButton*>(GameFilesDialog::set_up_name("jp"))->text(), "Set up...");
    // The edition rows share this button text, so the enabled ones are counted: only the row with
    // a folder may have its button on.
    int show_enabled = 0;
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
        if (b->text() == "Show files") show_enabled += b->isEnabled() ? 1 : 0;
    EXPECT_EQ(show_enabled, 1);
    EXPECT_TRUE(dialog.findChild<QPushButton*>(GameFilesDialog::verify_name)->isEnabled());
}

TEST(GameFilesDialog, WhilePlayingOnlyTheSetUpControlsAreOff) {
    GameFilesDialog dialog(editions(), "us", "/games", true);
    // The edition that is set up loses its radio too, so the choice can't change during play.
    for (const char* id : {"us", "jp"}) {
        EXPECT_FALSE(radio(dialog, id)->isEnabled()) << id;
        EXPECT_FALSE(dialog.findChild<QPushButton*>(GameFilesDialog::set_up_name(id))->isEnabled()) << id;
    }
    for (const QString& text : {QString("Change folder..."), QString("Verify the selected game's files"),
                                QString("Choose folder..."), QString("Look in Steam")})
        EXPECT_TRUE(button(dialog, text)->isEnabled()) << text.toStdString();
    EXPECT_TRUE(dialog.findChild<QCheckBox*>(GameFilesDialog::use_remaster_name)->isEnabled());
    int show_enabled = 0;
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
        if (b->text() == "Show files") show_enabled += b->isEnabled() ? 1 : 0;
    // The same count as when nothing is running: playing doesn't switch this button off for the
    // edition that has files.
    EXPECT_EQ(show_enabled, 1);
}

TEST(GameFilesDialog, Signals) {
    std::vector<GameFilesEdition> both = editions();
    // Without a folder the second radio would be disabled and its click would do nothing.
    both[1].files = "/games/jp";
    GameFilesDialog dialog(both, "us", "/games", false);
    QSignalSpy chosen(&dialog, &GameFilesDialog::version_chosen);
    QSignalSpy set_up(&dialog, &GameFilesDialog::set_up);
    QSignalSpy show(&dialog, &GameFilesDialog::show_game_files);
    QSignalSpy verify(&dialog, &GameFilesDialog::verify_game_files);
    QSignalSpy change(&dialog, &GameFilesDialog::change_games_root);
    QSignalSpy use(&dialog, &GameFilesDialog::use_remaster_changed);
    QSignalSpy choose(&dialog, &GameFilesDialog::choose_remaster);
    QSignalSpy find(&dialog, &GameFilesDialog::find_remaster);

    // The first edition is already active, so clicking it is no change and must not be reported.
    QTest::mouseClick(radio(dialog, "us"), Qt::LeftButton);
    EXPECT_EQ(chosen.count(), 0);
    radio(dialog, "jp")->click();
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toString(), "jp");
    radio(dialog, "jp")->click();
    EXPECT_EQ(chosen.count(), 1);

    dialog.findChild<QPushButton*>(GameFilesDialog::set_up_name("jp"))->click();
    ASSERT_EQ(set_up.count(), 1);
    EXPECT_EQ(set_up.at(0).at(0).toString(), "jp");
    // Both editions have files here, so whichever button is found first is enabled.
    button(dialog, "Show files")->click();
    EXPECT_EQ(show.count(), 1);
    button(dialog, "Verify the selected game's files")->click();
    button(dialog, "Change folder...")->click();
    button(dialog, "Choose folder...")->click();
    button(dialog, "Look in Steam")->click();
    // One click for each of the four signals; the sum is checked, not each count.
    EXPECT_EQ(verify.count() + change.count() + choose.count() + find.count(), 4);

    auto* check = dialog.findChild<QCheckBox*>(GameFilesDialog::use_remaster_name);
    // Setting the state from code ticks the box without emitting use_remaster_changed. Only the
    // click further down does, and as it unticks the box the signal carries false.
    dialog.set_remaster(true, "Found in /x");
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(use.count(), 0);
    EXPECT_EQ(dialog.findChild<WrappingText*>(GameFilesDialog::remaster_where_name)->text(), "Found in /x");
    check->click();
    ASSERT_EQ(use.count(), 1);
    EXPECT_FALSE(use.at(0).at(0).toBool());

    dialog.set_games_root("/elsewhere");
    bool found = false;
    // This line is looked for by its text among all wrapping texts, so its place in the dialog
    // doesn't matter.
    for (WrappingText* line : dialog.findChildren<WrappingText*>()) found |= line->text() == "Folder: /elsewhere";
    EXPECT_TRUE(found);
}

TEST(GameFilesDialog, NoActiveEditionCantVerifyAndShowingFitsTheText) {
    // An empty id matches no edition, so no radio is checked and there is nothing to verify, even
    // though one edition has files.
    GameFilesDialog dialog(editions(), "", "/games", false);
    EXPECT_FALSE(dialog.findChild<QPushButton*>(GameFilesDialog::verify_name)->isEnabled());
    EXPECT_FALSE(radio(dialog, "us")->isChecked());
    // The height is set far too low on purpose, so the growth checked below can only come from
    // showing the dialog.
    dialog.resize(GameFilesDialog::dialog_width, 50);
    dialog.show();
    // It grows; the texts get their height in the body, which scrolls where the screen is too low.
    EXPECT_GT(dialog.height(), 50);
    auto* scroll = dialog.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    QWidget* body = scroll->widget();
    // Wrapped text needs more height the narrower it is, so the needed height is asked for at the
    // body's actual width.
    EXPECT_GE(body->height(), body->heightForWidth(body->width()));
    // The button box must stay outside the scrolled body, or it could scroll out of view on a low
    // screen.
    EXPECT_FALSE(scroll->isAncestorOf(dialog.findChild<QDialogButtonBox*>()));
    dialog.reject();
}
