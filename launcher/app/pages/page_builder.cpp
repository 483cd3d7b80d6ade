/*
 * Builds a page as a chain of nested widgets: a scroll area filling the page, a resizable area
 * inside it, and a centred card whose column takes the content. The constructor sets up that
 * chain; later calls append to the column from top to bottom, so the order of calls is the order
 * on screen. The builder owns none of the widgets: Qt's parent chain does, so they outlive it.
 */
#include "pages/page_builder.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cstring>

#include "pages/wrapping_text.h"

namespace sov::launcher {

PageBuilder::PageBuilder(QWidget* page) : page_(page) {
    auto* frame = new QVBoxLayout(page);
    frame->setContentsMargins(0, 0, 0, 0);
    // Where the window is too low for the card (a long translation, the banner shown), the page
    // scrolls instead of squeezing the card's texts.
    auto* scroll = new QScrollArea(page);
    Theme::set_role(scroll, Theme::page_scroll);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the area grow to the viewport; without it the stretches beside the card would have no
    // spare width to share.
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    auto* area = new QWidget(scroll);
    area->setAutoFillBackground(false);
    scroll->setWidget(area);
    frame->addWidget(scroll);

    auto* outer = new QHBoxLayout(area);
    outer->setContentsMargins(page_margin, page_margin, page_margin, page_margin);
    outer->addStretch();
    auto* card = new QFrame(area);
    Theme::set_role(card, Theme::card);
    // The padding of 30 on both sides leaves the column at most 360 of these 420 pixels.
    card->setFixedWidth(content_width);
    outer->addWidget(card, 0, Qt::AlignVCenter);
    outer->addStretch();
    column_ = new QVBoxLayout(card);
    column_->setContentsMargins(card_padding, card_padding, card_padding, card_padding);
    column_->setSpacing(column_spacing);
}

QLabel* PageBuilder::icon(Theme::Icon icon) {
    auto* label = new QLabel(page_);
    label->setPixmap(Theme::pixmap(icon, icon_size));
    label->setAlignment(Qt::AlignCenter);
    label->setAccessibleName(QString());
    add(label);
    return label;
}

QLabel* PageBuilder::label(const QString& text, const char* role) {
    auto* label = new QLabel(text, page_);
    if (role != nullptr && *role != '\0') {
        Theme::set_role(label, role);
        // Compared by content, since equal literals may have different addresses.
        if (std::strcmp(role, Theme::heading_label) == 0) label->setObjectName(QLatin1String(heading_name));
    }
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    add(label);
    return label;
}

WrappingText* PageBuilder::text(const QString& text, bool muted) {
    auto* shown = new WrappingText(page_);
    if (muted) Theme::set_role(shown, Theme::muted_page_text);
    shown->set_text(text);
    add(shown);
    return shown;
}

QPushButton* PageBuilder::button(const QString& text, const char* role) {
    auto* button = new QPushButton(text, page_);
    Theme::set_role(button, role);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(true);
    add(button);
    return button;
}

// Comes on top of the column's own spacing of 10, so space(8) leaves 18 pixels between two
// widgets.
void PageBuilder::space(int pixels) {
    column_->addSpacing(pixels);
}

// The column is the card's layout, so Qt makes the card the widget's parent in place of the page.
void PageBuilder::add(QWidget* widget) {
    column_->addWidget(widget);
}

void PageBuilder::finish() {}

}  // namespace sov::launcher
