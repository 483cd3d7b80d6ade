#pragma once
// Dialogs that grow with their texts but must still fit the screen they open on: a scrolling body
// whose buttons stay outside it, and the height that is left below a title bar.
#include <QScrollArea>

class QDialog;

namespace sov::launcher {

/// What a window manager's title bar and frame take above a dialog while the platform can't tell
/// yet; QDialog guesses the same when it places a dialog.
inline constexpr int title_bar_allowance = 40;

/// A frameless, transparent scroll area for a dialog's body: as wide as the body needs with room
/// for its scroll bar, and as high as the whole body when there is room for it.
class DialogBody final : public QScrollArea {
public:
    /// Takes `body` (with its layout) as the scrolled widget.
    DialogBody(QWidget* body, QWidget* parent);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    /// The height the body needs so that nothing of it scrolls.
    int needed_height() const;

private:
    int bar_width() const;
};

/// Resizes a shown dialog to `needed` pixels high, but never taller than its screen's available
/// height leaves below a title bar, and moves it up where its frame would run off that area.
void fit_dialog_height(QDialog& dialog, int needed);

}  // namespace sov::launcher
