// The saves flow with a fake window, choosers, desktop and locks over real folders.
#include <gtest/gtest.h>

#include <QDialog>
#include <fstream>
#include <map>

#include "../common/read_only_files.h"
#include "../common/fixed_providers.h"
#include "../common/temp_folder.h"
#include "../saves/save_fixture.h"
#include "dialogs/card_import_dialog.h"
#include "pages/saves_flow.h"

namespace {

namespace fs = std::filesystem;
using namespace sov::launcher;
using save_fixture::make_save;
using save_fixture::write_file;

// `recorded` is what the flow changes in memory and `stored` is what the last good save kept.
// Comparing them shows whether a choice was saved, kept only in memory, or undone.
class FakeWindow : public SavesWindow {
public:
    const ReleaseCatalog& catalog() const override { return catalog_; }
    const ReleaseCatalog::Release* active_release() const override { return catalog_.by_id(active); }
    // An empty path means that no folder is recorded for this edition, and the flow then falls
    // back to the default one.
    fs::path recorded_save_root(const std::string& id) const override {
        const auto it = recorded.find(id);
        return it == recorded.end() ? fs::path() : it->second;
    }
    void set_recorded_save_root(const std::string& id, const fs::path& root) override {
        // Erasing on an empty path keeps "nothing recorded" in a single form, a missing entry.
        // Passing back the empty path read earlier therefore restores that state exactly.
        if (root.empty()) recorded.erase(id);
        else recorded[id] = root;
    }
    bool save_settings_or_warn() override {
        ++saves;
        // A failed save leaves `stored` as it was but is still counted in `saves`.
        if (!settings_writable) return false;
        stored = recorded;
        return true;
    }
    bool game_running() const override { return running; }
    void set_banner(const QString& text) override { banner = text; }
    void show_problem(SavesProblem p) override { problem = std::move(p); ++problems; }
    void show_home() override { ++homes; }
    void set_ready_status(const QString& text) override { status = text; }

    ReleaseCatalog catalog_ = save_fixture::shipped_catalog();
    std::string active = "us";
    std::map<std::string, fs::path> recorded, stored;
    bool settings_writable = true, running = false;
    int saves = 0, problems = 0, homes = 0;
    QString banner, status;
    SavesProblem problem;
};

class FakeDialogs : public SavesDialogs {
public:
    QString choose_save_folder(const QString& current) override {
        asked_from = current;
        return folder;
    }
    QString choose_memory_card() override {
        ++card_choices;
        return card;
    }
    // Title and text become one string joined by a colon, next to the warning flag, so one
    // comparison covers the whole message.
    void show_message(bool warning, const QString& title, const QString& text) override {
        messages.push_back({warning, title + ": " + text});
    }
    // Takes the place of showing the dialog: `drive` acts as the user, then the dialog's own
    // result decides. A dialog nobody drives keeps its initial result, Rejected, so an empty
    // `drive` means cancel.
    bool run(CardImportDialog& dialog) override {
        ++runs;
        if (drive) drive(dialog);
        return static_cast<QDialog&>(dialog).result() == QDialog::Accepted;
    }
    QString folder, card, asked_from;
    int card_choices = 0, runs = 0;
    std::function<void(CardImportDialog&)> drive;
    std::vector<std::pair<bool, QString>> messages;
};

// Notes the folder that would have been shown on the desktop and opens nothing.
class FakeDesktop : public SavesDesktop {
public:
    void open_folder(const QString& folder) override { opened.push_back(folder); }
    QStringList opened;
};

class FakeLocks : public FileLockProvider {
public:
    // Records the path before deciding, so `asked` also holds refused attempts. Null is how the
    // provider says that somebody else has the lock.
    std::unique_ptr<Lock> try_lock(const fs::path& path) override {
        asked.push_back(path);
        if (held) return nullptr;
        return std::make_unique<Lock>();
    }
    bool held = false;
    std::vector<fs::path> asked;
};

class SavesFlowTest : public testing::Test {
protected:
    QString text(const fs::path& p) const { return QString::fromStdString(p.string()); }
    // The folder used when none is recorded; it lies under the second path given to `paths_`.
    fs::path default_root() const { return folder_ / "data" / "cards"; }

