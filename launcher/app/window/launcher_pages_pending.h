/*
 * Shows the launcher's notice, welcome, progress, ready and problem screens as passive views. The
 * owner pushes texts and states in through setters, and clicks leave as signals, apart from the
 * details toggle that the problem page handles itself. Each page fills the column built by the
 * shared base constructor, so that constructor has to run first. Widgets are owned by their Qt
 * parents, and the raw pointers are only for later changes.
 */
#pragma once
// Plain stand-ins for the window's pages, the backdrop and the theme until their own look is
// built: the same signals, setters and object names, with simple layouts.
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>
#include <cstdint>

class QLineEdit;
class QVBoxLayout;

namespace sov::launcher {

/// A centred column of widgets, the shared shape of every page.
class PendingPage : public QWidget {
    Q_OBJECT

public:
    explicit PendingPage(QWidget* parent = nullptr);
    void refresh_icons() {}

protected:
    // Appends to the column and returns the label, so a page can adjust it or keep it for its
    // setters.
    QLabel* label(const QString& text, const char* object_name = nullptr);
    QPushButton* button(const QString& text, const char* object_name);
    // Belongs to the card widget and is set in the base constructor, so derived constructors can
    // add their own widgets to it.
    QVBoxLayout* column_;
};

class NoticePage final : public PendingPage {
    Q_OBJECT

public:
    explicit NoticePage(QWidget* parent = nullptr);
    void focus_default();

signals:
    void accepted();
    void quit_requested();

private:
    QPushButton* accept_;
};

class WelcomePage final : public PendingPage {
    Q_OBJECT

public:
    explicit WelcomePage(QWidget* parent = nullptr);
    void set_image_path(const QString& text);
    void set_destination(const QString& text);
    void set_body(const QString& text);
    void set_back_visible(bool visible);
    void focus_default();

signals:
    void choose_image();
    void choose_folder();
    void change_destination();
    void back();

private:
    QLabel* body_;
    QLineEdit* image_path_;
    QPushButton* browse_;
    QLabel* destination_;
    QPushButton* back_;
};

class ProgressPage final : public PendingPage {
    Q_OBJECT

public:
    explicit ProgressPage(QWidget* parent = nullptr);
    void begin(const QString& stage, const QString& subject);
    // Empties the bar only when the heading really changes, so it may be called with every report.
    void set_stage(const QString& stage);
    void set_edition(const QString& edition);
    void set_progress(std::uint64_t done, std::uint64_t total);
    // The heading on screen is the only copy of the current stage, and set_stage() compares
    // against it.
    QString stage() const { return stage_->text(); }

signals:
    void cancel_requested();

private:
    QLabel* stage_;
    QLabel* subject_;
    QLabel* edition_;
    QProgressBar* bar_;
    QPushButton* cancel_;
};

class ReadyPage final : public PendingPage {
    Q_OBJECT

public:
    explicit ReadyPage(QWidget* parent = nullptr);
    void set_edition(const QString& text);
    void set_heading_visible(bool visible) { heading_->setVisible(visible); }
    void set_playing(bool playing);
    // Derived from the play button, which set_playing() disables while a game runs.
    bool playing() const { return !play_->isEnabled(); }
    void focus_default();
    QWidget* controls() { return this; }
    // Comes from the layout, so it follows the current texts and fonts.
    int minimum_width() const { return minimumSizeHint().width(); }

signals:
    void play();
    void settings();
    void mods();
    void game_files();
    void browse_saves();
    void open_saves();
    void import_card();
    void buttons_measured();

private:
    QLabel* heading_;
    QLabel* edition_;
    QPushButton* play_;
};

class ProblemPage final : public PendingPage {
    Q_OBJECT

public:
    explicit ProblemPage(QWidget* parent = nullptr);
    // Can be called again for each new problem. Empty `details` hides the toggle and an empty
    // `secondary_label` hides the second button; the primary button is always shown and takes the
    // focus.
    void show_problem(const QString& title, const QString& body, const QString& details, const QString& primary_label,
                      const QString& secondary_label);

signals:
    void primary();
    void secondary();

private:
    QLabel* title_;
    QLabel* body_;
    QToolButton* toggle_;
    QPlainTextEdit* details_;
    QPushButton* primary_;
    QPushButton* secondary_;
};

/// The window's background.
class Backdrop final : public QWidget {
    Q_OBJECT

public:
    explicit Backdrop(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace sov::launcher
