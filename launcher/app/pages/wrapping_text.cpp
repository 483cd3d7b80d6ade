#include "pages/wrapping_text.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextOption>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <memory>

#include "window/theme.h"

namespace sov::launcher {

namespace {

// The width a text asks for before it wraps, in average characters.
constexpr int natural_characters = 52;
constexpr int least_characters = 8;

}  // namespace

WrappingText::WrappingText(QWidget* parent) : QTextEdit(parent) {
    Theme::set_role(this, Theme::page_text);
    setReadOnly(true);
    setAcceptRichText(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Like a selectable label: a click gives it the focus for copying, the Tab key passes it by.
    setFocusPolicy(Qt::ClickFocus);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    document()->setDocumentMargin(0);
    viewport()->setAutoFillBackground(false);
    viewport()->setCursor(Qt::IBeamCursor);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    set_alignment(Qt::AlignHCenter);
}

void WrappingText::set_text(const QString& text) {
    setPlainText(text);
    updateGeometry();
}

void WrappingText::set_alignment(Qt::Alignment alignment) {
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document()->setDefaultTextOption(option);
    updateGeometry();
}

int WrappingText::frame_extent() const {
    return 2 * frameWidth();
}

int WrappingText::heightForWidth(int width) const {
    const QMargins margins = contentsMargins();
    const int text_width = std::max(1, width - margins.left() - margins.right() - frame_extent());
    // Measured on a copy, so the shown document keeps the width it is laid out for.
    const std::unique_ptr<QTextDocument> copy(document()->clone());
    copy->setDefaultFont(document()->defaultFont());
    copy->setTextWidth(text_width);
    const int height = static_cast<int>(std::ceil(copy->size().height()));
    return height + margins.top() + margins.bottom() + frame_extent();
}

QSize WrappingText::sizeHint() const {
    const int width = fontMetrics().averageCharWidth() * natural_characters;
    return {width, heightForWidth(width)};
}

QSize WrappingText::minimumSizeHint() const {
    const int width = fontMetrics().averageCharWidth() * least_characters;
    return {width, fontMetrics().height()};
}

void WrappingText::wheelEvent(QWheelEvent* event) {
    // The text never scrolls itself: the page around it does.
    event->ignore();
}

void WrappingText::resizeEvent(QResizeEvent* event) {
    QTextEdit::resizeEvent(event);
    // Whatever the layout gave, the first line stays at the top.
    verticalScrollBar()->setValue(0);
}

}  // namespace sov::launcher
