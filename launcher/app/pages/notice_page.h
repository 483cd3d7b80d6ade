#pragma once
// The ownership notice shown before first use: accept to go on, or quit.
#include <QWidget>

class QLabel;
class QPushButton;

namespace sov::launcher {

class NoticePage : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* accept_name = "noticeAcceptButton";
    static constexpr const char* quit_name = "noticeQuitButton";
    static constexpr const char* body_name = "noticeBody";
    static constexpr int heading_gap = 4;

    explicit NoticePage(QWidget* parent = nullptr);

    /// Paints the page icon again in the current mode's colours.
    void refresh_icons();
    void focus_default();

signals:
    void accepted();
    void quit_requested();

private:
    QLabel* icon_ = nullptr;
    QPushButton* accept_ = nullptr;
};

}  // namespace sov::launcher