    TempFolder folder_;
    FakeWindow window_;
    FakeDialogs dialogs_;
    FakeDesktop desktop_;
    AppPaths paths_{folder_ / "config", folder_ / "data", folder_ / "resources", folder_ / "program"};
    FakeLocks locks_;
    FixedClock clock_;
    FixedRandom random_{1};
    // Declared last because it is handed the members above, which have to exist first.
    SavesFlow flow_{{window_, dialogs_, desktop_, paths_, locks_, clock_, random_}};
};

TEST_F(SavesFlowTest, SaveRootIsTheRecordedOrTheDefaultFolder) {
    EXPECT_EQ(flow_.save_root(), default_root());
    window_.recorded["us"] = folder_ / "mine";
    EXPECT_EQ(flow_.save_root(), folder_ / "mine");
    // An id the catalog doesn't have leaves no active release, and without one there is no save
    // folder at all, not even the default.
    window_.active = "none";
    EXPECT_EQ(flow_.save_root(), fs::path());
}

TEST_F(SavesFlowTest, ChoosingAUsableFolderRecordsIt) {
    fs::create_directories(folder_ / "chosen");
    dialogs_.folder = text(folder_ / "chosen");
    flow_.browse_saves();
    EXPECT_EQ(dialogs_.asked_from, text(default_root()));
    EXPECT_EQ(window_.stored.at("us"), folder_ / "chosen");
    EXPECT_EQ(window_.homes, 1);
    // Choosing a folder only records it; no slot folders are created in it at this point.
    EXPECT_FALSE(fs::exists(folder_ / "chosen" / "slot0"));

    // A settings file that can't be written keeps the previous choice in memory too.
    fs::create_directories(folder_ / "second");
    window_.settings_writable = false;
    flow_.use_save_root(folder_ / "second");
    EXPECT_EQ(window_.recorded.at("us"), folder_ / "chosen");
    // The second half of the same rule: with nothing recorded before, undoing the change must
    // leave no entry, not one with an empty path.
    window_.recorded.clear();
    flow_.use_save_root(folder_ / "second");
    EXPECT_TRUE(window_.recorded.empty());

    // Nothing happens while the game runs, or when the chooser is cancelled.
    window_.running = true;
    // Cleared so that an empty value afterwards proves the chooser was not opened while the game
    // runs.
    dialogs_.asked_from.clear();
    flow_.browse_saves();
    EXPECT_EQ(window_.banner, "Close the game before changing game data or saves.");
    EXPECT_TRUE(dialogs_.asked_from.isEmpty());
    window_.running = false;
    dialogs_.folder.clear();
    // Compared with the count so far, because only a new problem would matter here.
    const int problems = window_.problems;
    flow_.browse_saves();
    EXPECT_EQ(window_.problems, problems);
}

TEST_F(SavesFlowTest, ASlotFolderOffersItsParent) {
    fs::create_directories(folder_ / "parent" / "slot0");
    flow_.use_save_root(folder_ / "parent" / "slot0");
    ASSERT_EQ(window_.problems, 1);
    EXPECT_EQ(window_.problem.title, "Choose the save folder itself");
    EXPECT_EQ(window_.problem.body,
              "You selected a slot folder. Use its parent folder instead?\n" + text(folder_ / "parent"));
    EXPECT_EQ(window_.problem.primary_label, "Save folder");
    // The parent is only an offer. Nothing is recorded until the primary button is pressed.
    EXPECT_TRUE(window_.recorded.empty());
    window_.problem.primary();
    EXPECT_EQ(window_.recorded.at("us"), folder_ / "parent");
}

TEST_F(SavesFlowTest, UnusableFoldersKeepThePreviousOne) {
    window_.recorded["us"] = folder_ / "previous";
    const fs::path jp = folder_ / "jp";
    // A save under the "jp" edition's card prefix, while the active edition is "us"; this one file
    // is enough to refuse the folder.
    write_file(jp / "slot0" / "BISLPS-03958A", make_save(1));
    const fs::path half = folder_.path() / std::string(150, 'd');
    // Fills the path up to exactly 300 characters, the length the message names. If `half` has
    // 180, the separator takes 1 and the last name gets 119. Two long names are used because
    // common file systems limit a single name to 255.
    const fs::path deep = half / std::string(300 - half.string().size() - 1, 'e');
    fs::create_directories(deep);
    struct Case {
        fs::path root;
        QString reason;
    };
    const std::vector<Case> cases = {
        {jp, "It contains saves from another edition of the game. Keep NTSC-U and NTSC-J saves in separate folders."},
        {folder_ / "missing", "the folder is not available"},
        {deep, "The game could not read it: its path is 300 characters long, and the game needs it to be shorter "
               "than 260"},
    };
    for (const Case& test : cases) {
        flow_.use_save_root(test.root);
        EXPECT_EQ(window_.problem.title, "This save folder can't be used");
        EXPECT_EQ(window_.problem.body, test.reason + "\n\nYour previous save folder is still selected.");
        EXPECT_EQ(window_.problem.details, text(test.root));
        EXPECT_EQ(window_.problem.primary_label, "Choose folder...");
        // Checked after every case, so no refusal may disturb the record that the next one starts
        // from.
        EXPECT_EQ(window_.recorded.at("us"), folder_ / "previous");
    }

    ReadOnlyFiles read_only(files_provider());
    // Stays in force to the end of the test. The folder below is still created, since
    // `fs::create_directories` does not go through the provider.
    ScopedFilesProvider scoped(read_only);
    fs::create_directories(folder_ / "locked");
    flow_.use_save_root(folder_ / "locked");
    EXPECT_EQ(window_.problem.body,
              "It is read-only, so the game could not save there.\n\nYour previous save folder is still selected.");
    // Choose folder... goes home and asks again.
    dialogs_.folder.clear();
    window_.problem.primary();
    // The chooser opens at the folder that is still recorded, not at the refused one.
    EXPECT_EQ(dialogs_.asked_from, text(folder_ / "previous"));
}

TEST_F(SavesFlowTest, OpenFolderCreatesOnlyTheDefaultFolder) {
    // With nothing recorded, the default folder is created with both slot folders before it is
    // opened.
    flow_.open_saves();
    EXPECT_TRUE(fs::is_directory(default_root() / "slot0"));
    EXPECT_TRUE(fs::is_directory(default_root() / "slot1"));
    window_.recorded["us"] = folder_ / "gone";
    // Opening the folder is allowed while the game runs, unlike choosing another one.
    window_.running = true;
    flow_.open_saves();
    // A recorded folder that has disappeared is not created again, yet its path is still passed to
    // the desktop.
    EXPECT_FALSE(fs::exists(folder_ / "gone"));
    EXPECT_EQ(desktop_.opened, (QStringList{text(default_root()), text(folder_ / "gone")}));
}

TEST_F(SavesFlowTest, ImportRecordsTheDefaultFolderAfterTheFirstImport) {
    save_fixture::Card card;
    card.add_file(0, "BASLUS-04729A", make_save(1));
    card.write(folder_ / "card.mcr");
    dialogs_.card = text(folder_ / "card.mcr");
    // Plays a user who imports what the dialog has selected by default.
    dialogs_.drive = [](CardImportDialog& dialog) { dialog.import_selected(); };
    flow_.import_card();
    EXPECT_EQ(dialogs_.runs, 1);
    // The lock is the one in the save folder itself, taken once for this import.
    EXPECT_EQ(locks_.asked, std::vector<fs::path>{default_root() / ".sov-native-game.lock"});
    EXPECT_EQ(window_.status, "Imported 1 save(s) into:\n" + text(default_root()));
    // Nothing was recorded before, so the import itself made the default folder the recorded one.
    EXPECT_EQ(window_.stored.at("us"), default_root());
    EXPECT_TRUE(fs::exists(default_root() / "slot0" / "BASLUS-04729A"));

    // The same card again: nothing new, and the Ready page says so.
    flow_.import_card();
    EXPECT_EQ(window_.status, "Nothing was imported. Your existing saves were kept.");
    // A cancelled dialog changes nothing.
    window_.status.clear();
    // With no `drive` the dialog ends as rejected, and the status text must stay empty.
    dialogs_.drive = nullptr;
    flow_.import_card();
    EXPECT_TRUE(window_.status.isEmpty());
}

TEST_F(SavesFlowTest, ImportRefusals) {
    save_fixture::Card other;
    other.add_file(0, "OTHERGAME", std::vector<std::uint8_t>(8192, 1));
    other.write(folder_ / "other.mcr");
    save_fixture::Card ours;
    ours.add_file(0, "BASLUS-04729A", make_save(1));
    ours.write(folder_ / "ours.mcr");
    // Two bytes, where a raw card needs exactly 131072, so it is refused for its size.
    write_file(folder_ / "short.mcr", {'M', 'C'});

    window_.running = true;
    dialogs_.card = text(folder_ / "ours.mcr");
    flow_.import_card();
    // A running game stops the import before a card is even asked for. It also adds no message
    // box, which is why three are counted below, not four.
    EXPECT_EQ(dialogs_.card_choices, 0);
    window_.running = false;

    dialogs_.card = text(folder_ / "short.mcr");
    flow_.import_card();
    dialogs_.card = text(folder_ / "other.mcr");
    flow_.import_card();
    // From here each lock attempt fails. The card is a good one, so the lock is the only reason
    // left to refuse it.
    locks_.held = true;
    dialogs_.card = text(folder_ / "ours.mcr");
    flow_.import_card();
    ASSERT_EQ(dialogs_.messages.size(), 3u);
    EXPECT_EQ(dialogs_.messages[0],
              std::make_pair(true, QString("This memory card can't be read: a raw memory card must be exactly 131072 bytes")));
    // A readable card without the game's saves gives a plain message, flag false; the unreadable
    // card and the held lock give warnings.
    EXPECT_EQ(dialogs_.messages[1],
              std::make_pair(false, QString("Import memory card: This memory card has no Song of Veyl saves.")));
    EXPECT_EQ(dialogs_.messages[2], std::make_pair(true, QString("Import memory card: Another copy of the game is "
                                                                 "already using this save folder.")));
    // Each refusal comes before the import dialog, so it was never run.
    EXPECT_EQ(dialogs_.runs, 0);
}

TEST_F(SavesFlowTest, ImportWaitsForTheGamesLockHeldElsewhere) {
    // The lock a running game's launcher holds, through the real lock files.
    QtFileLockProvider real;
    // The lock file is created inside this folder, so the folder has to exist first.
    fs::create_directories(default_root());
    // `held` must live to the end of the test: once it is destroyed the lock is free, and the
    // import would go ahead.
    const auto held = real.try_lock(default_root() / ".sov-native-game.lock");
    ASSERT_TRUE(held);
    save_fixture::Card ours;
    ours.add_file(0, "BASLUS-04729A", make_save(1));
    ours.write(folder_ / "ours.mcr");
    dialogs_.card = text(folder_ / "ours.mcr");
    // A separate flow, because `flow_` uses the fake locks and would not notice the lock held
    // here.
    SavesFlow flow({window_, dialogs_, desktop_, paths_, real, clock_, random_});
    flow.import_card();
    EXPECT_EQ(dialogs_.runs, 0);
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_TRUE(dialogs_.messages[0].second.endsWith("Another copy of the game is already using this save folder."));
}

}  // namespace
