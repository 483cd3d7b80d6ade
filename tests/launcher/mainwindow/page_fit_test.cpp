// Every page of the real main window, in every language, at the smallest and the default window
// size, with and without the banner: each text and button either lies wholly inside the visible
// area or is brought into it by the page's scroll bar. And long paths, with and without
// separators, in the game files dialog and on the ready page: the path's last character is
// drawn where it can be seen. SOV_PAGE_SHOTS=folder keeps a picture of each layout there.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/json.h"
#include "common/launcher_settings.h"
#include "dialogs/game_files_dialog.h"
#include "pages/problem_page.h"
#include "pages/problem_text.h"
#include "pages/progress_page.h"
#include "pages/ready_page.h"
#include "pages/wrapping_text.h"
#include "pages/welcome_page.h"
#include "window/ui_text.h"
#include "in_sight.h"
#include "window_fixture.h"

using namespace window_fixture;
using namespace in_sight;
using Page = LauncherWindow::Page;

namespace {

const QString long_folder =
    QStringLiteral("/media/player/EXTERNAL_DRIVE/Games/SongOfVeylNative_installations_for_every_edition/us/data");

// Whether the widget got the room its content asks for: a wrapped text its height for its width,
// anything else its smallest size.
bool has_its_room(const QWidget& widget) {
    const auto* label = qobject_cast<const QLabel*>(&widget);
    const bool wraps = (label != nullptr && label->wordWrap()) || qobject_cast<const WrappingText*>(&widget) != nullptr;
    if (wraps) return widget.height() >= widget.heightForWidth(widget.width());
    const QSize least = widget.minimumSizeHint();
    return widget.width() >= least.width() && widget.height() >= least.height();
}

bool readable(const QWidget& widget) { return wholly_shown(widget) && has_its_room(widget); }

std::string describe(const QWidget& widget) {
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) text = label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) text = button->text();
    if (const auto* wrapping = qobject_cast<const WrappingText*>(&widget)) text = wrapping->text();
    return std::string(widget.metaObject()->className()) + " " + widget.objectName().toStdString() + " \"" +
           text.left(60).toStdString() + "\" at " + std::to_string(widget.mapTo(widget.window(), QPoint(0, 0)).y()) +
           "+" + std::to_string(widget.height());
}

// What a person reads or presses on the page: its visible texts, buttons, fields and bars.
std::vector<QWidget*> contents(QWidget& page) {
    std::vector<QWidget*> found;
    for (QWidget* widget : page.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&page)) continue;
        const bool content = qobject_cast<QLabel*>(widget) != nullptr || qobject_cast<QAbstractButton*>(widget) != nullptr ||
                             qobject_cast<QLineEdit*>(widget) != nullptr ||
                             qobject_cast<QProgressBar*>(widget) != nullptr ||
                             qobject_cast<QPlainTextEdit*>(widget) != nullptr ||
                             qobject_cast<WrappingText*>(widget) != nullptr;
        if (content) found.push_back(widget);
    }
    return found;
}

QScrollArea* page_scroll(QWidget& page) {
    for (QScrollArea* area : page.findChildren<QScrollArea*>()) {
        if (area->parentWidget() == &page) return area;
    }
    return nullptr;
}

struct Layout {
    QString language;
    QSize size;
    bool banner;
    QString name() const {
        return QStringLiteral("%1-%2x%3%4")
            .arg(language)
            .arg(size.width())
            .arg(size.height())
            .arg(banner ? QStringLiteral("-banner") : QString());
    }
};

// Checks one page as it stands; where something is out of sight, the page must scroll it in.
void expect_readable(LauncherWindow& window, QWidget& page, const QString& what) {
    settle();
    keep_picture(window, what);
    QScrollArea* scroll = page_scroll(page);
    const bool scrolls = scroll != nullptr && scroll->verticalScrollBar()->isVisible() &&
                         scroll->verticalScrollBar()->maximum() > 0;
    for (QWidget* widget : contents(page)) {
        if (readable(*widget)) continue;
        if (scrolls && has_its_room(*widget)) {
            scroll_into_view(*scroll, *widget);
            settle();
            if (wholly_shown(*widget)) continue;
        }
        ADD_FAILURE() << what.toStdString() << ": out of sight: " << describe(*widget)
                      << (scrolls ? " (the page scrolls)" : " (no scroll bar)");
    }
    if (scrolls) {
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        settle();
        keep_picture(window, what + QStringLiteral("-scrolled"));
        scroll->verticalScrollBar()->setValue(0);
    }
}

QString corrupt_settings_banner() {
    std::string error;
    sov::launcher::Json::parse("{\"language\": \"de\", \"theme\"", &error);
    return QStringLiteral("%1: %2").arg(QString(ui_text::settings_corrupt),
                                        QString::fromStdString(error + "; the unreadable file was kept as "
                                                                       "launcher.json.corrupt-1717171717"));
}

