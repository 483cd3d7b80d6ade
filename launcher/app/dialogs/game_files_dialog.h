#pragma once
// The game files dialog: the editions the launcher can run, which one to play, setting one up,
// the games folder, verifying, and linking the remastered edition. It only shows state and emits
// what the user asked for; the window answers.
#include <QDialog>
#include <QString>
#include <vector>

class QButtonGroup;
class QCheckBox;

namespace sov::launcher {

class DialogBody;
class WrappingText;

/// One edition row.
struct GameFilesEdition {
    QString id;     ///< the release id
    QString name;   ///< the release's display name
    QString files;  ///< the installation's data folder; empty when not set up
};

class GameFilesDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int dialog_width = 540;
    static constexpr int option_padding = 12;
    static constexpr int option_indent = 32;
    static constexpr int section_spacing = 14;
    static constexpr const char* verify_name = "verifySelectedButton";
    static constexpr const char* use_remaster_name = "useRemasterCheck";
    static constexpr const char* remaster_where_name = "remasterWhere";
    static QString radio_name(const QString& id) { return QStringLiteral("editionRadio_") + id; }
    static QString status_name(const QString& id) { return QStringLiteral("editionStatus_") + id; }
    static QString set_up_name(const QString& id) { return QStringLiteral("setUpButton_") + id; }

    GameFilesDialog(const std::vector<GameFilesEdition>& editions, const QString& active, const QString& games_root,
                    bool playing, QWidget* parent = nullptr);

    /// Sets the check box without emitting its change, and the remastered edition's line.
    void set_remaster(bool use, const QString& where);
    void set_games_root(const QString& path);

signals:
    void version_chosen(const QString& release_id);
    void set_up(const QString& release_id);
    void show_game_files(const QString& release_id);
    void verify_game_files();
    void change_games_root();
    void use_remaster_changed(bool enabled);
    void choose_remaster();
    void find_remaster();

protected:
    void showEvent(QShowEvent* event) override;

private:
    DialogBody* body_ = nullptr;
    WrappingText* games_root_ = nullptr;
    QCheckBox* use_remaster_ = nullptr;
    WrappingText* remaster_where_ = nullptr;
    QButtonGroup* radios_ = nullptr;
    QString active_;
};

}  // namespace sov::launcher
