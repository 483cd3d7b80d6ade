// The what's-new panel's widgets and the Markdown it builds from the release list.
#include "pages/whats_new_panel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QVBoxLayout>

#include "window/ui_text.h"

namespace sov::launcher {
namespace {

// The theme's accent: the palette's link colour, which the theme sets application-wide.
QColor accent_colour() {
    return QApplication::palette().color(QPalette::Active, QPalette::Link);
}

// English gets a fixed pattern, such as "March 5, 2024"; other languages use their locale's own
// long format.
QString format_date(const QDate& date) {
    const QString language = ui_text::language();
    if (language == QLatin1String("en")) {
        return QLocale(QLocale::English).toString(date, QStringLiteral("MMMM d, yyyy"));
    }
    return QLocale(language).toString(date, QLocale::LongFormat);
}

}  // namespace

WhatsNewPanel::WhatsNewPanel(QWidget* parent)
    : QFrame(parent),
      summary_(new QLabel(this)),
      notes_(new QTextBrowser(this)),
      all_releases_(new QPushButton(ui_text::whats_new_all_releases, this)),
      close_(new QPushButton(ui_text::close, this)) {
    setObjectName(QStringLiteral("whatsNew"));
    setProperty("role", QStringLiteral("notesPanel"));
    // Starts hidden and appears only through open().
    hide();

    auto* heading = new QLabel(ui_text::whats_new, this);
    heading->setProperty("role", QStringLiteral("heroSubtitle"));
    summary_->setObjectName(QStringLiteral("whatsNewSummary"));
    summary_->setWordWrap(true);

    notes_->setObjectName(QStringLiteral("whatsNewNotes"));
    notes_->setProperty("role", QStringLiteral("releaseNotes"));
    // Stops the browser from loading a clicked link into itself, which would replace the notes;
    // anchorClicked is still emitted and handled below.
    notes_->setOpenLinks(false);
    notes_->setOpenExternalLinks(false);
    notes_->setFrameShape(QFrame::NoFrame);
    QPalette palette = notes_->palette();
    // All three colour groups are set, so links keep the accent when the window loses focus.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Link, accent_colour());
    }
    notes_->setPalette(palette);

    all_releases_->setObjectName(QStringLiteral("whatsNewAllReleases"));
    all_releases_->setProperty("role", QStringLiteral("notesButton"));
    all_releases_->hide();
    close_->setObjectName(QStringLiteral("whatsNewClose"));
    close_->setProperty("role", QStringLiteral("notesButton"));
    close_->setMinimumWidth(button_width);
    close_->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(all_releases_);
    buttons->addStretch();
    buttons->addWidget(close_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(panel_padding, panel_padding, panel_padding, panel_padding);
    layout->setSpacing(panel_spacing);
    layout->addWidget(heading);
    layout->addWidget(summary_);
    layout->addWidget(notes_, 1);
    layout->addLayout(buttons);

    // Only secure addresses leave the launcher; anything else in the notes is inert.
    connect(notes_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.scheme() == QLatin1String("https")) {
            emit link_opened(url);
        }
    });
    // The page is read at the moment of the click, so the button follows the latest show_releases
    // call.
    connect(all_releases_, &QPushButton::clicked, this, [this] { emit link_opened(releases_page_); });
    connect(close_, &QPushButton::clicked, this, &WhatsNewPanel::close_panel);
}

// Resets what an earlier opening left behind: the old notes give way to the loading text, and the
// button stays hidden until show_releases has a page for it.
void WhatsNewPanel::open(const QString& summary) {
    summary_->setText(summary);
    notes_->setPlainText(ui_text::whats_new_loading);
    all_releases_->hide();
    show();
    raise();
    close_->setFocus();
}

void WhatsNewPanel::show_message(const QString& text) {
    notes_->setPlainText(text);
}

// Adds two levels so the notes' headings sit below the version's own "## " heading: "# Fixes"
// becomes "### Fixes". Lines inside ``` fences are left alone, since a # there can be a shell
// comment.
QString WhatsNewPanel::demote_headings(const QString& notes) {
    QStringList lines = notes.trimmed().split(QLatin1Char('\n'));
    bool in_code = false;
    for (QString& line : lines) {
        if (line.startsWith(QLatin1String("```"))) {
            in_code = !in_code;
        } else if (!in_code && line.startsWith(QLatin1Char('#'))) {
            line.prepend(QLatin1String("##"));
        }
    }
    return lines.join(QLatin1Char('\n'));
}

// Cuts the path after "/releases": "/owner/app/releases/tag/v1.2.0" becomes "/owner/app/releases".
// A path without "/releases/" gives an empty URL, which keeps the button hidden.
QUrl WhatsNewPanel::releases_page(const QUrl& release_page) {
    const QString path = release_page.path();
    const qsizetype at = path.indexOf(QLatin1String("/releases/"));
    if (at < 0) {
        return {};
    }
    QUrl page = release_page;
    page.setPath(path.left(at + static_cast<qsizetype>(qstrlen("/releases"))));
    page.setQuery(QString());
    page.setFragment(QString());
    return page;
}

void WhatsNewPanel::show_releases(const QList<ReleaseHistory::Release>& releases, const QString& current_version) {
    if (releases.isEmpty()) {
        notes_->setPlainText(ui_text::whats_new_none);
        return;
    }
    QString markdown;
    for (const ReleaseHistory::Release& release : releases) {
        if (!markdown.isEmpty()) {
            markdown += QStringLiteral("\n\n---\n\n");
        }
        markdown += QStringLiteral("## %1\n\n").arg(release.version);
        QStringList facts;
        if (release.published.isValid()) {
            facts << format_date(release.published);
        }
        // An older release gets neither label, only its date if that is valid; without either, the
        // line of facts is left out.
        if (release.version == current_version) {
            facts << ui_text::whats_new_this_version;
        } else if (ReleaseHistory::compare(release.version, current_version) > 0) {
            facts << ui_text::whats_new_newer;
        }
        if (!facts.isEmpty()) {
            markdown += QStringLiteral("*%1*\n\n").arg(facts.join(QStringLiteral(" \u00B7 ")));
        }
        markdown += demote_headings(release.notes);
    }
    notes_->setMarkdown(markdown);
    // Headings are coloured after parsing because Markdown carries no colours. Merging changes
    // only the foreground and keeps the size and weight that setMarkdown gave them.
    QTextCursor cursor(notes_->document());
    for (QTextBlock block = notes_->document()->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0) {
            QTextCharFormat colour;
            colour.setForeground(accent_colour());
            cursor.setPosition(block.position());
            // A block's length includes its separator: the heading "1.2.0" has length 6, and
            // taking off 1 selects just its five characters.
            cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(colour);
        }
    }
    // Brings the view back to the top when earlier notes had been scrolled.
    notes_->moveCursor(QTextCursor::Start);

    // The first release stands for the whole list, so its page alone decides whether the button
    // appears.
    releases_page_ = releases_page(releases.front().page);
    all_releases_->setVisible(releases_page_.isValid() && !releases_page_.isEmpty());
}

void WhatsNewPanel::close_panel() {
    // Hiding comes before the signal: the update flow then uncovers the page, and a placement
    // triggered by that finds the panel hidden and leaves the page visible.
    hide();
    emit closed();
}

void WhatsNewPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close_panel();
        return;
    }
    QFrame::keyPressEvent(event);
}

}  // namespace sov::launcher
