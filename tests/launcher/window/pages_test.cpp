// The notice, welcome, progress, problem and ready pages and the backdrop, driven offscreen.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QTextDocument>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <limits>

#include "pages/backdrop.h"
#include "pages/notice_page.h"
#include "pages/page_builder.h"
#include "pages/problem_page.h"
#include "pages/progress_page.h"
#include "pages/ready_page.h"
#include "pages/welcome_page.h"
#include "pages/wrapping_text.h"
#include "window/theme.h"
#include "window/ui_text.h"

namespace sov::launcher {
namespace {

// Finds a widget by object name and by type: findChild searches all descendants, and T has to be
// the widget's class or a base of it. A miss is recorded as a non-fatal failure that prints the
// name, and null is still returned to the caller.
template <typename T>
T* child(const QWidget& page, const char* name) {
    T* found = page.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

class PagesTest : public testing::Test {
protected:
    // Language, default locale and theme belong to the whole process, so they are set again before
    // each test. The English literals, the decimal point in "1.00 KiB" and the light baseline of
    // the backdrop test all rest on this. The cast yields null unless the application object is a
    // QApplication, so one must exist before the tests run.
    void SetUp() override {
        ui_text::set_language(QStringLiteral("en"));
        QLocale::setDefault(QLocale::c());
        Theme::apply(*qobject_cast<QApplication*>(QCoreApplication::instance()), false);
    }
};

// The bar counts in thousandths, so the expected values are done * 1000 / total, rounded down and
// held within 0 to 1000.
TEST_F(PagesTest, ProgressBarAndAmount) {
    ProgressPage page;
    auto* bar = page.findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->maximum(), 1000);
    page.begin(QStringLiteral("Extracting game files..."), QStringLiteral("/discs/game.cue"));
    struct Case {
        std::uint64_t done;
        std::uint64_t total;
        int value;
        const char* amount;
    };
    // At the top of the 64-bit range a plain done * 1000 would wrap around, so the last two rows
    // only pass if the fraction is worked out without that overflow.
    constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    // A total of 0 gives 0 instead of a division, and 5 of 3 is clamped to 1000. 1 of 3 is 333.3,
    // cut to 333. One byte short of the largest total still gives 999, so a full bar means done
    // has reached the total. The amounts for the huge rows stop at 8.00 EiB, the reach of a signed
    // 64-bit count, while the bar still tells the two rows apart.
    const Case cases[] = {
        {7, 0, 0, ""},
        {5, 3, 1000, "5 bytes of 3 bytes"},
        {1024, 2048, 500, "1.00 KiB of 2.00 KiB"},
        {1, 3, 333, "1 bytes of 3 bytes"},
        {most - 1, most, 999, "8.00 EiB of 8.00 EiB"},
        {most / 2, most, 499, "8.00 EiB of 8.00 EiB"},
    };
    // One page serves all rows, so each call must also replace what the row before left behind,
    // such as the fall from 1000 to 500 between the second and third rows.
    for (const Case& test : cases) {
        page.set_progress(test.done, test.total);
        EXPECT_EQ(bar->value(), test.value) << test.done << "/" << test.total;
        const QList<QLabel*> labels = page.findChildren<QLabel*>();
        // The amount is looked for in every label by its exact text, so the test doesn't depend on
        // which label carries it.
        const bool shown = std::any_of(labels.begin(), labels.end(), [&](QLabel* label) {
            return label->text() == QString::fromLatin1(test.amount);
        });
        // The row with a total of 0 has an empty amount and passes here whatever the labels say;
        // only its bar value is checked.
        EXPECT_TRUE(shown || *test.amount == '\0') << test.amount;
    }
}

TEST_F(PagesTest, ProgressStagesAndBegin) {
    ProgressPage page;
    auto* bar = page.findChild<QProgressBar*>();
    auto* cancel = child<QPushButton>(page, ProgressPage::cancel_name);
    page.set_edition(QStringLiteral("NTSC-U edition"));
    // Disabled by hand so that begin() has something to undo: a second run must offer a working
    // Cancel button even if the last run left it disabled.
    cancel->setEnabled(false);
    page.begin(QStringLiteral("Checking disc image..."), QStringLiteral("/discs/game.cue"));
    EXPECT_EQ(page.stage(), QStringLiteral("Checking disc image..."));
    EXPECT_EQ(bar->accessibleName(), QStringLiteral("Checking disc image..."));
    EXPECT_TRUE(cancel->isEnabled());
    // focusWidget() on the page names the child that last asked for focus inside it, so this works
    // although the page is never shown.
    EXPECT_EQ(page.focusWidget(), cancel);
    // begin() also drops the edition left from an earlier run, so an edition has to be set after
    // begin() if it is to be seen.
    for (QLabel* label : page.findChildren<QLabel*>()) {
        EXPECT_NE(label->text(), QStringLiteral("NTSC-U edition"));
    }

    // A value other than 0 is needed here, or the next check couldn't tell a kept bar from one
    // that was reset.
    page.set_progress(400, 1000);
    page.set_stage(QStringLiteral("Checking disc image..."));
    EXPECT_EQ(bar->value(), 400);  // the same stage again changes nothing
    // A different stage starts its own count, so the bar goes back to 0 and its accessible name
    // follows the new text.
    page.set_stage(QStringLiteral("Extracting game files..."));
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(bar->accessibleName(), QStringLiteral("Extracting game files..."));

    QSignalSpy cancelled(&page, &ProgressPage::cancel_requested);
    cancel->click();
    EXPECT_EQ(cancelled.count(), 1);
}

// The page is never shown, so isVisible() would be false for every child. isVisibleTo(&page) asks
// instead whether the child would appear if the page did.
TEST_F(PagesTest, ProblemPageShowsWhatItIsGiven) {
    ProblemPage page;
    auto* toggle = page.findChild<QToolButton*>();
    auto* details = child<QPlainTextEdit>(page, ProblemPage::details_name);
    auto* primary = child<QPushButton>(page, ProblemPage::primary_name);
    auto* secondary = child<QPushButton>(page, ProblemPage::secondary_name);
    ASSERT_NE(toggle, nullptr);

    // The arguments are title, body, details, primary label and secondary label. The last three
    // decide which controls appear: details bring the toggle, and a secondary label brings the
    // second button.
    page.show_problem(QStringLiteral("Title"), QStringLiteral("Body <b>not bold</b>"), QStringLiteral("File: x\n"),
                      QStringLiteral("Try again"), QStringLiteral("Back"));
    EXPECT_TRUE(toggle->isVisibleTo(&page));
    EXPECT_FALSE(details->isVisibleTo(&page));
    EXPECT_TRUE(secondary->isVisibleTo(&page));
    EXPECT_EQ(primary->text(), QStringLiteral("Try again"));
    EXPECT_EQ(page.focusWidget(), primary);
    // Shown as plain text, never as markup.
    EXPECT_EQ(child<WrappingText>(page, ProblemPage::body_name)->text(), QStringLiteral("Body <b>not bold</b>"));

    toggle->click();
    EXPECT_TRUE(details->isVisibleTo(&page));
    EXPECT_EQ(toggle->arrowType(), Qt::DownArrow);
    EXPECT_EQ(details->toPlainText(), QStringLiteral("File: x\n"));

    // Another problem starts collapsed; no details, no toggle; no second label, one button.
    page.show_problem(QStringLiteral("Other"), QStringLiteral("Body"), QString(), QStringLiteral("Quit"), QString());
    EXPECT_FALSE(toggle->isVisibleTo(&page));
    // The click above left the toggle checked, so the collapsed state found here comes from the
    // second show_problem() call and not from the way the page was built.
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_FALSE(details->isVisibleTo(&page));
    EXPECT_EQ(toggle->arrowType(), Qt::RightArrow);
    EXPECT_FALSE(secondary->isVisibleTo(&page));
    EXPECT_TRUE(primary->isVisibleTo(&page));

    QSignalSpy primaries(&page, &ProblemPage::primary);
    QSignalSpy secondaries(&page, &ProblemPage::secondary);
    primary->click();
    // The secondary button is hidden by now, but click() only requires a button to be enabled, so
    // its signal is still sent and counted.
    secondary->click();
    EXPECT_EQ(primaries.count(), 1);
    EXPECT_EQ(secondaries.count(), 1);
}

TEST_F(PagesTest, AProblemPathWithoutBreaksWrapsAndCopiesWhole) {
    ProblemPage page;
    // Wrapping depends on a real width, so the page gets a size and is shown before anything is
    // measured.
    page.resize(900, 700);
    page.show();
    // A folder name of 160 characters without a space or a slash, then a few ordinary words.
    const QString path = QStringLiteral("/media/player/") + QString(160, QLatin1Char('x')) + QStringLiteral("/data");
    const QString body = QStringLiteral("The game files at\n") + path + QStringLiteral("\ncould not be found.");
    page.show_problem(QStringLiteral("Your game files are not available"), body, QString(), QStringLiteral("Try again"),
                      QString());
    // Layout changes caused by the new text are posted as events, and the sizes below are only
    // settled once those have been handled.
    QCoreApplication::processEvents();
    auto* text = child<WrappingText>(page, ProblemPage::body_name);
    ASSERT_NE(text, nullptr);
    // Every character is inside the card: no line is wider than the text's own width, and the
    // text is as tall as its wrapped lines.
    EXPECT_LE(text->document()->size().width(), text->viewport()->width());
    // The card has a fixed limit on its content width, so a long path must add height and not
    // width.
    EXPECT_LE(text->viewport()->width(), PageBuilder::content_width);
    EXPECT_GE(text->height(), text->heightForWidth(text->width()));
    // The body has only three lines of its own. More than four line heights therefore shows that
    // the path really was broken over further lines.
    EXPECT_GT(text->document()->documentLayout()->documentSize().height(), 4 * text->fontMetrics().height());
    // What is selected and copied is the body exactly, the path without any break in it.
    text->selectAll();
    text->copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), body);
    // QTextCursor gives line breaks in a selection as U+2029, so they are turned back into
    // newlines before the comparison. This checks the selection itself, apart from the conversion
    // done for the clipboard.
    EXPECT_EQ(text->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')), body);
}

TEST_F(PagesTest, WelcomeAndNoticeReportTheirButtons) {
    WelcomePage welcome;
    QSignalSpy image(&welcome, &WelcomePage::choose_image);
    QSignalSpy folder(&welcome, &WelcomePage::choose_folder);
    QSignalSpy destination(&welcome, &WelcomePage::change_destination);
    QSignalSpy back(&welcome, &WelcomePage::back);
    auto* back_button = child<QPushButton>(welcome, WelcomePage::back_name);
    EXPECT_FALSE(back_button->isVisibleTo(&welcome));
    welcome.set_back_visible(true);
    EXPECT_TRUE(back_button->isVisibleTo(&welcome));
    child<QPushButton>(welcome, WelcomePage::browse_name)->click();
    child<QPushButton>(welcome, WelcomePage::use_folder_name)->click();
    child<QPushButton>(welcome, WelcomePage::change_destination_name)->click();
    back_button->click();
    // Four clicks have to give four signals in all. A button that sent two signals would push the
    // sum to five, and one that sent none would leave it at three.
    EXPECT_EQ(image.count() + folder.count() + destination.count() + back.count(), 4);
    EXPECT_EQ(back.count(), 1);

    const QString long_path = QStringLiteral("/home/player/Games/Discs/") + QString(200, QLatin1Char('x')) +
                              QStringLiteral(".cue");
    welcome.set_image_path(long_path);
    auto* line = welcome.findChild<QLineEdit*>();
    EXPECT_EQ(line->text(), long_path);
    EXPECT_EQ(line->toolTip(), long_path);
    // QLineEdit keeps its cursor in view and setText() leaves it at the end. With the cursor at 0
    // the start of a path too long for the field is what shows, and the tooltip holds the whole of
    // it.
    EXPECT_EQ(line->cursorPosition(), 0);
    welcome.set_destination(QStringLiteral("/games"));
    EXPECT_EQ(child<WrappingText>(welcome, WelcomePage::destination_name)->text(), QStringLiteral("/games"));
    welcome.focus_default();
    EXPECT_EQ(welcome.focusWidget(), child<QPushButton>(welcome, WelcomePage::browse_name));

    NoticePage notice;
    QSignalSpy accepted(&notice, &NoticePage::accepted);
    QSignalSpy quit(&notice, &NoticePage::quit_requested);
    child<QPushButton>(notice, NoticePage::accept_name)->click();
    child<QPushButton>(notice, NoticePage::quit_name)->click();
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(quit.count(), 1);
    // The notice body is rich text, unlike the problem body, which must show markup literally.
    EXPECT_EQ(child<QLabel>(notice, NoticePage::body_name)->textFormat(), Qt::RichText);
}

TEST_F(PagesTest, ReadyPageTextsAndPlaying) {
    ReadyPage page;
    auto* status = child<WrappingText>(page, ReadyPage::status_name);
    page.set_status(QStringLiteral("3 saves imported."));
    EXPECT_TRUE(status->isVisibleTo(&page));
    EXPECT_EQ(page.status(), QStringLiteral("3 saves imported."));
    // An empty status hides its line, so clearing the text is also the way to remove it.
    page.set_status(QString());
    EXPECT_FALSE(status->isVisibleTo(&page));

    page.set_edition(QStringLiteral("NTSC-U edition"));
    EXPECT_EQ(child<QLabel>(page, ReadyPage::edition_name)->text(), QStringLiteral("NTSC-U edition installed"));
    auto* remaster = child<QLabel>(page, ReadyPage::remaster_status_name);
    // The remaster line needs two things at once: a visible heading and a text that isn't empty.
    // The text is set while the heading is hidden, so the page has to remember it and show it when
    // the heading returns.
    page.set_heading_visible(false);
    page.set_remaster_status(QStringLiteral("With the Remaster's art, music and text"));
    EXPECT_FALSE(remaster->isVisibleTo(&page));
    page.set_heading_visible(true);
    EXPECT_TRUE(remaster->isVisibleTo(&page));
    page.set_remaster_status(QString());
    EXPECT_FALSE(remaster->isVisibleTo(&page));

    // The tooltip puts the full folder on its first line and the explanation on the second, so the
    // path can be read even where the panel has no room for it.
    page.set_save_folder(QStringLiteral("/saves/us"));
    EXPECT_EQ(child<WrappingText>(page, ReadyPage::save_folder_name)->toolTip(),
              QStringLiteral("/saves/us\nThe game loads and saves here."));

    auto* play = child<QPushButton>(page, ReadyPage::play_name);
    // While the game runs, Play, the choice of save folder and the card import are disabled, and
    // the other four buttons stay usable. set_playing(false) brings back both the state and the
    // text of Play.
    page.set_playing(true);
    EXPECT_FALSE(play->isEnabled());
    EXPECT_EQ(play->text(), QStringLiteral("Playing..."));
    EXPECT_FALSE(child<QPushButton>(page, ReadyPage::browse_saves_name)->isEnabled());
    EXPECT_FALSE(child<QPushButton>(page, ReadyPage::import_card_name)->isEnabled());
    for (const char* name : {ReadyPage::open_saves_name, ReadyPage::game_files_name, ReadyPage::settings_name,
                             ReadyPage::mods_name}) {
        EXPECT_TRUE(child<QPushButton>(page, name)->isEnabled()) << name;
    }
    page.set_playing(false);
    EXPECT_TRUE(play->isEnabled());
    EXPECT_EQ(play->text(), QStringLiteral("Play"));
    // The accessible name adds "Save folder", because "Browse..." read aloud alone wouldn't say
    // what is being chosen.
    EXPECT_EQ(child<QPushButton>(page, ReadyPage::browse_saves_name)->accessibleName(),
              QStringLiteral("Save folder Browse..."));
}

TEST_F(PagesTest, ReadyPageButtonsSignal) {
    ReadyPage page;
    // Pairing a button name with a pointer to its signal lets one loop cover all buttons. A new
    // button needs only a new row here.
    struct Case {
        const char* button;
        void (ReadyPage::*signal)();
    };
    const Case cases[] = {
        {ReadyPage::play_name, &ReadyPage::play},
        {ReadyPage::settings_name, &ReadyPage::settings},
        {ReadyPage::mods_name, &ReadyPage::mods},
        {ReadyPage::game_files_name, &ReadyPage::game_files},
        {ReadyPage::browse_saves_name, &ReadyPage::browse_saves},
        {ReadyPage::open_saves_name, &ReadyPage::open_saves},
        {ReadyPage::import_card_name, &ReadyPage::import_card},
    };
    for (const Case& test : cases) {
        QSignalSpy spy(&page, test.signal);
        child<QPushButton>(page, test.button)->click();
        EXPECT_EQ(spy.count(), 1) << test.button;
    }
}

// Reads minimumWidth(), the width the page imposes, and not the width a layout happens to give.
// Settings comes first, so front() is its width. Play isn't in the list, and no claim is made
// about it.
std::vector<int> row_widths(const ReadyPage& page) {
    std::vector<int> widths;
    for (const char* name : {ReadyPage::settings_name, ReadyPage::mods_name, ReadyPage::game_files_name,
                             ReadyPage::browse_saves_name, ReadyPage::open_saves_name, ReadyPage::import_card_name}) {
        widths.push_back(child<QPushButton>(page, name)->minimumWidth());
    }
    return widths;
}

TEST_F(PagesTest, ReadyPageButtonsShareOneWidthAfterAFontChange) {
    // The theme's style sheet fixes every widget's font size; without it the page's font counts.
    qApp->setStyleSheet(QString());
    ReadyPage page;
    QSignalSpy measured(&page, &ReadyPage::buttons_measured);
    page.resize(1100, 600);
    page.show();
    // The spy is created after the page, so a measurement made in the constructor wouldn't count.
    // At least one has to happen by the time show() returns, without a pass of the event loop.
    ASSERT_GE(measured.count(), 1);
    std::vector<int> widths = row_widths(page);
    const int first = widths.front();
    EXPECT_GT(first, 0);
    for (int width : widths) EXPECT_EQ(width, first);
    // The shared width must hold the import button's label whole, so it can't be less than that
    // button's own size hint.
    EXPECT_GE(first, child<QPushButton>(page, ReadyPage::import_card_name)->sizeHint().width());
    EXPECT_EQ(page.minimum_width(), page.controls()->minimumSizeHint().width() + 80);

    // A bigger font is measured on the next pass of the event loop, once, not during the event.
    measured.clear();
    QFont font = page.font();
    font.setPointSize(font.pointSize() * 2);
    // Setting the font twice must still lead to one measurement, as the count of 1 after the event
    // pass requires. Until that pass the old widths stay in force.
    page.setFont(font);
    page.setFont(font);
    EXPECT_EQ(measured.count(), 0);
    EXPECT_EQ(row_widths(page).front(), first);
    QCoreApplication::processEvents();
    EXPECT_EQ(measured.count(), 1);
    widths = row_widths(page);
    EXPECT_GT(widths.front(), first);
    for (int width : widths) EXPECT_EQ(width, widths.front());
}

TEST_F(PagesTest, ALongSaveFolderNeverWidensThePanel) {
    ReadyPage page;
    page.resize(1400, 700);
    page.show();
    QCoreApplication::processEvents();
    // Taken after the first layout has settled, so that a later difference can only come from the
    // folder text.
    const int before = page.controls()->minimumSizeHint().width();
    QString path = QStringLiteral("/home/player/.local/share/sov-native/saves");
    // Adds 30 times 26 characters, 780 in all, far more than fits on one line of the panel.
    for (int i = 0; i < 30; ++i) path += QStringLiteral("/a-rather-long-folder-name");
    page.set_save_folder(path);
    QCoreApplication::processEvents();
    // minimum_width() is derived from this hint, so a hint that grew with the path would raise the
    // page's minimum width as well.
    EXPECT_EQ(page.controls()->minimumSizeHint().width(), before);
    EXPECT_LE(page.controls()->width(), ReadyPage::panel_width);
    EXPECT_EQ(page.controls()->width(), ReadyPage::panel_width);
}

// Averages the grey value, 0 to 255, over every fourth pixel of every fourth row. The divisor
// rounds up just as the loops do: 900 by 600 gives 225 * 150 = 33750 samples. The image must not
// be empty, or the divisor is 0.
double mean_brightness(const QImage& image) {
    double sum = 0;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4) sum += qGray(image.pixel(x, y));
    return sum / ((image.height() + 3) / 4 * ((image.width() + 3) / 4));
}

