// The card import dialog driven offscreen: rows and their states per card, the replace box,
// imports that close the dialog and failures that keep it open.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "../common/fixed_providers.h"
#include "../common/temp_folder.h"
#include "../saves/save_fixture.h"
#include "dialogs/card_import_dialog.h"

namespace {

namespace fs = std::filesystem;
using sov::launcher::CardImportDialog;
using sov::launcher::MemoryCard;
using sov::launcher::SaveImporter;
using save_fixture::make_save;
using save_fixture::write_file;

class CardImportDialogTest : public testing::Test {
protected:
    CardImportDialogTest() {
        auto damaged = make_save(5);
        damaged[9] ^= 1;
        image_.add_file(0, "BASLUS-04729NEW", make_save(1));
        image_.add_file(2, "BASLUS-04729SAME", make_save(2));
        image_.add_file(4, "BASLUS-04729DIFF", make_save(3));
        image_.add_file(6, "BISLPS-03958JP", make_save(4));
        image_.add_file(8, "BASLUS-04729BAD", damaged);
        image_.add_file(10, "OTHERGAME", std::vector<std::uint8_t>(8192, 1));
        card_.parse(image_.bytes());
        write_file(root_ / "slot1" / "BASLUS-04729SAME", make_save(2));
        write_file(root_ / "slot0" / "BASLUS-04729DIFF", make_save(9));
    }
    std::unique_ptr<CardImportDialog> open() {
        return std::make_unique<CardImportDialog>(card_, catalog_, "us", root_, clock_, random_);
    }
    static QTreeWidget* list(CardImportDialog& d) { return d.findChild<QTreeWidget*>(); }
    static QCheckBox* replace(CardImportDialog& d) { return d.findChild<QCheckBox*>(); }
    static QComboBox* slot(CardImportDialog& d) { return d.findChild<QComboBox*>(); }
    static QPushButton* import_button(CardImportDialog& d) {
        for (QPushButton* b : d.findChildren<QPushButton*>())
            if (b->text() == "Import") return b;
        return nullptr;
    }
    static QLabel* message(CardImportDialog& d) {
        for (QLabel* l : d.findChildren<QLabel*>())
            if (l->property("role").toString() == "mutedLabel") return l;
        return nullptr;
    }
    static QString status(CardImportDialog& d, int row) { return list(d)->topLevelItem(row)->text(2); }
    static Qt::CheckState check(CardImportDialog& d, int row) { return list(d)->topLevelItem(row)->checkState(0); }

    TempFolder folder_;
    fs::path root_ = folder_ / "saves";
    save_fixture::Card image_;
    MemoryCard card_;
    sov::launcher::ReleaseCatalog catalog_ = save_fixture::shipped_catalog();
    FixedClock clock_;
    FixedRandom random_{7};
};

TEST_F(CardImportDialogTest, RowsFollowTheChosenCard) {
    auto dialog = open();
    EXPECT_EQ(dialog->windowTitle(), "Import memory card");
    EXPECT_GE(dialog->minimumWidth(), 560);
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
    EXPECT_FALSE(list(*dialog)->topLevelItem(3)->flags() & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(list(*dialog)->topLevelItem(4)->flags() & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(replace(*dialog)->isHidden());
    EXPECT_TRUE(import_button(*dialog)->isEnabled());

    slot(*dialog)->setCurrentIndex(1);
    const QStringList on_card2 = {"Ready to import", "Already in your save folder", "Ready to import",
                                  "Other edition", "Damaged"};
    for (int row = 0; row < 5; ++row) EXPECT_EQ(status(*dialog, row), on_card2[row]) << row;
    EXPECT_FALSE(list(*dialog)->topLevelItem(1)->flags() & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(replace(*dialog)->isHidden());
}

TEST_F(CardImportDialogTest, ReplaceToggleOnlyTouchesConflictingRows) {
    auto dialog = open();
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
    QTest::mouseClick(replace(*dialog), Qt::LeftButton);
    QTest::mouseClick(import_button(*dialog), Qt::LeftButton);
    EXPECT_EQ(static_cast<QDialog&>(*dialog).result(), QDialog::Accepted);
    EXPECT_EQ(dialog->result().status, SaveImporter::Result::Status::Imported);
    EXPECT_EQ(dialog->result().imported, 3);
    EXPECT_EQ(save_fixture::read_file(root_ / "slot0" / "BASLUS-04729DIFF"), make_save(3));
    EXPECT_EQ(save_fixture::read_file(root_ / "backups" / "1700000000-7" / "slot0" / "BASLUS-04729DIFF"), make_save(9));
    EXPECT_EQ(save_fixture::read_file(root_ / "slot0" / "BASLUS-04729NEW"), make_save(1));
}

TEST_F(CardImportDialogTest, NothingCheckedClosesWithNothingImported) {
    auto dialog = open();
    for (int row = 0; row < 5; ++row) list(*dialog)->topLevelItem(row)->setCheckState(0, Qt::Unchecked);
    QTest::mouseClick(import_button(*dialog), Qt::LeftButton);
    EXPECT_EQ(static_cast<QDialog&>(*dialog).result(), QDialog::Accepted);
    EXPECT_EQ(dialog->result().status, SaveImporter::Result::Status::NothingToImport);
    EXPECT_EQ(names_in(root_ / "slot0"), std::vector<std::string>{"BASLUS-04729DIFF"});
}

TEST_F(CardImportDialogTest, AFailedImportKeepsTheDialogOpen) {
    write_file(root_ / "slot1" / "OTHER", std::vector<std::uint8_t>(8192 * 12, 0));
    auto dialog = open();
    dialog->show();
    slot(*dialog)->setCurrentIndex(1);
    QTest::mouseClick(import_button(*dialog), Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->result().status, SaveImporter::Result::Status::NoSpace);
    EXPECT_EQ(message(*dialog)->text(), "Memory card 2 does not have enough free blocks for these saves.");
    EXPECT_EQ(status(*dialog, 0), "Ready to import");
    EXPECT_FALSE(fs::exists(root_ / "slot1" / "BASLUS-04729NEW"));
}

TEST_F(CardImportDialogTest, ACardWithoutSavesOfThisGame) {
    save_fixture::Card other;
    other.add_file(0, "OTHERGAME", std::vector<std::uint8_t>(8192, 1));
    card_.parse(other.bytes());
    auto dialog = open();
    EXPECT_EQ(dialog->save_count(), 0);
    EXPECT_EQ(message(*dialog)->text(), "This memory card has no Song of Veyl saves.");
    EXPECT_FALSE(import_button(*dialog)->isEnabled());
}

}  // namespace
