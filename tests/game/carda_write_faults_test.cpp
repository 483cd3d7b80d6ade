// The in-game save screen's save write with each card service failing in turn and with real faults
// of the host: a failure before the new save is whole and valid on the card keeps every file as it
// was and ends in the failure dialog, never in "saved"; a failure after that keeps the new save and
// says "saved".
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "card_fault_support.h"
#include "carda_test_support.h"
#include "common/card_events.h"
#include "common/card_save_file.h"
#include "common/card_steps.h"
#include "main/main_globals.h"
#include "saves/memory_card.h"
#include "support/fault_child.h"

namespace {

using card_faults::Call;
using Files = std::map<std::string, Bytes>;

const std::string k_old = "BASLUS-0472901-1";
const std::uint8_t k_template[18] = {'T', 'E', 'M', 'P', 'L', 'A', 'T', 'E', '-',
                                     'T', 'I', 'T', 'L', 'E', '-', '1', '8', 0};

enum class Path { NewSave, OverwriteWithRoom, OverwriteOnAFullCard, AfterAFormat };

const char* path_name(Path path) {
    switch (path) {
    case Path::NewSave: return "new save";
    case Path::OverwriteWithRoom: return "overwrite with room";
    case Path::OverwriteOnAFullCard: return "overwrite on a full card";
    case Path::AfterAFormat: return "write after a format";
    }
    return "?";
}

/// What the player is told and what the card holds afterwards.
enum class Expect {
    Saved,                 ///< "saved"; the new save under its name; an overwritten save is gone
    SavedBesideTheOld,     ///< "saved"; the overwritten save could not be erased and stays as it was
    SavedUnderTheOldName,  ///< "saved"; a full card's rename failed, the new save keeps the old name
    Failed,                ///< status dialog 0; every file as it was, no new save, no temporary file
    FailedAfterItsWrite,   ///< status dialog 0 after a full card's one write: a valid save keeps the row's name
};

bool saved(Expect e) {
    return e == Expect::Saved || e == Expect::SavedBesideTheOld || e == Expect::SavedUnderTheOldName;
}

/// What is on the card before the save.
enum class Card { Empty, OldSaveOnly, OldSaveAndAnotherFile, Full };

void put_card(const TestCardRoot& root, Card card) {
    if (card == Card::Empty) return;
    root.put(0, k_old, carda_save_with_tag(1, 7));
    if (card == Card::OldSaveAndAnotherFile) root.put(0, "OTHERGAME", 8192);
    if (card == Card::Full)
        for (int b = 0; b < 12; ++b) root.put(0, "FILL" + std::to_string(b), 8192);
}

/// The name the save takes: the next serial (2 behind save 01, else 0) and the row's number (a new
/// save beside save number 1 takes 2).
std::string written_name(Path path, Card card) {
    if (card == Card::Empty) return "BASLUS-047290-1";
    return path == Path::NewSave ? "BASLUS-047292-2" : "BASLUS-047292-1";
}

Files files_in(const TestCardRoot& root) {
    Files files;
    for (const auto& e : std::filesystem::directory_iterator(root.slot(0)))
        if (e.is_regular_file()) files[e.path().filename().string()] = root.get(0, e.path().filename().string());
    return files;
}

// The names whose bytes differ between the two, or that only one of them holds.
std::string differences(const Files& got, const Files& want) {
    std::string out;
    for (const auto& [name, bytes] : got)
        if (!want.count(name) || want.at(name) != bytes) out += name + " ";
    for (const auto& [name, bytes] : want)
        if (!got.count(name)) out += "(missing " + name + ") ";
    return out;
}

class CardaWriteFaultTest : public CardaScreenTest {
protected:
    void SetUp() override {
        CardaScreenTest::SetUp();
        // A game not yet cleared: its saves carry '-' and the plain title.
        std::memset(g_saved_game.bytes, 0, sizeof g_saved_game.bytes);
    }
    void TearDown() override {
        card_faults::clear();
        CardaScreenTest::TearDown();
    }
    CardMenuElement& modal() { return screen().menu.elements[CARD_MENU_MODAL]; }
    bool dialog_shown() { return modal_open() && modal().draw == carda_draw_status_dialog; }
    bool notice_shown() { return modal_open() && modal().draw == carda_draw_save_complete; }

