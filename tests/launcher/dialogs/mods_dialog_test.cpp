/*
 * Drives the mods dialog over a temporary folder and compares its rows, details and status line
 * with the mods.ini it leaves on disk. The fixture replaces the folder chooser, the folder opener
 * and the question box by callbacks that return preset answers or record what they got, so no test
 * waits for a person. Tests write mods and mods.ini first, then open the dialog, because it takes
 * its list at opening. The last tests put a failing files provider in place for a scope, to check
 * that an unreadable or unwritable list is reported and not overwritten.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include "dialogs/mods_dialog.h"
#include "launcher/common/forwarding_files_provider.h"
#include "launcher/common/temp_folder.h"
#include "launcher/mods/mod_fixture.h"
#include "mods/launcher_mod_files.h"
#include "support/fault_child.h"

namespace fs = std::filesystem;
using namespace sov::launcher;

namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Each test gets a fresh temporary folder with separate places for the player's mods and the
// examples; neither place exists until a test writes to it. The dialogs hold callbacks that point
// back to this fixture, so they must not outlive it.
class ModsDialogTest : public ::testing::Test {
protected:
    void SetUp() override { LauncherModFiles::install(); }
    // The provider set in SetUp is not tied to the fixture object, so it is taken out again before
    // the next test.
    void TearDown() override { sov::mods::use_mod_files_provider(nullptr); }

    fs::path mods() const { return temp_ / "mods"; }
    fs::path examples() const { return temp_ / "examples"; }
    // Reads the file itself and not the dialog's state, so a comparison with it shows what was
    // really saved.
    std::string ini() const { return read_text(mods() / "mods.ini"); }

    std::unique_ptr<ModsDialog> open() {
        ModsDialog::Effects effects;
        // The folder is looked up at the time of the call, so a test can change chosen_folder_
        // between two clicks on the same dialog. Left empty, it stands for a cancelled chooser.
        effects.choose_mod_folder = [this](QWidget*) { return chosen_folder_; };
        effects.open_folder = [this](const QString& folder) { opened_.push_back(folder); };
        // Only the title is kept; the answer is whatever the test has put in answer_, which is no
        // by default.
        effects.ask = [this](QWidget*, const QString& title, const QString&) {
            questions_.push_back(title);
            return answer_;
        };
        return std::make_unique<ModsDialog>(ModLibrary(mods(), examples(), ""), effects);
    }
    template <typename T>
    static T* child(ModsDialog& dialog, const char* name) {
        T* widget = dialog.findChild<T*>(QString::fromUtf8(name));
        // A missing widget is recorded as a failure under its name. The check can't be a fatal
        // one, since those need a function that returns nothing, so null is still returned.
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static QListWidget* list(ModsDialog& d) { return child<QListWidget>(d, ModsDialog::list_name); }
    static std::string details(ModsDialog& d) { return child<QLabel>(d, ModsDialog::details_name)->text().toStdString(); }
    static QLabel* status(ModsDialog& d) { return child<QLabel>(d, ModsDialog::status_name); }
    // The dialogs are never shown here, so isVisible would be false for every widget. isHidden
    // tells whether the widget itself was hidden, whatever its window's state.
    static bool shown(QWidget* w) { return !w->isHidden(); }
    static QLabel* empty_note(ModsDialog& d) {
        // The note is recognised by how its text begins, which ties this helper to that wording.
        for (QLabel* label : d.findChildren<QLabel*>())
            if (label->text().startsWith("No mods yet.")) return label;
        ADD_FAILURE() << "no empty note";
        return nullptr;
    }

    TempFolder temp_;
    QString chosen_folder_;
    bool answer_ = false;
    std::vector<QString> opened_;
    std::vector<QString> questions_;
};

}  // namespace

TEST_F(ModsDialogTest, NoModsAtAll) {
    auto dialog = open();
    EXPECT_EQ(list(*dialog)->count(), 0);
    // With no rows there is no current row either, and the buttons that act on one must be off.
    EXPECT_EQ(list(*dialog)->currentRow(), -1);
    EXPECT_TRUE(shown(empty_note(*dialog)));
    for (const char* name : {ModsDialog::remove_name, ModsDialog::up_name, ModsDialog::down_name})
        EXPECT_FALSE(child<QPushButton>(*dialog, name)->isEnabled()) << name;
    EXPECT_TRUE(details(*dialog).empty());
    EXPECT_FALSE(shown(child<QWidget>(*dialog, ModsDialog::seed_row_name)));
    EXPECT_FALSE(shown(status(*dialog)));
    child<QPushButton>(*dialog, ModsDialog::open_folder_name)->click();
    // The opener in this fixture only records its argument, so it is the dialog that created the
    // folder before handing it over.
    EXPECT_TRUE(fs::is_directory(mods()));
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0].toStdString(), mods().string());
}

TEST_F(ModsDialogTest, RowsDetailsAndExampleMods) {
    // The author and the description contain markup characters on purpose, to show further down
    // that a mod's own text is escaped before it goes into the rich-text details.
    write_mod(examples(), "sample", R"("author": "A <b>writer</b>", "description": "Tries & tests",
                                       "switches": {"skip_movies": true}, "in_game_toggle": true)");
    // The last argument is the mod API the mod asks for; 9 is above the 6 that the details name
    // below, so the mod can't load.
    write_mod(mods(), "broken", "", "1.0.0", 9);
    write_mod(mods(), "seeded", R"("seed": true, "scripts": ["main.lua"])", "2.0.0");
    write_text(mods() / "seeded" / "main.lua", "");
    // A bare id turns a mod on, and an off= line marks it as off in the game's menu. The two are
    // separate: the row is ticked and still says that the mod is off in the game.
    write_text(mods() / "mods.ini", "seeded\noff=seeded\n");
    auto dialog = open();
    QListWidget* rows = list(*dialog);
    ASSERT_EQ(rows->count(), 3);
    EXPECT_FALSE(shown(empty_note(*dialog)));
    EXPECT_EQ(rows->item(0)->text(), "Mod seeded  2.0.0  (off in the game's menu)");
    EXPECT_EQ(rows->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(rows->item(0)->data(ModsDialog::id_role).toString(), "seeded");
    // A mod that can't load is shown under its id, without the "Mod" name or version that the
    // other rows have. It can't be ticked but can be selected, so that the details can give the
    // reason.
    EXPECT_EQ(rows->item(1)->text(), "broken");
    EXPECT_FALSE(rows->item(1)->flags() & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(rows->item(1)->flags() & Qt::ItemIsSelectable);
    EXPECT_EQ(rows->item(1)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(shown(child<QWidget>(*dialog, ModsDialog::seed_row_name)));

    // Nothing has been selected yet, so this also shows that the first row is current once the
    // dialog opens.
    EXPECT_EQ(details(*dialog),
              "<b>Mod seeded</b> 2.0.0<br>It changes how the game plays, so it keeps its own saves.<br>"
              "<b>It's turned off in the game's menu (F1), under Mods, so it does nothing for now. Turn it "
              "back on there.</b>");
    rows->setCurrentRow(1);
    EXPECT_EQ(details(*dialog), "<b>broken</b><br>The game won't load it: it needs mod API 9, and this "
                                "sov-native has 6. It needs a newer sov-native.");
    // An example in the last row: it can't be removed because it belongs to sov-native, it can't
    // go further down, but it can move up.
    rows->setCurrentRow(2);
    EXPECT_FALSE(child<QPushButton>(*dialog, ModsDialog::remove_name)->isEnabled());
    EXPECT_FALSE(child<QPushButton>(*dialog, ModsDialog::down_name)->isEnabled());
    EXPECT_TRUE(child<QPushButton>(*dialog, ModsDialog::up_name)->isEnabled());
    EXPECT_EQ(details(*dialog),
              "<b>Mod sample</b> 1.0.0, by A &lt;b&gt;writer&lt;/b&gt;<br>Tries &amp; tests<br>"
              "It comes with sov-native as an example, so you can turn it on and off but not remove it.<br>"
              "While it's on, you can also turn it off and on in the game's menu (F1), under Mods.<br>"
              "It sets: skip_movies.");
}

TEST_F(ModsDialogTest, TickingWritesAtOnceAndShowsClashes) {
    // Only a names the clash, and b's version 1.5.0 falls in its range >=1.0.0. Both rows must
    // show it all the same.
    write_mod(mods(), "a", R"("incompatible": {"b": ">=1.0.0"})");
    write_mod(mods(), "b", "", "1.5.0");
    write_text(mods() / "mods.ini", "a\n");
    auto dialog = open();
    QListWidget* rows = list(*dialog);
    rows->setCurrentRow(0);
    // The tick is saved although the two mods clash; the dialog warns but doesn't refuse. The
    // ticked row also becomes the current one, so the details explain the clash at once.
    rows->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(ini(), "a\nb\n");
    EXPECT_EQ(rows->currentRow(), 1);
    EXPECT_EQ(rows->item(0)->text(), "Mod a  1.0.0  (can't be on with another mod)");
    EXPECT_EQ(rows->item(1)->text(), "Mod b  1.5.0  (can't be on with another mod)");
    EXPECT_TRUE(contains(details(*dialog), "<b>It can't be on with a. Turn one of them off;"));
    rows->setCurrentRow(0);
    EXPECT_TRUE(contains(details(*dialog), "<b>It can't be on with b."));

    // Turning one of them off ends the clash for the other. The row that was unticked stays in its
    // place, so b is still the second row.
    rows->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(ini(), "b\n");
    EXPECT_EQ(rows->item(1)->text(), "Mod b  1.5.0");
}

TEST_F(ModsDialogTest, UntickingDropsTheInGameToggleForGood) {
    write_mod(mods(), "a");
    // Besides the off= line there is a seed, which has to survive both saves although the mod here
    // doesn't use one.
    write_text(mods() / "mods.ini", "a\noff=a\nseed=9\n");
    auto dialog = open();
    QListWidget* rows = list(*dialog);
    rows->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(ini(), "seed=9\n");
    rows->item(0)->setCheckState(Qt::Checked);
    // The off= line went with the untick and doesn't come back with the tick, so the mod returns
    // fully on and its row has no note.
    EXPECT_EQ(ini(), "a\nseed=9\n");
    EXPECT_EQ(rows->item(0)->text(), "Mod a  1.0.0");
}

TEST_F(ModsDialogTest, MovingRows) {
    for (const char* id : {"a", "b", "c"}) write_mod(mods(), id);
    write_text(mods() / "mods.ini", "a\nb\nc\n");
    auto dialog = open();
    QListWidget* rows = list(*dialog);
    auto* up = child<QPushButton>(*dialog, ModsDialog::up_name);
    auto* down = child<QPushButton>(*dialog, ModsDialog::down_name);
    EXPECT_FALSE(up->isEnabled());
    // A mouse click is sent to the disabled button to show that it has no effect on the file.
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(ini(), "a\nb\nc\n");
    down->click();
    EXPECT_EQ(ini(), "b\na\nc\n");
    // The selection follows the moved mod from row 0 to row 1, so repeated clicks keep moving the
    // same one.
    EXPECT_EQ(rows->currentRow(), 1);
    EXPECT_EQ(dialog->entries()[1].id, "a");
    // The order is now b, a, c. The last row is c, and one step up gives b, c, a.
    rows->setCurrentRow(2);
    EXPECT_FALSE(down->isEnabled());
    up->click();
    EXPECT_EQ(ini(), "b\nc\na\n");
}

TEST_F(ModsDialogTest, AddingMods) {
    auto dialog = open();
    auto* add = child<QPushButton>(*dialog, ModsDialog::add_name);
    // chosen_folder_ is still empty here, so nothing is added and no message appears.
    add->click();  // cancelled chooser
    EXPECT_FALSE(shown(status(*dialog)));

    fs::create_directories(temp_ / "empty");
    chosen_folder_ = QString::fromStdString((temp_ / "empty").string());
    add->click();
    EXPECT_TRUE(shown(status(*dialog)));
    EXPECT_EQ(status(*dialog)->text(), "That mod couldn't be added: it has no mod.json.");

    write_mod(temp_ / "download", "new.mod");
    chosen_folder_ = QString::fromStdString((temp_ / "download" / "new.mod").string());
    add->click();
    // The successful add also takes away the message left by the failed one before it.
    EXPECT_FALSE(shown(status(*dialog)));
    ASSERT_EQ(list(*dialog)->count(), 1);
    EXPECT_EQ(list(*dialog)->currentItem()->data(ModsDialog::id_role).toString(), "new.mod");

    // The download now has the same id but another description, which tells the old copy from the
    // new one in the checks below.
    write_mod(temp_ / "download", "new.mod", R"("description": "second")");
    answer_ = false;
    add->click();
    // One question in total: the first add of this mod had nothing to replace and so asked
    // nothing.
    ASSERT_EQ(questions_.size(), 1u);
    EXPECT_EQ(questions_[0], "Replace new.mod?");
    // After a no, the installed copy must still be the first one.
    EXPECT_EQ(read_text(mods() / "new.mod" / "mod.json").find("second"), std::string::npos);
    answer_ = true;
    add->click();
    EXPECT_NE(read_text(mods() / "new.mod" / "mod.json").find("second"), std::string::npos);
    EXPECT_TRUE(contains(details(*dialog), "second"));
}

TEST_F(ModsDialogTest, RemovingMods) {
    write_mod(mods(), "a");
    write_mod(mods(), "b");
    write_text(mods() / "mods.ini", "b\na\n");
    auto dialog = open();
    // Rows follow mods.ini, where b comes first, so row 1 is a.
    list(*dialog)->setCurrentRow(1);
    auto* remove = child<QPushButton>(*dialog, ModsDialog::remove_name);
    answer_ = false;
    remove->click();
    // The question uses the mod's name, while the folder and the list use its id.
    EXPECT_EQ(questions_.back(), "Remove Mod a?");
    EXPECT_TRUE(fs::exists(mods() / "a"));
    answer_ = true;
    remove->click();
    EXPECT_FALSE(fs::exists(mods() / "a"));
    // Removing takes away the folder and the line in mods.ini together, and the selection moves to
    // the row that is left.
    EXPECT_EQ(ini(), "b\n");
    EXPECT_EQ(list(*dialog)->count(), 1);
    EXPECT_EQ(list(*dialog)->currentRow(), 0);
}

TEST_F(ModsDialogTest, SeedField) {
    write_mod(mods(), "s", R"("seed": true)");
    write_text(mods() / "mods.ini", "s\n");
    auto dialog = open();
    auto* seed = child<QLineEdit>(*dialog, ModsDialog::seed_name);
    EXPECT_TRUE(seed->text().isEmpty());
    // Typed letters are dropped one by one and the digits around them are kept.
    QTest::keyClicks(seed, "12a3x45");
    EXPECT_EQ(seed->text(), "12345");
    // Typing alone doesn't end the edit. The signal is sent by hand in place of pressing Return or
    // leaving the field, and that is what saves the seed.
    emit seed->editingFinished();
    EXPECT_EQ(ini(), "s\nseed=12345\n");

    seed->clear();
    // Twelve digits are typed and the field keeps ten, the length of the largest seed, 4294967295.
    QTest::keyClicks(seed, "123456789012");
    EXPECT_EQ(seed->text(), "1234567890");
    // This is 2^32, one more than the largest seed. It has ten digits too, so the length limit
    // can't catch it, and setText puts it in without the typing filter. The range check at the end
    // of the edit must refuse it and leave the saved seed alone.
    seed->setText("4294967296");
    emit seed->editingFinished();
    EXPECT_EQ(status(*dialog)->text(), "A seed is a whole number from 0 to 4294967295.");
    EXPECT_TRUE(shown(status(*dialog)));
    EXPECT_EQ(ini(), "s\nseed=12345\n");

    // An empty field means no seed: its line leaves the file, which is not the same as a seed of
    // 0, and the error message goes away.
    seed->clear();
    emit seed->editingFinished();
    EXPECT_EQ(ini(), "s\n");
    EXPECT_FALSE(shown(status(*dialog)));

    // Closing with a typed but unconfirmed seed still saves it.
    seed->setText("77");
    dialog->reject();
    EXPECT_EQ(ini(), "s\nseed=77\n");
    // A second dialog reads the file afresh, so the seed really went through the disk.
    EXPECT_EQ(open()->findChild<QLineEdit*>(ModsDialog::seed_name)->text(), "77");
}

TEST_F(ModsDialogTest, FailedSaveShowsWhy) {
    struct FullDisk : ForwardingFilesProvider {
        using ForwardingFilesProvider::ForwardingFilesProvider;
        // Returns a stream that exists but is already in a failed state. The writer therefore has
        // to look at the stream's state to notice the failure; a check for null would miss it.
        std::unique_ptr<std::ostream> open_write(const fs::path&, std::ios::openmode) override {
            auto stream = std::make_unique<std::ofstream>();
            stream->setstate(std::ios::badbit);
            return stream;
        }
    } full(files_provider());
    write_mod(mods(), "a");
    // Opened before the failing provider is put in place, so that only the save after the tick
    // meets it.
    auto dialog = open();
    {
        const ScopedFilesProvider scope(full);
        list(*dialog)->item(0)->setCheckState(Qt::Checked);
    }
    EXPECT_TRUE(shown(status(*dialog)));
    EXPECT_TRUE(status(*dialog)->text().startsWith("Which mods are on couldn't be saved: cannot write "))
        << status(*dialog)->text().toStdString();
    // Only the write failed: the next change is saved.
    list(*dialog)->item(0)->setCheckState(Qt::Unchecked);
    // Setting a box to the state it already has changes nothing, so this also relies on the tick
    // having stayed in the row after the failed save.
    EXPECT_FALSE(shown(status(*dialog)));
    EXPECT_EQ(ini(), "");
}

// The player's list of four mods and a seed can't be read when the dialog opens: it is kept aside,
// the dialog says so and where, and the first change starts a new list. When it can't be moved
// either, every change is refused and the reason stays in view; the file stays as it was.
TEST_F(ModsDialogTest, AListThatCannotBeReadIsKeptAndThePlayerIsTold) {
    struct FaultyList : ForwardingFilesProvider {
        using ForwardingFilesProvider::ForwardingFilesProvider;
        std::unique_ptr<std::istream> open_read(const fs::path& p, std::ios::openmode m) override {
            // Only the list is unreadable. The mods' own files still load, so the rows appear as
            // usual.
            if (p.filename() != "mods.ini") return ForwardingFilesProvider::open_read(p, m);
            auto stream = std::make_unique<std::ifstream>();
            stream->setstate(std::ios::badbit);  // an I/O error on the device
            return stream;
        }
        void rename(const fs::path& f, const fs::path& t, std::error_code& c) override {
            // Refuses only renames that move mods.ini itself away, which is how the list is set
            // aside. A rename with mods.ini as its target would go through.
            if (fail_renames && f.filename() == "mods.ini") {
                c = std::make_error_code(std::errc::permission_denied);
                return;
            }
            ForwardingFilesProvider::rename(f, t, c);
        }
        bool fail_renames = false;
    } faulty(files_provider());
    const std::string list_text = "d\nc\nb\na\noff=b\nseed=9\n";
    for (const char* id : {"a", "b", "c", "d"}) write_mod(mods(), id);
    const ScopedFilesProvider scope(faulty);

    write_text(mods() / "mods.ini", list_text);
    faulty.fail_renames = true;
    {
        // The inner scope closes this dialog before the renames are allowed again, so the second
        // one starts from an unchanged file.
        auto dialog = open();
        EXPECT_TRUE(shown(status(*dialog)));
        EXPECT_EQ(status(*dialog)->text().toStdString(),
                  "The list of mods that are on couldn't be read (cannot read " + (mods() / "mods.ini").string() +
                      "). Nothing is saved here until it can be read, so it isn't written over.");
        // The message is remembered to show that a refused change neither hides nor replaces it.
        const QString told = status(*dialog)->text();
        list(*dialog)->item(0)->setCheckState(Qt::Checked);
        EXPECT_TRUE(shown(status(*dialog)));
        EXPECT_EQ(status(*dialog)->text(), told);
    }
    faulty.fail_renames = false;
    // All five parts of the list are still there after the tick and the closing. read_text gets
    // them although the provider's reads of this file fail.
    EXPECT_EQ(read_text(mods() / "mods.ini"), list_text);

    auto dialog = open();
    // The name of the copy isn't known beforehand, so it is found by its prefix. Exactly one is
    // expected, as the first dialog couldn't make any.
    std::vector<std::string> kept;
    for (const std::string& name : names_in(mods()))
        if (name.rfind("mods.ini.corrupt-", 0) == 0) kept.push_back(name);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(read_text(mods() / kept[0]), list_text);
    EXPECT_TRUE(shown(status(*dialog)));
    EXPECT_EQ(status(*dialog)->text().toStdString(),
              "The list of mods that are on couldn't be read (cannot read " + (mods() / "mods.ini").string() +
                  "), so it was kept as " + kept[0] +
                  " and the list here starts empty. Turn on the mods you want again.");
    for (int row = 0; row < list(*dialog)->count(); ++row)
        EXPECT_EQ(list(*dialog)->item(row)->checkState(), Qt::Unchecked) << row;
    // The new list holds a single one-letter id and a newline, hence the 2 bytes below. Anything
    // taken over from the old list would make it longer.
    list(*dialog)->item(2)->setCheckState(Qt::Checked);
    EXPECT_FALSE(shown(status(*dialog)));
    EXPECT_EQ(fs::file_size(mods() / "mods.ini"), 2u);
    // The first save of the new list must not touch the copy that was set aside.
    EXPECT_EQ(read_text(mods() / kept[0]), list_text);
}

// The dialog works from the one reading of mods.ini it took when it opened, and from what it saved
// since: each of its reads of the file fails in turn (an I/O error), and the first one that fails
// after the opening stops every save of that dialog, with the player told; one that fails at the
// opening sets the list aside whole, as before. Four mods, two of them off in the game's menu, and
// a seed: the player unticks a mod, types another seed and closes.
TEST_F(ModsDialogTest, NoFailedReadOfTheListEverLeadsToASave) {
    struct NthReadFails : ForwardingFilesProvider {
        using ForwardingFilesProvider::ForwardingFilesProvider;
        std::unique_ptr<std::istream> open_read(const fs::path& p, std::ios::openmode m) override {
            // The count goes up only for mods.ini, because the name is compared first. It starts
            // at 1, so a failing of 0 matches no read. Exactly one read fails, and later ones work
            // again, which shows whether the dialog remembers the failure.
            if (p.filename() != "mods.ini" || ++reads != failing) return ForwardingFilesProvider::open_read(p, m);
            auto stream = std::make_unique<std::ifstream>();
            stream->setstate(std::ios::badbit);
            return stream;
        }
        int reads = 0;
        int failing = 0;  // none
    };
    // The off= lines are in another order than the mods, so a save can be told from an untouched
    // file even where the same mods are off.
    const std::string original = "d\nc\nb\na\noff=b\noff=c\nseed=123456\n";
    // Part by part as the dialog writes it: the enabled mods in list order, then the off= lines of
    // those that stay on, in list order, then the seed.
    const std::string after_untick = "d\nc\nb\noff=c\noff=b\nseed=123456\n";
    const std::string after_close = "d\nc\nb\noff=c\noff=b\nseed=654321\n";
    const std::string told_later = "The list of mods that are on couldn't be read again (cannot read " +
                                   (mods() / "mods.ini").string() +
                                   "). Nothing more is saved here, so it isn't written over. Close Mods and open "
                                   "it again.";
    // Every mod uses a seed, so the seed matters whichever of them are on.
    for (const char* id : {"a", "b", "c", "d"}) write_mod(mods(), id, R"("seed": true)");

    struct Run {
        std::string opened_status;   // what the status line says once the dialog is open
        std::string untick_status;   // after the untick
        std::string final_status;    // after Close
        std::string after_untick;    // mods.ini after the untick
        std::string seed_shown;
        int reads = 0;
    };
    const auto run = [&](int failing) {
        // Clears the list and any copies set aside by an earlier run; the prefix covers both. The
        // mod folders stay.
        for (const std::string& name : names_in(mods()))
            if (name.rfind("mods.ini", 0) == 0) fs::remove(mods() / name);
        write_text(mods() / "mods.ini", original);
        NthReadFails faulty(files_provider());
        faulty.failing = failing;
        const ScopedFilesProvider scope(faulty);
        Run result;
        auto dialog = open();
        // A hidden status line counts as empty, whatever text it may still hold.
        const auto status_text = [&] { return shown(status(*dialog)) ? status(*dialog)->text().toStdString() : ""; };
        result.opened_status = status_text();
        result.seed_shown = child<QLineEdit>(*dialog, ModsDialog::seed_name)->text().toStdString();
        QListWidget* rows = list(*dialog);
        // The last row: a when the list was read, d when it starts empty.
        QListWidgetItem* item = rows->item(rows->count() - 1);
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        result.untick_status = status_text();
        // Read outside the provider's count, so looking at the file here doesn't shift which read
        // fails.
        result.after_untick = read_text(mods() / "mods.ini");
        // The new seed is typed but not confirmed, so the save is left to the closing.
        child<QLineEdit>(*dialog, ModsDialog::seed_name)->setText("654321");
        dialog->reject();
        // reject closes the dialog but doesn't destroy it, so the last message can still be read.
        result.final_status = status_text();
        result.reads = faulty.reads;
        return result;
    };

    // Nothing fails: every step is saved.
    const Run clean = run(0);
    EXPECT_EQ(clean.seed_shown, "123456");
    EXPECT_EQ(clean.after_untick, after_untick);
    EXPECT_EQ(read_text(mods() / "mods.ini"), after_close);
    EXPECT_EQ(clean.final_status, "");
    // The opening's, then one before each of the two saves, which asks only whether the file can
    // still be read.
    ASSERT_EQ(clean.reads, 3);

    const auto run_failing = [&](int failing) {
        const Run r = run(failing);
        std::vector<std::string> kept;
        for (const std::string& name : names_in(mods()))
            if (name.rfind("mods.ini.corrupt-", 0) == 0) kept.push_back(name);
        // Failing at the opening is the one case in which saving goes on, because the old list has
        // been moved out of the way first.
        if (failing == 1) {
            // The opening: the list goes aside whole, the player is told where, and a new list starts.
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_EQ(read_text(mods() / kept[0]), original);
            EXPECT_EQ(r.opened_status.rfind("The list of mods that are on couldn't be read (cannot read ", 0), 0u)
                << r.opened_status;
            EXPECT_NE(r.opened_status.find(kept[0]), std::string::npos) << r.opened_status;
            EXPECT_EQ(r.seed_shown, "");
            // Only d, ticked during the run, and the new seed: the old mods, off= lines and seed
            // must not slip into the new list.
            EXPECT_EQ(read_text(mods() / "mods.ini"), "d\nseed=654321\n");
            return;
        }
        // After a good opening, a failed read doesn't move the file aside; it stays where it is
        // and saving stops.
        EXPECT_TRUE(kept.empty());
        EXPECT_EQ(r.opened_status, "");
        EXPECT_EQ(r.seed_shown, "123456");
        // Nothing is written from the failed read on, and the player is told at once and at the end.
        const bool untick_saved = failing == 3;
        // With read 2 failing, the untick is already refused and the original stays. With read 3,
        // the untick was saved, and only the seed typed before closing is lost.
        EXPECT_EQ(r.after_untick, untick_saved ? after_untick : original);
        EXPECT_EQ(r.untick_status, untick_saved ? "" : told_later);
        EXPECT_EQ(read_text(mods() / "mods.ini"), untick_saved ? after_untick : original);
        // When read 2 failed, read 3 would work again, yet the message must still stand at the
        // end: one failure stops saving for as long as this dialog lives.
        EXPECT_EQ(r.final_status, told_later);
    };
    // The number of runs comes from the clean run, so each read it counted gets its turn to fail.
    for (int failing = 1; failing <= clean.reads; ++failing) {
        SCOPED_TRACE("read " + std::to_string(failing) + " of " + std::to_string(clean.reads) + " fails");
        // Each in a process of its own, as a launcher started again would be.
        fault_child::in_child([&] { run_failing(failing); });
    }
}
