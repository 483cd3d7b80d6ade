#pragma once
// The shared look of the window's simple pages: one card of fixed width, centred in the page,
// holding a column of icon, texts and buttons; the page scrolls when the card is taller than it.
// Used while a page is constructed.
#include <QString>

#include "window/theme.h"

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace sov::launcher {

class WrappingText;

class PageBuilder {
public:
    static constexpr int content_width = 420;
    static constexpr int icon_size = 72;
    static constexpr const char* heading_name = "pageHeading";
    static constexpr int page_margin = 24;
    static constexpr int card_padding = 30;
    static constexpr int column_spacing = 10;

    /// Lays the page out around an empty card inside a scroll area that shows its bar only when needed.
    explicit PageBuilder(QWidget* page);

    /// The page icon, centred.
    QLabel* icon(Theme::Icon icon);
    /// A centred, word-wrapped, selectable text; a heading also gets the heading object name.
    QLabel* label(const QString& text, const char* role = "");
    /// A centred, selectable plain text that wraps anywhere a line is too short for a word (paths);
    /// muted, it has the muted label's colour.
    WrappingText* text(const QString& text, bool muted = false);
    /// A button with a pointing-hand cursor that takes Enter while it has the focus.
    QPushButton* button(const QString& text, const char* role);
    void space(int pixels);
    void add(QWidget* widget);
    void finish();
    QVBoxLayout* layout() const { return column_; }

private:
    QWidget* page_;
    QVBoxLayout* column_;
};

}  // namespace sov::launcher
