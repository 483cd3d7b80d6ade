#pragma once
// The page shown while a long job runs: what is being done, to what, how far, and Cancel.
#include <QWidget>
#include <cstdint>

class QLabel;
class QProgressBar;
class QPushButton;

namespace sov::launcher {

class WrappingText;

class ProgressPage : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* cancel_name = "progressCancelButton";
    static constexpr int bar_maximum = 1000;

    explicit ProgressPage(QWidget* parent = nullptr);

    /// Starts a job's display: stage and subject, an empty bar, Cancel enabled and focused.
    void begin(const QString& stage, const QString& subject);
    /// A new stage empties the bar; the same stage again changes nothing.
    void set_stage(const QString& stage);
    /// The edition line, shown only when not empty.
    void set_edition(const QString& edition);
    /// The bar in thousandths and the amount "done of total" in data sizes; nothing when total is 0.
    void set_progress(std::uint64_t done, std::uint64_t total);
    QString stage() const;
    void refresh_icons();

signals:
    void cancel_requested();

private:
    QLabel* icon_ = nullptr;
    QLabel* stage_ = nullptr;
    WrappingText* subject_ = nullptr;
    QLabel* edition_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QLabel* amount_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace sov::launcher
