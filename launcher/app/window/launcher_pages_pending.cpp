// Plain page stand-ins.
#include "window/launcher_pages_pending.h"

#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "window/ui_text.h"

namespace sov::launcher {

// Two equal stretches centre a card of fixed width. Its margins leave 420 - 30 - 30 = 360 pixels
// for the widgets, which label() and button() append to column_ in call order, so the order of
// calls in a page's constructor is its order on screen.
PendingPage::PendingPage(QWidget* parent) : QWidget(parent) {
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(24, 24, 24, 24);
    auto* card = new QWidget(this);
    card->setFixedWidth(420);
    card->setProperty("role", "card");
    column_ = new QVBoxLayout(card);
    column_->setContentsMargins(30, 30, 30, 30);
    column_->setSpacing(10);
    outer->addStretch();
    outer->addWidget(card, 0, Qt::AlignVCenter);
    outer->addStretch();
}

QLabel* PendingPage::label(const QString& text, const char* object_name) {
    // The page is only the first parent: adding the label to the column moves it to the card,
    // which then owns it.
    auto* label = new QLabel(text, this);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    // Labels without an object name are ones that nothing needs to find or style by name.
    if (object_name != nullptr) {
        label->setObjectName(QString::fromUtf8(object_name));
    }
    column_->addWidget(label);
    return label;
}

QPushButton* PendingPage::button(const QString& text, const char* object_name) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(QString::fromUtf8(object_name));
    // Lets Enter press the focused button, not just Space, even though the page is not a dialog.
    // The focus_default() methods depend on this to make Enter take the main action.
    button->setAutoDefault(true);
    column_->addWidget(button);
    return button;
}

NoticePage::NoticePage(QWidget* parent) : PendingPage(parent) {
    label(ui_text::notice_title, "pageHeading");
    QLabel* body = label(ui_text::notice_body, "noticeBody");
    // The text is always read as markup instead of being guessed from its content. The alignment
    // below replaces the centring that label() gave it.
    body->setTextFormat(Qt::RichText);
    body->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    accept_ = button(ui_text::notice_accept, "noticeAcceptButton");
    QPushButton* quit = button(ui_text::notice_quit, "noticeQuitButton");
    connect(accept_, &QPushButton::clicked, this, &NoticePage::accepted);
    connect(quit, &QPushButton::clicked, this, &NoticePage::quit_requested);
}

void NoticePage::focus_default() {
    accept_->setFocus(Qt::OtherFocusReason);
}

// The page opens no dialogs and checks no paths. Each button only emits a signal, and the owner
// shows the result through the setters.
WelcomePage::WelcomePage(QWidget* parent) : PendingPage(parent) {
    label(ui_text::window_title);
    label(ui_text::welcome_heading, "pageHeading");
    body_ = label(ui_text::welcome_body, "welcomeBody");
    image_path_ = new QLineEdit(this);
    // The path can be selected and copied but not typed; it changes only through set_image_path().
    image_path_->setReadOnly(true);
    image_path_->setPlaceholderText(ui_text::image_placeholder);
    column_->addWidget(image_path_);
    browse_ = button(ui_text::browse, "browseImageButton");
    label(ui_text::destination_label);
    destination_ = label(QString(), "destinationFolder");
    QPushButton* change = button(ui_text::change_folder, "changeDestinationButton");
    QPushButton* folder = button(ui_text::use_folder, "useFolderButton");
    back_ = button(ui_text::back, "welcomeBackButton");
    // Hidden from the start; the owner shows it with set_back_visible() when there is a page to
    // return to.
    back_->hide();
    connect(browse_, &QPushButton::clicked, this, &WelcomePage::choose_image);
    connect(change, &QPushButton::clicked, this, &WelcomePage::change_destination);
    connect(folder, &QPushButton::clicked, this, &WelcomePage::choose_folder);
    connect(back_, &QPushButton::clicked, this, &WelcomePage::back);
}

void WelcomePage::set_image_path(const QString& text) {
    image_path_->setText(text);
    image_path_->setToolTip(text);
    // Setting the text leaves the cursor at its end, which would scroll a long path to its tail.
    // This shows the beginning, and the tooltip holds the whole path.
    image_path_->setCursorPosition(0);
}

void WelcomePage::set_destination(const QString& text) {
    destination_->setText(text);
}

void WelcomePage::set_body(const QString& text) {
    body_->setText(text);
}

void WelcomePage::set_back_visible(bool visible) {
    back_->setVisible(visible);
}

void WelcomePage::focus_default() {
    browse_->setFocus(Qt::OtherFocusReason);
}

ProgressPage::ProgressPage(QWidget* parent) : PendingPage(parent) {
    label(ui_text::window_title);
    stage_ = label(QString(), "pageHeading");
    subject_ = label(QString());
    edition_ = label(QString());
    bar_ = new QProgressBar(this);
    // The bar counts in thousandths, so byte totals beyond the range of int never reach it.
    bar_->setRange(0, 1000);
    bar_->setTextVisible(false);
    column_->addWidget(bar_);
    cancel_ = button(ui_text::cancel, "progressCancelButton");
    connect(cancel_, &QPushButton::clicked, this, &ProgressPage::cancel_requested);
}

