#pragma once
// The page of a failed step: what went wrong, why, details to pass on, and one or two ways on.
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace sov::launcher {

class WrappingText;

class ProblemPage : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* body_name = "problemBody";
    static constexpr const char* details_name = "problemDetails";
    static constexpr const char* primary_name = "problemPrimaryButton";
    static constexpr const char* secondary_name = "problemSecondaryButton";
    static constexpr int details_height = 130;

    explicit ProblemPage(QWidget* parent = nullptr);

    /// Fills the page with the details collapsed; empty details hide the toggle, an empty secondary
    /// label hides the second button. Focuses the primary button.
    void show_problem(const QString& title, const QString& body, const QString& details,
                      const QString& primary_label, const QString& secondary_label);
    void refresh_icons();

signals:
    void primary();
    void secondary();

private:
    void set_details_open(bool open);

    QLabel* icon_ = nullptr;
    QLabel* title_ = nullptr;
    WrappingText* body_ = nullptr;
    QToolButton* toggle_ = nullptr;
    QPlainTextEdit* details_ = nullptr;
    QPushButton* primary_ = nullptr;
    QPushButton* secondary_ = nullptr;
};

}  // namespace sov::launcher
