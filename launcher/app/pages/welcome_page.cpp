/*
 * Builds a form for picking a disc image, with a destination line and links to change that folder
 * or use an existing one. The page decides nothing itself: its buttons are wired straight to
 * signals, and the owner answers through the setters, so a click changes no text here. The
 * constructor creates the widgets the setters rely on, adding them from top to bottom in the order
 * they appear.
 */
#include "pages/welcome_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "pages/page_builder.h"
#include "pages/wrapping_text.h"
#include "window/ui_text.h"

namespace sov::launcher {

WelcomePage::WelcomePage(QWidget* parent) : QWidget(parent) {
    PageBuilder page(this);
    icon_ = page.icon(Theme::Icon::Disc);
    page.label(ui_text::window_title, Theme::title_label);
    page.label(ui_text::welcome_heading, Theme::heading_label);
    body_ = page.label(ui_text::welcome_body, Theme::muted_label);
    body_->setObjectName(QLatin1String(body_name));
    // Plain text keeps whatever set_body receives from being read as markup.
    body_->setTextFormat(Qt::PlainText);
    page.space(section_gap);

    QLabel* image_label = page.label(ui_text::image_label);
    image_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    image_path_ = new QLineEdit(this);
    // Read-only, so the path changes only through set_image_path and never by typing.
    image_path_->setReadOnly(true);
    image_path_->setPlaceholderText(ui_text::image_placeholder);
    image_path_->setAccessibleName(ui_text::image_label);
    row->addWidget(image_path_, 1);
    browse_ = new QPushButton(ui_text::browse, this);
    browse_->setObjectName(QLatin1String(browse_name));
    Theme::set_role(browse_, Theme::primary_button);
    browse_->setCursor(Qt::PointingHandCursor);
    row->addWidget(browse_);
    page.layout()->addLayout(row);
    // Ties the label to the field for keyboard shortcuts; it has to wait until the field exists.
    image_label->setBuddy(image_path_);

    page.label(ui_text::destination_label, Theme::muted_label);
    // A folder name is shown as it is, never read as markup, and wraps wherever it must.
    destination_ = page.text(QString(), true);
    destination_->setObjectName(QLatin1String(destination_name));
    QPushButton* change = page.button(ui_text::change_folder, Theme::link_button);
    change->setObjectName(QLatin1String(change_destination_name));
    page.space(section_gap);
    QPushButton* use_folder = page.button(ui_text::use_folder, Theme::link_button);
    use_folder->setObjectName(QLatin1String(use_folder_name));
    back_ = page.button(ui_text::back, Theme::secondary_button);
    back_->setObjectName(QLatin1String(back_name));
    // Hidden until the owner calls set_back_visible(true).
    back_->hide();
    page.finish();

    connect(browse_, &QPushButton::clicked, this, &WelcomePage::choose_image);
    connect(change, &QPushButton::clicked, this, &WelcomePage::change_destination);
    connect(use_folder, &QPushButton::clicked, this, &WelcomePage::choose_folder);
    connect(back_, &QPushButton::clicked, this, &WelcomePage::back);
}

void WelcomePage::set_image_path(const QString& text) {
    image_path_->setText(text);
    // The tooltip carries the full path when the field is too narrow for it.
    image_path_->setToolTip(text);
    // setText leaves the cursor at the end, which would scroll a long path to its tail.
    image_path_->setCursorPosition(0);
}

void WelcomePage::set_destination(const QString& text) {
    destination_->set_text(text);
}

void WelcomePage::set_body(const QString& text) {
    body_->setText(text);
}

void WelcomePage::set_back_visible(bool visible) {
    back_->setVisible(visible);
}

void WelcomePage::refresh_icons() {
    // A pixmap is a fixed image, so it has to be fetched again when the theme's look changes.
    icon_->setPixmap(Theme::pixmap(Theme::Icon::Disc, PageBuilder::icon_size));
}

void WelcomePage::focus_default() {
    browse_->setFocus(Qt::OtherFocusReason);
}

}  // namespace sov::launcher