    // Opens the screen in save mode, takes the path's row and answers yes; `arm` runs just before
    // the answer. Runs until the "saved" notice or a status dialog shows, notes it and acknowledges it.
    void save(Path path, const std::function<void()>& arm) {
        card_fakes::recorder() = card_fakes::Recorder{};
        begin(0);
        ASSERT_LT(run_until(0, [&] { return listed(); }), 80);
        if (path == Path::NewSave)
            while (std::string(kit().entries[0][kit().selected_row].name) != "NEWSAVE_") {
                frame(CARD_PAD_DOWN);
                ASSERT_LT(run_until(0, [&] { return listed(); }), 40);
            }
        if (path == Path::AfterAFormat) {
            carda_open_format_prompt();
            ASSERT_LT(run_until(0, [&] { return modal_open(); }), 20);
            arm();
            frame(CARD_PAD_LEFT);
            frame(CARD_PAD_CONFIRM);
        } else {
            frame(CARD_PAD_CONFIRM);
            ASSERT_LT(run_until(0, [&] { return modal_open(); }), 20);
            arm();
            frame(CARD_PAD_LEFT);
            frame(CARD_PAD_CONFIRM);
        }
        ASSERT_LT(run_until(0, [&] { return dialog_shown() || notice_shown(); }, 300), 300);
        notice_ = notice_shown();
        dialog_ = dialog_shown() ? screen().menu.dialog_state : -1;
        frame();
        failure_texts_ = card_fakes::calls_starting("text 4 128 0 2 C30").size() == 1 &&
                         card_fakes::calls_starting("text 4 128 16 2 C43").size() == 1;
        frame(CARD_PAD_CONFIRM);
        overlay_mode_ = g_field_card_overlay_mode;
        sounds_written_ = card_fakes::count("sound 122");
        // The listing is read again behind the notice or the dialog.
        ASSERT_LT(run_until(0, [&] { return listed(); }), 80);
        shutdown_card_events(kit());
    }

    void expect(const TestCardRoot& root, Path path, Card card, Expect expect, const Files& before) {
        const Files after = files_in(root);
        if (!saved(expect)) {
            EXPECT_EQ(dialog_, 0);
            EXPECT_TRUE(failure_texts_);
            EXPECT_FALSE(notice_);
            EXPECT_EQ(sounds_written_, 0);
            EXPECT_EQ(overlay_mode_, 3);
            if (expect == Expect::Failed) {
                EXPECT_EQ(differences(after, before), "");
                return;
            }
            Files same = before;
            same[k_old] = after.count(k_old) ? after.at(k_old) : Bytes{};
            EXPECT_EQ(differences(after, same), "");
            EXPECT_EQ(validate_save_file(same[k_old].data()), 1);
            return;
        }
        EXPECT_TRUE(notice_);
        EXPECT_EQ(dialog_, -1);
        EXPECT_EQ(sounds_written_, 1);
        const std::string name = expect == Expect::SavedUnderTheOldName ? k_old : written_name(path, card);
        ASSERT_EQ(after.count(name), 1u) << name << "; the card holds " << differences(after, {});
        const Bytes& file = after.at(name);
        ASSERT_EQ(file.size(), SAVE_FILE_BYTES);
        EXPECT_EQ(validate_save_file(file.data()), 1);
        EXPECT_EQ(sov::launcher::SovSave::validate(file), sov::launcher::SovSave::Status::Valid);
        EXPECT_EQ(std::memcmp(file.data() + 4, k_template, sizeof k_template), 0);
        Files want = before;
        const bool overwrite = path == Path::OverwriteWithRoom || path == Path::OverwriteOnAFullCard;
        if (overwrite && expect != Expect::SavedBesideTheOld) want.erase(k_old);
        want[name] = file;
        EXPECT_EQ(differences(after, want), "");
    }

    // Saves on a fresh card and checks the outcome; `arm` makes the fault.
    void run_case(Path path, Card card, Expect e, const std::function<void(const TestCardRoot&)>& arm) {
        TestCardRoot root;
        put_card(root, card);
        const Files before = files_in(root);
        save(path, [&] { arm(root); });
        card_faults::clear();
        expect(root, path, card, e, before);
    }