// Resets everything a previous job may have left behind. The bar is set to 0 directly because
// set_stage() would leave it alone when the new job starts with the same heading.
void ProgressPage::begin(const QString& stage, const QString& subject) {
    stage_->setText(stage);
    subject_->setText(subject);
    set_edition(QString());
    bar_->setValue(0);
    cancel_->setEnabled(true);
    // Focus goes to the button only after it is enabled, as a disabled widget cannot take it.
    cancel_->setFocus(Qt::OtherFocusReason);
}

void ProgressPage::set_stage(const QString& stage) {
    // Progress may be reported many times within one stage; without this test each repeat would
    // throw the bar back to 0.
    if (stage != stage_->text()) {
        stage_->setText(stage);
        bar_->setValue(0);
    }
}

void ProgressPage::set_edition(const QString& edition) {
    edition_->setText(edition);
    // An empty label is hidden so that it takes no row in the column.
    edition_->setVisible(!edition.isEmpty());
}

void ProgressPage::set_progress(std::uint64_t done, std::uint64_t total) {
    // An unknown total of 0 gives an empty bar instead of a division by zero, and a count past the
    // total stops at 1000. For example 300 of 1200 gives 300000 / 1200 = 250, a quarter of the
    // bar. Multiplying first keeps the fraction that integer division would lose.
    const std::uint64_t value = total == 0 ? 0 : std::min<std::uint64_t>(done * 1000 / total, 1000);
    bar_->setValue(static_cast<int>(value));
}

// Only the widgets changed later are kept as members; the other buttons just forward their click
// and belong to the card.
ReadyPage::ReadyPage(QWidget* parent) : PendingPage(parent) {
    heading_ = label(ui_text::ready_heading, "pageHeading");
    edition_ = label(QString());
    play_ = button(ui_text::play, "playButton");
    QPushButton* settings_button = button(ui_text::settings, "settingsButton");
    QPushButton* mods_button = button(ui_text::mods, "modsButton");
    QPushButton* files_button = button(ui_text::game_files, "gameFilesButton");
    QPushButton* saves_button = button(ui_text::open_folder, "openSavesButton");
    QPushButton* card_button = button(ui_text::import_card, "importCardButton");
    connect(play_, &QPushButton::clicked, this, &ReadyPage::play);
    connect(settings_button, &QPushButton::clicked, this, &ReadyPage::settings);
    connect(mods_button, &QPushButton::clicked, this, &ReadyPage::mods);
    connect(files_button, &QPushButton::clicked, this, &ReadyPage::game_files);
    connect(saves_button, &QPushButton::clicked, this, &ReadyPage::open_saves);
    connect(card_button, &QPushButton::clicked, this, &ReadyPage::import_card);
}

void ReadyPage::set_edition(const QString& text) {
    edition_->setText(text);
}

void ReadyPage::set_playing(bool playing) {
    // The enabled state is also the record of whether a game runs: playing() reads it back, so
    // nothing else should disable this button.
    play_->setEnabled(!playing);
    play_->setText(playing ? QString(ui_text::playing) : QString(ui_text::play));
}

void ReadyPage::focus_default() {
    play_->setFocus(Qt::OtherFocusReason);
}

// The texts start empty and both buttons blank, so show_problem() must run before the page is
// shown.
ProblemPage::ProblemPage(QWidget* parent) : PendingPage(parent) {
    title_ = label(QString(), "pageHeading");
    body_ = label(QString(), "problemBody");
    toggle_ = new QToolButton(this);
    toggle_->setText(ui_text::details);
    toggle_->setCheckable(true);
    toggle_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toggle_->setArrowType(Qt::RightArrow);
    column_->addWidget(toggle_);
    details_ = new QPlainTextEdit(this);
    details_->setReadOnly(true);
    details_->setFixedHeight(130);
    details_->setObjectName(QStringLiteral("problemDetails"));
    details_->hide();
    column_->addWidget(details_);
    primary_ = button(QString(), "problemPrimaryButton");
    secondary_ = button(QString(), "problemSecondaryButton");
    // The one click handled inside the page: it opens or folds the details and turns the arrow to
    // match.
    connect(toggle_, &QToolButton::toggled, this, [this](bool on) {
        details_->setVisible(on);
        toggle_->setArrowType(on ? Qt::DownArrow : Qt::RightArrow);
    });
    connect(primary_, &QPushButton::clicked, this, &ProblemPage::primary);
    connect(secondary_, &QPushButton::clicked, this, &ProblemPage::secondary);
}

void ProblemPage::show_problem(const QString& title, const QString& body, const QString& details,
                               const QString& primary_label, const QString& secondary_label) {
    title_->setText(title);
    body_->setText(body);
    details_->setPlainText(details);
    // Folds details left open by an earlier problem through the toggled handler. When the toggle
    // is already off no signal comes, and the details are hidden anyway.
    toggle_->setChecked(false);
    toggle_->setVisible(!details.isEmpty());
    primary_->setText(primary_label);
    secondary_->setText(secondary_label);
    // An empty second label means the problem offers a single way on, so only the primary button
    // stays.
    secondary_->setVisible(!secondary_label.isEmpty());
    primary_->setFocus(Qt::OtherFocusReason);
}

Backdrop::Backdrop(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("backdrop"));
    // Tells Qt not to clear the widget before painting, so paintEvent must cover every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Backdrop::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Built anew on each paint from the current height, so the blend still runs from top to bottom
    // after a resize.
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(0x3d, 0x7e, 0xc4));
    gradient.setColorAt(1, QColor(0x16, 0x30, 0x4d));
    painter.fillRect(rect(), gradient);
}

}  // namespace sov::launcher
