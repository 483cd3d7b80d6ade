/*
 * Shows one problem at a time on a page that is built once and refilled by show_problem. The
 * constructor lays out the widgets with empty texts and connects them; each later call replaces
 * all texts, closes the details and hides what has no content. Button clicks are passed on to
 * primary and secondary, so the page itself doesn't decide what they do.
 */
#include "pages/problem_page.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

#include "pages/page_builder.h"
#include "pages/wrapping_text.h"
#include "window/ui_text.h"

namespace sov::launcher {

ProblemPage::ProblemPage(QWidget* parent) : QWidget(parent) {
    PageBuilder page(this);
    icon_ = page.icon(Theme::Icon::Warning);
    // Titles and bodies quote paths and the core's reasons: shown as they are, never as markup.
    title_ = page.label(QString(), Theme::heading_label);
    title_->setTextFormat(Qt::PlainText);
    // Bodies quote paths, which may have no place to break: they wrap anywhere rather than lose
    // characters at the card's edge.
    body_ = page.text(QString());
    body_->setObjectName(QLatin1String(body_name));
    page.space(8);
    toggle_ = new QToolButton(this);
    toggle_->setText(ui_text::details);
    toggle_->setCheckable(true);
    toggle_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toggle_->setArrowType(Qt::RightArrow);
    page.add(toggle_);
    details_ = new QPlainTextEdit(this);
    details_->setReadOnly(true);
    // A fixed height makes long details scroll inside the box instead of stretching the card.
    details_->setFixedHeight(details_height);
    details_->setAccessibleName(ui_text::details);
    details_->setObjectName(QLatin1String(details_name));
    details_->hide();
    page.add(details_);
    page.space(8);
    primary_ = page.button(QString(), Theme::primary_button);
    primary_->setObjectName(QLatin1String(primary_name));
    secondary_ = page.button(QString(), Theme::secondary_button);
    secondary_->setObjectName(QLatin1String(secondary_name));
    page.finish();

    // Both the user's click and show_problem end in set_details_open, which keeps box and arrow in
    // step.
    connect(toggle_, &QToolButton::toggled, this, &ProblemPage::set_details_open);
    connect(primary_, &QPushButton::clicked, this, &ProblemPage::primary);
    connect(secondary_, &QPushButton::clicked, this, &ProblemPage::secondary);
}

// Nothing of the previous problem may remain, so every text is set, even when it is empty.
void ProblemPage::show_problem(const QString& title, const QString& body, const QString& details,
                               const QString& primary_label, const QString& secondary_label) {
    title_->setText(title);
    body_->set_text(body);
    details_->setPlainText(details);
    {
        // Unchecking would emit toggled only if the details were open. It is silenced, and the
        // direct call below sets the closed state once in either case.
        const QSignalBlocker quiet(toggle_);
        toggle_->setChecked(false);
    }
    set_details_open(false);
    // Without details there is nothing to open, so the toggle goes as well.
    toggle_->setVisible(!details.isEmpty());
    primary_->setText(primary_label);
    secondary_->setText(secondary_label);
    secondary_->setVisible(!secondary_label.isEmpty());
    // Puts the keyboard on the main action, so Enter works at once and focus doesn't stay on a
    // widget that was just hidden.
    primary_->setFocus(Qt::OtherFocusReason);
}

// The pixmap is a finished image and doesn't follow a change of mode, so it has to be made again.
void ProblemPage::refresh_icons() {
    icon_->setPixmap(Theme::pixmap(Theme::Icon::Warning, PageBuilder::icon_size));
}

void ProblemPage::set_details_open(bool open) {
    details_->setVisible(open);
    toggle_->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
}

}  // namespace sov::launcher
