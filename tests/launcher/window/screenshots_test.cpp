// Screenshots of the welcome, progress, problem and ready pages over the backdrop, in the light and
// the dark mode, compared with the committed references. Runs on a virtual X display with only the
// DejaVu fonts (run_under_xvfb.sh, fonts.conf); SOV_UPDATE_SCREENSHOTS=1 writes new references.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "pages/backdrop.h"
#include "pages/problem_page.h"
#include "pages/problem_text.h"
#include "pages/progress_page.h"
#include "pages/ready_page.h"
#include "pages/welcome_page.h"
#include "window/theme.h"
#include "window/ui_text.h"

namespace sov::launcher {
namespace {

// Each page test applies a mode, builds a page with fixed contents, lays it out over an off-screen
// Backdrop, grabs it as an image and passes that to compare, which either writes a reference or
// counts the pixels that differ. The suite setup pins style, font, language and locale once, since
// each of them can change what is drawn. The mode has to be applied before a page is constructed.
// The last test goes through the same layout step but measures button widths instead of pixels.
constexpr int shot_width = 900;
constexpr int shot_height = 560;
// A pixel differs when one of its channels is off by more than this...
constexpr int channel_tolerance = 24;
// ...and a screenshot differs when more than this share of its pixels do.
constexpr double differing_share = 0.002;

const QString references = QStringLiteral(SOV_SOURCE_DIR "/tests/fixtures/launcher/screenshots");

class Screenshots : public testing::Test {
protected:
    static void SetUpTestSuite() {
        QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans")));
        ui_text::set_language(QStringLiteral("en"));
        // QLocale objects made by default from here on use the C locale, so number formats don't
        // depend on the machine's settings.
        QLocale::setDefault(QLocale::c());
    }

    // The mode comes first, so the pages paint their icons in its colours.
    static void use_mode(bool dark) { Theme::apply(*qobject_cast<QApplication*>(QCoreApplication::instance()), dark); }

