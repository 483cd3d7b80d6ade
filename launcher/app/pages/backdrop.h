#pragma once
// The window's painted background: the backdrop picture covering the whole area, shaded at the
// top and bottom so the bars and texts over it stay readable, and dimmed in the dark mode.
#include <QPixmap>
#include <QWidget>

namespace sov::launcher {

class Backdrop : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* fallback_top = "#3d7ec4";
    static constexpr const char* fallback_bottom = "#16304d";
    static constexpr int shade_red = 8;
    static constexpr int shade_green = 16;
    static constexpr int shade_blue = 30;
    static constexpr int top_shade = 150;
    static constexpr int bottom_shade = 175;
    static constexpr int dark_dim = 70;

    explicit Backdrop(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPixmap image_;
    QPixmap scaled_;  // for the current size and pixel ratio; null when it must be made again
};

}  // namespace sov::launcher
