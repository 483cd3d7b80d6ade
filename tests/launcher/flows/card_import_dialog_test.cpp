// The card import dialog driven offscreen: rows and their states per card, the replace box,
// imports that close the dialog and failures that keep it open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <map>

#include "../common/fixed_providers.h"
#include "../common/temp_folder.h"
#include "../saves/save_fixture.h"
#include "dialogs/card_import_dialog.h"
#include "window/theme.h"

namespace {

namespace fs = std::filesystem;
using sov::launcher::CardImportDialog;
using sov::launcher::MemoryCard;
using sov::launcher::SaveImporter;
using save_fixture::make_save;
using save_fixture::write_file;

// Sets up a card and a save folder that together produce each row state. The card's five saves of
// this game become rows 0 to 4 in the order they are added: NEW, SAME, DIFF, JP and BAD. OTHERGAME
// gets no row. Tests may change the card or the folder first, then call open() and work the dialog
// through the static helpers.
class CardImportDialogTest : public testing::Test {
protected:
    CardImportDialogTest() {
        auto damaged = make_save(5);
        // One flipped bit damages the content but not the name, so the save is still recognised
        // and listed as damaged.
        damaged[9] ^= 1;
        image_.add_file(0, "BASLUS-04729NEW", make_save(1));
        image_.add_file(2, "BASLUS-04729SAME", make_save(2));
        image_.add_file(4, "BASLUS-04729DIFF", make_save(3));
        image_.add_file(6, "BISLPS-03958JP", make_save(4));
        image_.add_file(8, "BASLUS-04729BAD", damaged);
        image_.add_file(10, "OTHERGAME", std::vector<std::uint8_t>(8192, 1));
        card_.parse(image_.bytes());
        // The same bytes as on the card, but in slot1, so SAME counts as already present for
        // memory card 2 and as new for memory card 1.
        write_file(root_ / "slot1" / "BASLUS-04729SAME", make_save(2));
        // Same name, different bytes, in slot0: DIFF conflicts for memory card 1 and for no other
        // slot.
        write_file(root_ / "slot0" / "BASLUS-04729DIFF", make_save(9));
    }
    // Builds a new dialog from the fixture's current state, so changes to card_ or the save folder
    // belong before this call.
    std::unique_ptr<CardImportDialog> open() {
        return std::make_unique<CardImportDialog>(card_, catalog_, "us", root_, clock_, random_);
    }
    static QTreeWidget* list(CardImportDialog& d) { return d.findChild<QTreeWidget*>(); }
    static QCheckBox* replace(CardImportDialog& d) { return d.findChild<QCheckBox*>(); }
    static QComboBox* slot(CardImportDialog& d) { return d.findChild<QComboBox*>(); }
    // Buttons are told apart by their text. Returns null when none says Import.
    static QPushButton* import_button(CardImportDialog& d) {
        for (QPushButton* b : d.findChildren<QPushButton*>())
            if (b->text() == "Import") return b;
        return nullptr;
    }
    // Finds the message label by the role property that the style sheet also uses, since the
    // label's text changes.
    static QLabel* message(CardImportDialog& d) {
        for (QLabel* l : d.findChildren<QLabel*>())
            if (l->property("role").toString() == "mutedLabel") return l;
        return nullptr;
    }
    // Column 0 holds the check box and name, 1 the edition and 2 the status.
    static QString status(CardImportDialog& d, int row) { return list(d)->topLevelItem(row)->text(2); }
    static Qt::CheckState check(CardImportDialog& d, int row) { return list(d)->topLevelItem(row)->checkState(0); }

