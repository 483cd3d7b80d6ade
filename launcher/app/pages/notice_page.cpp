#include "pages/notice_page.h"

#include <QLabel>
#include <QPushButton>

#include "pages/page_builder.h"
#include "window/ui_text.h"

namespace sov::launcher {

NoticePage::NoticePage(QWidget* parent) : QWidget(parent) {
    PageBuilder page(this);
    icon_ = page.icon(Theme::Icon::Disc);
    page.label(ui_text::notice_title, Theme::heading_label);
    page.space(heading_gap);
    QLabel* body = page.label(ui_text::notice_body);
    body->setObjectName(QLatin1String(body_name));
    body->setTextFormat(Qt::RichText);
    body->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    page.space(12);
    accept_ = page.button(ui_text::notice_accept, Theme::primary_button);
    accept_->setObjectName(QLatin1String(accept_name));
    QPushButton* quit = page.button(ui_text::notice_quit, Theme::secondary_button);
    quit->setObjectName(QLatin1String(quit_name));
    page.finish();
    connect(accept_, &QPushButton::clicked, this, &NoticePage::accepted);
    connect(quit, &QPushButton::clicked, this, &NoticePage::quit_requested);
}

void NoticePage::refresh_icons() {
    icon_->setPixmap(Theme::pixmap(Theme::Icon::Disc, PageBuilder::icon_size));
}

void NoticePage::focus_default() {
    accept_->setFocus(Qt::OtherFocusReason);
}

}  // namespace sov::launcher
