#pragma once
// The page of a set-up edition: the installed edition over the backdrop and, below, the control
// panel with Play, six equal-width buttons, the save folder in use and a status line. Every
// button only emits its signal; the window's flows fill the texts.
#include <QWidget>
#include <array>

class QFrame;
class QLabel;
class QPushButton;

namespace sov::launcher {

class WrappingText;

class ReadyPage : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* edition_name = "installedEdition";
    static constexpr const char* remaster_status_name = "remasterStatus";
    static constexpr const char* play_name = "playButton";
    static constexpr const char* settings_name = "settingsButton";
    static constexpr const char* mods_name = "modsButton";
    static constexpr const char* game_files_name = "gameFilesButton";
    static constexpr const char* browse_saves_name = "browseSavesButton";
    static constexpr const char* open_saves_name = "openSavesButton";
    static constexpr const char* import_card_name = "importCardButton";
    static constexpr const char* save_folder_name = "saveFolderPath";
    static constexpr const char* status_name = "readyStatus";
    static constexpr int side_margin = 40;
    static constexpr int top_margin = 26;
    static constexpr int bottom_margin = 22;
    static constexpr int panel_width = 960;
    static constexpr int panel_padding = 16;
    static constexpr int panel_spacing = 12;
    static constexpr int play_height = 64;
    static constexpr int save_path_minimum_width = 80;

    explicit ReadyPage(QWidget* parent = nullptr);

    /// "<edition> installed".
    void set_edition(const QString& edition);
    /// The remastered-edition line, shown when not empty and the edition line is shown.
    void set_remaster_status(const QString& text);
    void set_save_folder(const QString& path);
    /// The status line, shown only when not empty.
    void set_status(const QString& text);
    /// While the game runs, Play, Browse and Import memory card are disabled.
    void set_playing(bool playing);
    QString status() const;
    /// The control panel.
    QWidget* controls() const;
    void set_heading_visible(bool visible);
    void refresh_icons();
    void focus_default();
    /// The narrowest window width that shows the whole panel.
    int minimum_width() const;

signals:
    void play();
    void settings();
    void mods();
    void game_files();
    void browse_saves();
    void open_saves();
    void import_card();
    /// The six buttons were given their common width.
    void buttons_measured();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void equalize_buttons();

    QLabel* heading_ = nullptr;
    QLabel* edition_ = nullptr;
    QLabel* remaster_ = nullptr;
    QFrame* controls_ = nullptr;
    WrappingText* save_folder_ = nullptr;
    WrappingText* status_ = nullptr;
    QPushButton* play_ = nullptr;
    QPushButton* browse_saves_ = nullptr;
    QPushButton* import_card_ = nullptr;
    std::array<QPushButton*, 6> row_buttons_{};
    bool equalize_queued_ = false;
};

}  // namespace sov::launcher