    // Lays the page out over a backdrop off screen (no hover, no focus frame).
    static std::unique_ptr<Backdrop> lay_out(QWidget* page) {
        // The layout below makes the page a child of the backdrop, so the returned pointer owns
        // both. Callers pass a page made with new and must not delete it themselves.
        auto backdrop = std::make_unique<Backdrop>();
        backdrop->setAttribute(Qt::WA_DontShowOnScreen);
        auto* layout = new QVBoxLayout(backdrop.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
        backdrop->resize(shot_width, shot_height);
        backdrop->show();
        // Showing and resizing queue layout work, and handling that may queue more, so the events
        // run twice before anyone grabs or measures.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        if (QWidget* focused = backdrop->focusWidget()) focused->clearFocus();
        return backdrop;
    }

    // The temporary backdrop lives until the end of this statement, so the page is already deleted
    // when the image is returned. RGB32 gives one QRgb per pixel, which compare relies on when it
    // walks the lines.
    static QImage shoot(QWidget* page) {
        return lay_out(page)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // A failed ASSERT leaves only this function, so the calling test still goes on to its other
    // mode.
    static void compare(const QImage& shot, const QString& name) {
        const QString reference_path = references + QLatin1Char('/') + name + QStringLiteral(".png");
        // In update mode nothing is compared: the test passes once the new reference is saved.
        if (qEnvironmentVariableIntValue("SOV_UPDATE_SCREENSHOTS") == 1) {
            QDir().mkpath(references);
            ASSERT_TRUE(shot.save(reference_path));
            return;
        }
        // A file that can't be loaded gives a null image, which stays null through the conversion
        // and is caught by the next check.
        const QImage reference = QImage(reference_path).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(reference.isNull()) << "no reference " << reference_path.toStdString();
        // The loops below use the shot's width and height for both images, so the sizes must match
        // first.
        ASSERT_EQ(shot.size(), reference.size()) << name.toStdString();
        QImage difference(shot.size(), QImage::Format_RGB32);
        qsizetype differing = 0;
        for (int y = 0; y < shot.height(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(reference.constScanLine(y));
            auto* out = reinterpret_cast<QRgb*>(difference.scanLine(y));
            for (int x = 0; x < shot.width(); ++x) {
                // The largest channel difference decides, not the sum: 24 off in all three
                // channels still counts as equal, 25 off in one of them doesn't.
                const int off = std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                          std::abs(qBlue(a[x]) - qBlue(b[x]))});
                const bool differs = off > channel_tolerance;
                differing += differs;
                // The difference image shows differing pixels in red over the reference in grey at
                // a third of its brightness.
                out[x] = differs ? qRgb(255, 0, 0) : qRgb(qGray(b[x]) / 3, qGray(b[x]) / 3, qGray(b[x]) / 3);
            }
        }
        // A 900 x 560 shot has 504000 pixels, so up to 1008 of them may differ; 1009 fail the
        // test.
        const double share = static_cast<double>(differing) / (static_cast<double>(shot.width()) * shot.height());
        if (share > differing_share) {
            // Kept beside the test's working folder for a look at what moved.
            QDir().mkpath(QStringLiteral("screenshots"));
            shot.save(QStringLiteral("screenshots/%1.png").arg(name));
            difference.save(QStringLiteral("screenshots/%1-difference.png").arg(name));
        }
        EXPECT_LE(share, differing_share) << name.toStdString() << ": " << differing << " pixels differ";
    }
};

// QFontInfo reports the font that was really found, not the one asked for. The ratio matters too:
// at 2.0 a grab would be 1800 x 1120 and match no reference of 900 x 560.
TEST_F(Screenshots, FontsArePinned) {
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), QStringLiteral("DejaVu Sans"))
        << "install fonts-dejavu-core (scripts/deps.sh)";
    EXPECT_EQ(qApp->devicePixelRatio(), 1.0);
}

TEST_F(Screenshots, WelcomePage) {
    for (const bool dark : {false, true}) {
        use_mode(dark);
        auto* page = new WelcomePage;
        page->set_destination(QStringLiteral("/home/player/.local/share/sov-native/games"));
        compare(shoot(page), dark ? QStringLiteral("welcome-dark") : QStringLiteral("welcome-light"));
    }
}

TEST_F(Screenshots, ProgressPage) {
    for (const bool dark : {false, true}) {
        use_mode(dark);
        auto* page = new ProgressPage;
        page->begin(ui_text::extracting, QStringLiteral("/home/player/Discs/Song of Veyl.cue"));
        page->set_edition(QStringLiteral("NTSC-U edition"));
        // 350 MiB of 700 MiB, exactly half.
        page->set_progress(367001600, 734003200);
        compare(shoot(page), dark ? QStringLiteral("progress-dark") : QStringLiteral("progress-light"));
    }
}

TEST_F(Screenshots, ProblemPage) {
    FolderVerifier::Result result;
    result.status = FolderVerifier::Result::Status::UnknownContents;
    result.missing = {"SYSTEM.CNF", "BIN/FIELD.BIN"};
    result.mismatched = {"SLUS_047.29"};
    const ProblemText::Message message =
        ProblemText::for_folder(result, QStringLiteral("/home/player/Games/sov/us/data"), true);
    for (const bool dark : {false, true}) {
        use_mode(dark);
        auto* page = new ProblemPage;
        page->show_problem(message.title, message.body, message.details, ui_text::retry, ui_text::choose_another);
        // Without a name, findChild returns the first tool button it finds, so a second one on the
        // page could be clicked instead. The click comes before the layout, so the shot shows its
        // result.
        page->findChild<QToolButton*>()->click();
        compare(shoot(page), dark ? QStringLiteral("problem-dark") : QStringLiteral("problem-light"));
    }
}

// The page has no parent until lay_out adopts it. Call this after use_mode, as the icons take the
// mode's colours.
ReadyPage* filled_ready_page() {
    auto* page = new ReadyPage;
    page->set_edition(QStringLiteral("NTSC-U edition"));
    page->set_remaster_status(ui_text::remaster_in_use);
    page->set_save_folder(QStringLiteral("/home/player/.local/share/sov-native/saves/us"));
    page->set_status(QStringLiteral("2 saves imported."));
    return page;
}

TEST_F(Screenshots, ReadyPage) {
    for (const bool dark : {false, true}) {
        use_mode(dark);
        compare(shoot(filled_ready_page()), dark ? QStringLiteral("ready-dark") : QStringLiteral("ready-light"));
    }
}

TEST_F(Screenshots, ReadyPageRowButtonsHaveOneWidth) {
    for (const bool dark : {false, true}) {
        use_mode(dark);
        ReadyPage* page = filled_ready_page();
        // Held in a variable because the page and its buttons are read below and die with the
        // backdrop.
        const std::unique_ptr<Backdrop> backdrop = lay_out(page);
        QList<int> widths;
        QList<int> minimums;
        for (const char* name : {ReadyPage::settings_name, ReadyPage::mods_name, ReadyPage::game_files_name,
                                 ReadyPage::browse_saves_name, ReadyPage::open_saves_name,
                                 ReadyPage::import_card_name}) {
            const auto* button = page->findChild<QPushButton*>(QString::fromLatin1(name));
            widths.append(button->width());
            minimums.append(button->minimumWidth());
        }
        // All six equal the first one. The number is the length of the name list above and has to
        // change with it.
        EXPECT_EQ(minimums.count(minimums.front()), 6);
        // The rows share out their spare width, so a button may get one pixel more than another.
        const auto [narrowest, widest] = std::minmax_element(widths.begin(), widths.end());
        EXPECT_LE(*widest - *narrowest, 1) << (dark ? "dark" : "light");
        const auto* longest = page->findChild<QPushButton*>(QString::fromLatin1(ReadyPage::import_card_name));
        // Even the narrowest button has room for the import button's full label.
        EXPECT_GE(*narrowest, longest->sizeHint().width());
    }
}

}  // namespace
}  // namespace sov::launcher
