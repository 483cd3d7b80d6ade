#pragma once
// A read-only text that wraps like a label at spaces and, inside a word too long for one line (a
// path without spaces), anywhere, so no character is lost at the edge. What a user selects and
// copies is the text exactly as given; it never scrolls on its own and is shown as plain text.
#include <QTextEdit>

namespace sov::launcher {

class WrappingText : public QTextEdit {
    Q_OBJECT
public:
    explicit WrappingText(QWidget* parent = nullptr);

    void set_text(const QString& text);
    QString text() const { return toPlainText(); }
    void set_alignment(Qt::Alignment alignment);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int frame_extent() const;
};

}  // namespace sov::launcher