    bool notice_ = false;
    std::int32_t dialog_ = -1;
    bool failure_texts_ = false;
    std::int32_t overlay_mode_ = 0;
    int sounds_written_ = 0;
};

Card card_of(Path path) { return path == Path::OverwriteOnAFullCard ? Card::Full : Card::OldSaveAndAnotherFile; }

TEST_F(CardaWriteFaultTest, EachFailingCallKeepsTheOldSaveOrTheNewOneAndTellsWhich) {
    struct Case {
        Path path;
        Call call;
        Expect expect;
    };
    const Case cases[] = {
        {Path::NewSave, Call::None, Expect::Saved},
        {Path::NewSave, Call::Create, Expect::Failed},
        {Path::NewSave, Call::OpenForWrite, Expect::Failed},
        {Path::NewSave, Call::Write, Expect::Failed},
        {Path::NewSave, Call::ReadBack, Expect::Failed},
        {Path::NewSave, Call::CorruptReadBack, Expect::Failed},
        {Path::NewSave, Call::Rename, Expect::Failed},
        {Path::NewSave, Call::Erase, Expect::Saved},
        {Path::OverwriteWithRoom, Call::None, Expect::Saved},
        {Path::OverwriteWithRoom, Call::Create, Expect::Failed},
        {Path::OverwriteWithRoom, Call::OpenForWrite, Expect::Failed},
        {Path::OverwriteWithRoom, Call::Write, Expect::Failed},
        {Path::OverwriteWithRoom, Call::ReadBack, Expect::Failed},
        {Path::OverwriteWithRoom, Call::CorruptReadBack, Expect::Failed},
        {Path::OverwriteWithRoom, Call::Rename, Expect::Failed},
        {Path::OverwriteWithRoom, Call::Erase, Expect::SavedBesideTheOld},
        // A full card has no room for a second file: the old one is rewritten whole in one write.
        {Path::OverwriteOnAFullCard, Call::None, Expect::Saved},
        {Path::OverwriteOnAFullCard, Call::Create, Expect::Saved},
        {Path::OverwriteOnAFullCard, Call::OpenForWrite, Expect::Failed},
        {Path::OverwriteOnAFullCard, Call::Write, Expect::Failed},
        {Path::OverwriteOnAFullCard, Call::ReadBack, Expect::FailedAfterItsWrite},
        {Path::OverwriteOnAFullCard, Call::CorruptReadBack, Expect::FailedAfterItsWrite},
        {Path::OverwriteOnAFullCard, Call::Rename, Expect::SavedUnderTheOldName},
        {Path::OverwriteOnAFullCard, Call::Erase, Expect::Saved},
        {Path::AfterAFormat, Call::None, Expect::Saved},
        {Path::AfterAFormat, Call::Create, Expect::Failed},
        {Path::AfterAFormat, Call::OpenForWrite, Expect::Failed},
        {Path::AfterAFormat, Call::Write, Expect::Failed},
        {Path::AfterAFormat, Call::ReadBack, Expect::Failed},
        {Path::AfterAFormat, Call::CorruptReadBack, Expect::Failed},
        {Path::AfterAFormat, Call::Rename, Expect::Failed},
        {Path::AfterAFormat, Call::Erase, Expect::Saved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(path_name(c.path)) + ", failing " + card_faults::name(c.call));
        run_case(c.path, card_of(c.path), c.expect, [&](const TestCardRoot&) { card_faults::fail(c.call); });
    }
}

// Card folders on a file system of a few pages: a save that fits is written whole and valid (the
// finished title is part of the one write, nothing is rewritten in place afterwards); one that does
// not fit fails cleanly.
TEST_F(CardaWriteFaultTest, OnASmallFileSystemASaveIsWholeAndValidOrFailsCleanly) {
    struct Case {
        Path path;
        Card card;
        int kib;
        Expect expect;
    };
    const Case cases[] = {
        {Path::OverwriteWithRoom, Card::OldSaveOnly, 40, Expect::Saved},
        {Path::NewSave, Card::Empty, 28, Expect::Saved},
        {Path::OverwriteWithRoom, Card::OldSaveOnly, 24, Expect::Failed},
        {Path::OverwriteOnAFullCard, Card::Full, 128, Expect::Saved},
        {Path::OverwriteOnAFullCard, Card::Full, 120, Expect::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(path_name(c.path)) + " on " + std::to_string(c.kib) + " KiB");
        TestCardRoot root;
        const bool ran = fault_child::in_child([&] {
            card_faults::mount_small_card_root(root.slot(0).parent_path(), c.kib);
            put_card(root, c.card);
            const Files before = files_in(root);
            save(c.path, [] {});
            expect(root, c.path, c.card, c.expect, before);
        });
        if (!ran) GTEST_SKIP() << "no file system can be mounted here (needs a mount namespace of its own)";
    }
}

TEST_F(CardaWriteFaultTest, AFileSizeLimitFailsTheSaveAndKeepsTheCard) {
    for (const Path path : {Path::NewSave, Path::OverwriteWithRoom, Path::OverwriteOnAFullCard}) {
        SCOPED_TRACE(path_name(path));
        TestCardRoot root;
        fault_child::in_child([&] {
            put_card(root, card_of(path));
            const Files before = files_in(root);
            save(path, [] { fault_child::limit_file_size(8192); });
            expect(root, path, card_of(path), Expect::Failed, before);
        });
    }
}

// A folder where the card layer writes a file's replacement: the temporary save cannot be created,
// and on a full card the old save cannot be rewritten.
TEST_F(CardaWriteFaultTest, AFolderInThePlaceOfTheReplacementFailsTheSaveAndKeepsTheCard) {
    const std::string temp = reinterpret_cast<const char*>(k_test_save_dummy);
    const std::pair<Path, std::string> cases[] = {
        {Path::NewSave, temp}, {Path::OverwriteWithRoom, temp}, {Path::OverwriteOnAFullCard, k_old}};
    for (const auto& c : cases) {
        SCOPED_TRACE(path_name(c.first));
        const std::string& blocked = c.second;
        run_case(c.first, card_of(c.first), Expect::Failed,
                 [&](const TestCardRoot& root) { card_faults::block_temporary_file(root.slot(0), blocked); });
    }
}

}  // namespace
