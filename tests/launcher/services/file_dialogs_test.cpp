// The launcher's choosers: titles, filters and start folders, in the current language.
#include <gtest/gtest.h>

#include <QDir>
#include <vector>

#include "services/file_dialogs.h"
#include "window/ui_text.h"

namespace ui_text = sov::launcher::ui_text;
using sov::launcher::FileDialogsProvider;
using sov::launcher::LauncherDialogs;

namespace {

// One recorded request. The expected table below fills it by position, so the order of the fields
// matters.
struct Call {
    bool file;
    QString title;
    QString start;
    QString filter;
};

// Stands in for the real choosers: it opens no window, ignores the parent widget, notes each
// request in order and returns the preset answer.
class RecordingDialogs : public FileDialogsProvider {
public:
    QString choose_file(QWidget*, const QString& title, const QString& start, const QString& filter) override {
        calls.push_back({true, title, start, filter});
        return answer;
    }
    QString choose_folder(QWidget*, const QString& title, const QString& start) override {
        calls.push_back({false, title, start, QString()});
        return answer;
    }
    std::vector<Call> calls;
    // Returned for files and folders alike until a test changes it.
    QString answer = QStringLiteral("/chosen");
};

}  // namespace

TEST(LauncherDialogs, EveryChooserHasItsTitleFilterAndStart) {
    // The language is set outside the dialogs object and another test here changes it, so it is
    // fixed before English titles are compared.
    ui_text::set_language(QStringLiteral("en"));
    RecordingDialogs provider;
    LauncherDialogs dialogs(provider);
    // The start folder expected wherever the caller passes none or an empty one.
    const QString home = QDir::homePath();
    EXPECT_EQ(dialogs.choose_disc_image(nullptr, QStringLiteral("/images")), "/chosen");
    dialogs.choose_game_folder(nullptr);
    dialogs.choose_games_root(nullptr, QStringLiteral("/games"));
    dialogs.choose_save_folder(nullptr, QStringLiteral("/saves"));
    // Called twice because the start has two cases: an empty one falls back to the home folder, a
    // given one is passed on unchanged.
    dialogs.choose_remaster_folder(nullptr, QString());
    dialogs.choose_remaster_folder(nullptr, QStringLiteral("/remaster"));
    dialogs.choose_mod_folder(nullptr);
    dialogs.choose_memory_card(nullptr);

    // One row for each call above, in the same order, since rows are matched by index.
    const std::vector<Call> expected = {
        {true, "Choose a Song of Veyl disc image", "/images",
         "Disc images (*.iso *.bin *.cue *.ISO *.BIN *.CUE);;All files (*)"},
        {false, "Choose the folder containing the extracted game", home, ""},
        {false, "Choose the folder disc images are copied to", "/games", ""},
        {false, "Choose your save folder (the folder containing slot0 and slot1)", "/saves", ""},
        {false, "Choose the Song of Veyl Remaster's folder", home, ""},
        {false, "Choose the Song of Veyl Remaster's folder", "/remaster", ""},
        {false, "Choose a mod's folder, the one with its mod.json", home, ""},
        {true, "Choose an emulator memory card", home, "Memory cards (*.mcr *.mcd *.MCR *.MCD);;All files (*)"},
    };
    // Stops the test on a different count, as the loop would otherwise read past the end of the
    // recorded calls.
    ASSERT_EQ(provider.calls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(provider.calls[i].file, expected[i].file) << i;
        EXPECT_EQ(provider.calls[i].title, expected[i].title) << i;
        EXPECT_EQ(provider.calls[i].start, expected[i].start) << i;
        EXPECT_EQ(provider.calls[i].filter, expected[i].filter) << i;
    }

    // An empty answer from the provider must reach the caller as empty, not replaced by a start
    // folder or an earlier choice.
    provider.answer.clear();
    EXPECT_TRUE(dialogs.choose_memory_card(nullptr).isEmpty());
}

// The same dialogs object is used across the switch, so a title has to be looked up at each call;
// one stored at construction would fail. English comes last and stays set afterwards.
TEST(LauncherDialogs, TitlesFollowTheCurrentLanguage) {
    RecordingDialogs provider;
    LauncherDialogs dialogs(provider);
    ui_text::set_language(QStringLiteral("de"));
    dialogs.choose_memory_card(nullptr);
    ui_text::set_language(QStringLiteral("en"));
    dialogs.choose_memory_card(nullptr);
    ASSERT_EQ(provider.calls.size(), 2u);
    // The German title only has to differ from the English one, so rewording the translation
    // doesn't break the test.
    EXPECT_NE(provider.calls[0].title, provider.calls[1].title);
    EXPECT_EQ(provider.calls[1].title, "Choose an emulator memory card");
    // The filter keeps its patterns in every language.
    EXPECT_TRUE(provider.calls[0].filter.contains("(*.mcr *.mcd *.MCR *.MCD)"));
}
