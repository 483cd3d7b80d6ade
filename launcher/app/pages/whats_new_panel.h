#pragma once
// The what's-new panel: release notes drawn over the page area of the main window, newest first,
// with a link to the repository's release list.
#include <QFrame>
#include <QList>
#include <QString>
#include <QUrl>

#include "services/release_history.h"

class QLabel;
class QPushButton;
class QTextBrowser;

namespace sov::launcher {

class WhatsNewPanel : public QFrame {
    Q_OBJECT

public:
    static constexpr int panel_padding = 22;
    static constexpr int panel_spacing = 12;
    static constexpr int button_width = 120;

    explicit WhatsNewPanel(QWidget* parent = nullptr);

    /// Shows the panel with `summary` and a loading note, the close button focused.
    void open(const QString& summary);
    /// Shows `text` as plain text in the notes.
    void show_message(const QString& text);
    /// Shows the releases as one Markdown text, marking the one the user has and newer ones.
    void show_releases(const QList<ReleaseHistory::Release>& releases, const QString& current_version);
    /// Hides the panel and reports it closed.
    void close_panel();

    /// The address of the repository's release list, from the newest release's page; may be empty.
    static QUrl releases_page(const QUrl& release_page);
    /// Release notes with their headings put two levels below the version heading; fenced code stays.
    static QString demote_headings(const QString& notes);

signals:
    void link_opened(const QUrl& url);
    void closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* summary_;
    QTextBrowser* notes_;
    QPushButton* all_releases_;
    QPushButton* close_;
    QUrl releases_page_;
};

}  // namespace sov::launcher