    // Must stay ahead of root_, whose initialiser uses it. Both are ready before the constructor's
    // body writes the saves.
    TempFolder folder_;
    fs::path root_ = folder_ / "saves";
    save_fixture::Card image_;
    MemoryCard card_;
    sov::launcher::ReleaseCatalog catalog_ = save_fixture::shipped_catalog();
    FixedClock clock_;
    // Together with the fixed clock this makes the backup folder's name predictable: 1700000000-7.
    FixedRandom random_{7};
};

TEST_F(CardImportDialogTest, RowsFollowTheChosenCard) {
    auto dialog = open();
    EXPECT_EQ(dialog->windowTitle(), "Import memory card");
    EXPECT_GE(dialog->minimumWidth(), 560);
    // Six files are on the card, but OTHERGAME is not a save of this game.
    EXPECT_EQ(dialog->save_count(), 5);
    ASSERT_EQ(list(*dialog)->topLevelItemCount(), 5);
    EXPECT_EQ(list(*dialog)->headerItem()->text(0), "Save");
    EXPECT_EQ(list(*dialog)->topLevelItem(3)->text(1), "NTSC-J");
    EXPECT_EQ(slot(*dialog)->currentText(), "Memory card 1");
    EXPECT_EQ(import_button(*dialog)->property("role").toString(), "primaryButton");

    const QStringList on_card1 = {"Ready to import", "Ready to import", "Different save with the same name",
                                  "Other edition", "Damaged"};
    for (int row = 0; row < 5; ++row) EXPECT_EQ(status(*dialog, row), on_card1[row]) << row;
    EXPECT_EQ(check(*dialog, 0), Qt::Checked);
    EXPECT_EQ(check(*dialog, 2), Qt::Unchecked);  // conflicting rows wait for the replace box
    // Saves of another edition or with damage cannot be ticked by the user at all, unlike
    // conflicting rows, which are merely unticked.
    EXPECT_FALSE(list(*dialog)->topLevelItem(3)->flags() & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(list(*dialog)->topLevelItem(4)->flags() & Qt::ItemIsUserCheckable);
    // isHidden rather than isVisible: this dialog is not shown, so isVisible would be false for
    // its children whatever their own state.
    EXPECT_FALSE(replace(*dialog)->isHidden());
    EXPECT_TRUE(import_button(*dialog)->isEnabled());

    // Index 1 is memory card 2, stored in slot1. SAME is already there and DIFF is not, so these
    // two rows swap between blocked and ready, and with no conflict left the replace box goes
    // away.
    slot(*dialog)->setCurrentIndex(1);
    const QStringList on_card2 = {"Ready to import", "Already in your save folder", "Ready to import",
                                  "Other edition", "Damaged"};
    for (int row = 0; row < 5; ++row) EXPECT_EQ(status(*dialog, row), on_card2[row]) << row;
    EXPECT_FALSE(list(*dialog)->topLevelItem(1)->flags() & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(replace(*dialog)->isHidden());
}

TEST_F(CardImportDialogTest, ReplaceToggleOnlyTouchesConflictingRows) {
    auto dialog = open();
    // Row 0 is unticked by hand and has to survive both clicks, which shows that the box does not
    // reset the whole list.
    list(*dialog)->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    QTest::mouseClick(replace(*dialog), Qt::LeftButton);
    ASSERT_TRUE(replace(*dialog)->isChecked());
    EXPECT_EQ(check(*dialog, 0), Qt::Unchecked);
    EXPECT_EQ(check(*dialog, 1), Qt::Checked);
    EXPECT_EQ(check(*dialog, 2), Qt::Checked);
    EXPECT_EQ(check(*dialog, 3), Qt::Unchecked);
    QTest::mouseClick(replace(*dialog), Qt::LeftButton);
    EXPECT_EQ(check(*dialog, 0), Qt::Unchecked);
    EXPECT_EQ(check(*dialog, 1), Qt::Checked);
    EXPECT_EQ(check(*dialog, 2), Qt::Unchecked);
}

TEST_F(CardImportDialogTest, ImportCopiesTheCheckedSavesAndCloses) {
    auto dialog = open();
    // Ticks the conflicting DIFF row, which would otherwise be left out of the import.
    QTest::mouseClick(replace(*dialog), Qt::LeftButton);
    QTest::mouseClick(import_button(*dialog), Qt::LeftButton);
    // CardImportDialog has its own result(), which hides QDialog's, so the cast is needed to reach
    // the accepted or rejected code.
    EXPECT_EQ(static_cast<QDialog&>(*dialog).result(), QDialog::Accepted);
    EXPECT_EQ(dialog->result().status, SaveImporter::Result::Status::Imported);
    // NEW, SAME and DIFF; SAME counts because slot0 has no copy of it.
    EXPECT_EQ(dialog->result().imported, 3);
    EXPECT_EQ(save_fixture::read_file(root_ / "slot0" / "BASLUS-04729DIFF"), make_save(3));
    // The replaced save is kept under backups, in a folder named from the clock and the random
    // value, with the slot's folder below it.
    EXPECT_EQ(save_fixture::read_file(root_ / "backups" / "1700000000-7" / "slot0" / "BASLUS-04729DIFF"), make_save(9));
    EXPECT_EQ(save_fixture::read_file(root_ / "slot0" / "BASLUS-04729NEW"), make_save(1));
}

TEST_F(CardImportDialogTest, NothingCheckedClosesWithNothingImported) {
    auto dialog = open();
    for (int row = 0; row < 5; ++row) list(*dialog)->topLevelItem(row)->setCheckState(0, Qt::Unchecked);
    QTest::mouseClick(import_button(*dialog), Qt::LeftButton);
    EXPECT_EQ(static_cast<QDialog&>(*dialog).result(), QDialog::Accepted);
    // Accepted alone does not mean that saves were copied; callers have to look at the status.
    EXPECT_EQ(dialog->result().status, SaveImporter::Result::Status::NothingToImport);
    EXPECT_EQ(names_in(root_ / "slot0"), std::vector<std::string>{"BASLUS-04729DIFF"});
}

TEST_F(CardImportDialogTest, AFailedImportKeepsTheDialogOpen) {
    // Twelve blocks of 8192 bytes leave too little room in slot1 for the two saves that are ready
    // there.
    write_file(root_ / "slot1" / "OTHER", std::vector<std::uint8_t>(8192 * 12, 0));
    auto dialog = open();
    // Needed for the isVisible check below, which would be false for a dialog that was never
    // shown.
    dialog->show();
    slot(*dialog)->setCurrentIndex(1);
    QTest::mouseClick(import_button(*dialog), Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->result().status, SaveImporter::Result::Status::NoSpace);
    EXPECT_EQ(message(*dialog)->text(), "Memory card 2 does not have enough free blocks for these saves.");
    EXPECT_EQ(status(*dialog, 0), "Ready to import");
    // The space check covers the whole selection: a failed import must not leave the first save
    // behind.
    EXPECT_FALSE(fs::exists(root_ / "slot1" / "BASLUS-04729NEW"));
}

TEST_F(CardImportDialogTest, ACardWithoutSavesOfThisGame) {
    save_fixture::Card other;
    other.add_file(0, "OTHERGAME", std::vector<std::uint8_t>(8192, 1));
    // Parsing again replaces the card from the fixture's constructor, so none of its five saves
    // may show up.
    card_.parse(other.bytes());
    auto dialog = open();
    EXPECT_EQ(dialog->save_count(), 0);
    EXPECT_EQ(message(*dialog)->text(), "This memory card has no Song of Veyl saves.");
    EXPECT_FALSE(import_button(*dialog)->isEnabled());
}

// Pixels of each colour in the button as it is drawn.
std::map<QRgb, int> drawn_colours(QPushButton& button) {
    const QImage image = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> count;
    // The opaque alpha is set by hand so that the keys compare equal to the 0xFF...... constants
    // in the test.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ++count[image.pixel(x, y) | 0xFF000000u];
    return count;
}

// Returns the colour with the highest pixel count, which for a button is its fill. The map must
// not be empty, and on a tie the lowest colour value wins.
QRgb most_drawn(const std::map<QRgb, int>& colours) {
    return std::max_element(colours.begin(), colours.end(), [](const auto& a, const auto& b) {
               return a.second < b.second;
           })->first;
}

// The theme's colours for the button in one mode: the primary role's fill and text, enabled and
// disabled, and a plain button's text and border, which a primary button never shows.
struct PrimaryColours {
    bool dark;
    QRgb fill, text, disabled_fill, disabled_text, plain_text, plain_border;
};

// The Import button is drawn by the primary role's rules: green with white text while there is
// something to import, and the disabled fill and muted text, without a plain button's border, when
// every save on the card is already in the save folder.
TEST_F(CardImportDialogTest, TheImportButtonShowsThePrimaryRoleEnabledAndDisabled) {
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    const PrimaryColours modes[] = {
        {false, 0xFF4F7A35, 0xFFFFFFFF, 0xFFF1E7D0, 0xFF6E5B44, 0xFF33261A, 0xFFD8C49C},
        {true, 0xFF4F7A35, 0xFFFFFFFF, 0xFF33281C, 0xFFCDBFA5, 0xFFF5EEDF, 0xFF6B5236},
    };
    // A card holding nothing but SAME, so that choosing memory card 2 leaves nothing to import.
    save_fixture::Card only_same;
    only_same.add_file(0, "BASLUS-04729SAME", make_save(2));
    MemoryCard same;
    same.parse(only_same.bytes());
    for (const PrimaryColours& mode : modes) {
        // Applied before the dialogs are built and drawn, once for each mode.
        sov::launcher::Theme::apply(*application, mode.dark);
        auto enabled = open();
        enabled->show();
        ASSERT_TRUE(import_button(*enabled)->isEnabled());
        const auto on = drawn_colours(*import_button(*enabled));
        EXPECT_EQ(most_drawn(on), mode.fill) << mode.dark;
        // A minimum rather than an exact count: smoothed glyph edges blend with the fill, and just
        // the solid parts of the letters have the pure text colour.
        EXPECT_GT(on.count(mode.text) ? on.at(mode.text) : 0, 20) << mode.dark;

        CardImportDialog disabled(same, catalog_, "us", root_, clock_, random_);
        disabled.show();
        // On memory card 1 the same save would be ready and the button enabled.
        slot(disabled)->setCurrentIndex(1);
        ASSERT_EQ(status(disabled, 0), "Already in your save folder");
        ASSERT_FALSE(import_button(disabled)->isEnabled());
        const auto off = drawn_colours(*import_button(disabled));
        EXPECT_EQ(most_drawn(off), mode.disabled_fill) << mode.dark;
        EXPECT_GT(off.count(mode.disabled_text) ? off.at(mode.disabled_text) : 0, 20) << mode.dark;
        // Either colour here would mean that the plain button's rules still show through in the
        // disabled state.
        EXPECT_EQ(off.count(mode.plain_text), 0u) << mode.dark;
        EXPECT_EQ(off.count(mode.plain_border), 0u) << mode.dark;
    }
    // The style sheet and palette belong to the application, which other tests share, so both are
    // put back.
    application->setStyleSheet(QString());
    QApplication::setPalette(QApplication::style()->standardPalette());
}

}  // namespace