void fill_welcome(LauncherWindow& window) {
    WelcomePage& welcome = window.welcome_page();
    welcome.set_body(QString(ui_text::set_up_edition_body).arg(QStringLiteral("NTSC-J edition")));
    welcome.set_image_path(QStringLiteral("/home/player/Discs/Song of Veyl (USA)/Song of Veyl (USA).cue"));
    welcome.set_destination(QStringLiteral("/home/player/.local/share/sov-native/games"));
    welcome.set_back_visible(true);
}

void fill_progress(LauncherWindow& window) {
    ProgressPage& progress = window.progress_page();
    progress.begin(ui_text::extracting, QStringLiteral("/home/player/Discs/Song of Veyl (USA)/Song of Veyl (USA).cue"));
    progress.set_edition(QString(ui_text::recognized_edition).arg(QStringLiteral("NTSC-U edition")));
    progress.set_progress(367001600, 734003200);
}

void fill_ready(LauncherWindow& window) {
    ReadyPage& ready = window.ready();
    ready.set_edition(QStringLiteral("NTSC-U edition"));
    ready.set_remaster_status(ui_text::remaster_in_use);
    // A save folder on another drive, as long as the folder of the problem page.
    ready.set_save_folder(long_folder);
    ready.set_status(QString(ui_text::card_imported).arg(2).arg(long_folder));
}

void show_folder_problem(LauncherWindow& window) {
    FolderVerifier::Result result;
    result.status = FolderVerifier::Result::Status::NotFound;
    result.missing = {"SYSTEM.CNF", "BIN/FIELD.BIN"};
    const ProblemText::Message message = ProblemText::for_folder(result, long_folder, true);
    window.show_problem({message.title, message.body, message.details}, ui_text::retry, [] {},
                        ui_text::choose_another, [] {});
    // The details open, so the page is as tall as it gets.
    for (QToolButton* toggle : window.findChild<ProblemPage*>()->findChildren<QToolButton*>()) toggle->click();
}

class PageFitTest : public testing::TestWithParam<const char*> {};

// The main window after the notice, in `language`, over a user folder without an installation.
std::unique_ptr<LauncherWindow> open_window_in(const Folders& folders, const QString& language) {
    const AppPaths paths = folders.paths();
    LauncherSettings settings;
    settings.ownership_notice_acknowledged = true;
    settings.last_seen_version = "1.7.0";
    settings.check_updates_on_startup = false;
    settings.language = language.toStdString();
    EXPECT_TRUE(settings.save(paths.settings_file()));
    auto window = open_window(paths);
    EXPECT_EQ(ui_text::language(), language);
    return window;
}