TEST_F(PagesTest, BackdropCoversTheAreaAndDimsInTheDarkMode) {
    Backdrop backdrop;
    for (const QSize size : {QSize(900, 600), QSize(500, 900)}) {
        backdrop.resize(size);
        const QImage image = backdrop.grab().toImage();
        // grab() returns device pixels, so this equality holds at a pixel ratio of 1. The pixel
        // positions read below rely on it.
        ASSERT_EQ(image.size(), size);
        // The picture's sky, not the fallback blue, fills the corners of a tall and a wide window.
        const QColor middle = image.pixelColor(size.width() / 2, size.height() / 3);
        EXPECT_GT(middle.red(), middle.blue()) << size.width();
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 255);
    }
    // Both brightness readings are taken at the same size, so the same part of the picture is
    // compared.
    backdrop.resize(900, 600);
    const double light = mean_brightness(backdrop.grab().toImage());
    // The backdrop isn't rebuilt, so an existing one has to pick up the theme change by the next
    // time it is painted.
    Theme::apply(*qobject_cast<QApplication*>(QCoreApplication::instance()), true);
    const double dark = mean_brightness(backdrop.grab().toImage());
    Theme::apply(*qobject_cast<QApplication*>(QCoreApplication::instance()), false);
    // Dark has to be more than 15 percent dimmer, which leaves no room for a rounding difference
    // to pass: a light mean of 160 needs a dark one below 136.
    EXPECT_LT(dark, light * 0.85);
}

}  // namespace
}  // namespace sov::launcher
