#pragma once
// The first page without an installation: choose a disc image (or an extracted folder) and see
// where its files go.
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace sov::launcher {

class WrappingText;

class WelcomePage : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* body_name = "welcomeBody";
    static constexpr const char* browse_name = "browseImageButton";
    static constexpr const char* destination_name = "destinationFolder";
    static constexpr const char* change_destination_name = "changeDestinationButton";
    static constexpr const char* use_folder_name = "useFolderButton";
    static constexpr const char* back_name = "welcomeBackButton";
    static constexpr int section_gap = 8;

    explicit WelcomePage(QWidget* parent = nullptr);

    /// Shows the chosen image from the start of its path.
    void set_image_path(const QString& text);
    void set_destination(const QString& text);
    void set_body(const QString& text);
    void set_back_visible(bool visible);
    void refresh_icons();
    void focus_default();

signals:
    void choose_image();
    void choose_folder();
    void change_destination();
    void back();

private:
    QLabel* icon_ = nullptr;
    QLabel* body_ = nullptr;
    QLineEdit* image_path_ = nullptr;
    QPushButton* browse_ = nullptr;
    WrappingText* destination_ = nullptr;
    QPushButton* back_ = nullptr;
};

}  // namespace sov::launcher