TEST_P(PageFitTest, EveryPageIsReadableAtTheSmallestAndTheDefaultSize) {
    const QString language = QString::fromLatin1(GetParam());
    Folders folders;
    auto window = open_window_in(folders, language);
    ASSERT_EQ(window->page(), Page::Welcome);
    fill_welcome(*window);
    fill_progress(*window);
    fill_ready(*window);

    struct Shown {
        const char* name;
        std::function<void()> show;
    };
    const std::vector<Shown> pages = {
        {"notice", [&] { window->show_page(Page::Notice); }},
        {"welcome", [&] { window->show_page(Page::Welcome); }},
        {"progress", [&] { window->show_page(Page::Progress); }},
        {"ready", [&] { window->show_page(Page::Ready); }},
        {"problem", [&] { show_folder_problem(*window); }},
    };
    for (const QSize size : {QSize(LauncherWindow::minimum_width, LauncherWindow::minimum_height), QSize(1100, 680)}) {
        for (const bool banner : {false, true}) {
            const Layout layout{language, size, banner};
            window->set_banner(banner ? corrupt_settings_banner() : QString());
            for (const Shown& shown : pages) {
                shown.show();
                // The ready page may have raised the window's smallest width for its buttons.
                window->resize(size.expandedTo(window->minimumSize()));
                settle();
                QWidget* page = window->findChild<QStackedWidget*>()->currentWidget();
                ASSERT_NE(page, nullptr);
                expect_readable(*window, *page, QString::fromLatin1(shown.name) + QLatin1Char('-') + layout.name());
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, PageFitTest,
                         testing::Values("en", "de", "fr", "es", "ja", "ko", "zh_CN", "zh_TW"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// Long paths. A player's folders may be deep, or one name may run long without a separator.
QString path_of_length(const QString& piece, QChar separator, int length) {
    QString path;
    while (path.size() < length) {
        if (!separator.isNull()) path += separator;
        path += piece;
    }
    path.truncate(length - 1);
    // The last character is one a cut would lose first and a test can find: the path's end.
    return path + QLatin1Char('Z');
}

struct LongPath {
    const char* name;
    QString path;
};

std::vector<LongPath> long_paths() {
    return {{"separated", path_of_length(QStringLiteral("SongOfVeyl_saves"), QLatin1Char('/'), 150)},
            {"unbroken", path_of_length(QStringLiteral("SongOfVeylNativeInstallation"), QChar(), 150)}};
}

// Where the character at `position` of the text is drawn, in the coordinates of its window.
QRect character_box(const WrappingText& text, int position) {
    const QTextBlock block = text.document()->findBlock(position);
    const QTextLayout* layout = block.layout();
    const int in_block = position - block.position();
    const QTextLine line = layout->lineForTextPosition(in_block);
    if (!line.isValid()) return {};
    const qreal start = line.cursorToX(in_block);
    const qreal end = line.cursorToX(in_block + 1);
    QRectF box(std::min(start, end), line.y(), std::abs(end - start), line.height());
    box.translate(layout->position());
    box.translate(-text.horizontalScrollBar()->value(), -text.verticalScrollBar()->value());
    return box.toAlignedRect().translated(text.viewport()->mapTo(text.window(), QPoint(0, 0)));
}

// Every text of `top` that shows the path; each must draw the path's last character in sight.
// Gives how many there were.
int expect_path_end_shown(QWidget& top, const QString& path, const std::string& what) {
    int found = 0;
    for (WrappingText* text : top.findChildren<WrappingText*>()) {
        const int at = text->text().indexOf(path);
        if (at < 0 || !text->isVisibleTo(&top)) continue;
        ++found;
        // In a dialog whose body scrolls, the line is looked at where its scroll bar brings it.
        for (QScrollArea* scroll : top.findChildren<QScrollArea*>()) {
            if (scroll->widget() != nullptr && scroll->widget()->isAncestorOf(text)) {
                scroll_into_view(*scroll, *text);
                settle();
            }
        }
        const QRect box = character_box(*text, at + static_cast<int>(path.size()) - 1);
        const QRect shown = shown_area(*text->viewport());
        EXPECT_TRUE(!box.isEmpty() && shown.contains(box))
            << what << ": the path's end in " << text->objectName().toStdString() << " is drawn at (" << box.x()
            << ", " << box.y() << ") " << box.width() << "x" << box.height() << ", the text shows (" << shown.x()
            << ", " << shown.y() << ") " << shown.width() << "x" << shown.height();
    }
    return found;
}

class LongPathTest : public testing::TestWithParam<const char*> {};

TEST_P(LongPathTest, TheGameFilesDialogShowsEachPathToItsEnd) {
    ui_text::set_language(QString::fromLatin1(GetParam()));
    for (const LongPath& long_path : long_paths()) {
        const QString& path = long_path.path;
        GameFilesDialog dialog({{QStringLiteral("us"), QStringLiteral("NTSC-U edition"), path},
                                {QStringLiteral("jp"), QStringLiteral("NTSC-J edition"), path}},
                               QStringLiteral("us"), path, false);
        dialog.set_remaster(true, QString(ui_text::remaster_chosen).arg(path));
        dialog.show();
        settle();
        const QString name = QStringLiteral("game-files-%1-%2").arg(QLatin1String(long_path.name), QLatin1String(GetParam()));
        keep_picture(dialog, name);
        // Both editions' files, the games folder and the remastered edition's folder.
        EXPECT_EQ(expect_path_end_shown(dialog, path, name.toStdString()), 4) << name.toStdString();
        // What is selected is the line as given, the path without any break in it.
        auto* files = dialog.findChild<WrappingText*>(GameFilesDialog::status_name("us"));
        ASSERT_NE(files, nullptr);
        files->selectAll();
        EXPECT_EQ(files->textCursor().selectedText(), QString(ui_text::files_at).arg(path));
    }
}

TEST_P(LongPathTest, TheReadyPageShowsTheSaveFolderAndTheImportToTheirEnds) {
    const QString language = QString::fromLatin1(GetParam());
    Folders folders;
    auto window = open_window_in(folders, language);
    ReadyPage& ready = window->ready();
    ready.set_edition(QStringLiteral("NTSC-U edition"));
    ready.set_remaster_status(ui_text::remaster_in_use);
    for (const LongPath& long_path : long_paths()) {
        const QString& path = long_path.path;
        ready.set_save_folder(path);
        ready.set_status(QString(ui_text::card_imported).arg(2).arg(path));
        window->show_page(Page::Ready);
        for (const QSize size : {QSize(LauncherWindow::minimum_width, LauncherWindow::minimum_height), QSize(1100, 680)}) {
            for (const bool banner : {false, true}) {
                const Layout layout{language, size, banner};
                window->set_banner(banner ? corrupt_settings_banner() : QString());
                window->resize(size.expandedTo(window->minimumSize()));
                settle();
                const QString name = QStringLiteral("ready-%1-%2").arg(QLatin1String(long_path.name), layout.name());
                keep_picture(*window, name);
                // The save folder and the status line after an import.
                EXPECT_EQ(expect_path_end_shown(ready, path, name.toStdString()), 2) << name.toStdString();
            }
        }
        auto* folder = ready.findChild<WrappingText*>(ReadyPage::save_folder_name);
        ASSERT_NE(folder, nullptr);
        folder->selectAll();
        folder->copy();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), path);
        EXPECT_EQ(ready.status(), QString(ui_text::card_imported).arg(2).arg(path));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LongPathTest,
                         testing::Values("en", "de", "fr", "es", "ja", "ko", "zh_CN", "zh_TW"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
