/*
 * Lays out the home page and turns clicks into signals, with no decisions of its own. The
 * constructor builds everything once, and the setters then change only texts, visibility and
 * enabled states. The less obvious part is the common button width: it is measured when the page
 * is shown and again after a style or font change, and buttons_measured is emitted once the new
 * widths are set. A listener can then ask minimum_width() for the matching window limit.
 */
#include "pages/ready_page.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "pages/page_builder.h"
#include "pages/wrapping_text.h"
#include "window/theme.h"
#include "window/ui_text.h"

namespace sov::launcher {

namespace {

// Texts over the backdrop: catalogue wording and the flows' names, shown as they are.
QLabel* hero_label(const QString& text, const char* role, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Theme::set_role(label, role);
    Theme::add_text_shadow(label);
    return label;
}

// The expanding width lets the button fill its third of the row; the fixed height keeps it from
// growing with the window.
QPushButton* glass_button(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    Theme::set_role(button, Theme::glass_button);
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

}  // namespace

ReadyPage::ReadyPage(QWidget* parent) : QWidget(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(side_margin, top_margin, side_margin, bottom_margin);
    outer->setSpacing(2);
    heading_ = hero_label(ui_text::ready_heading, Theme::hero_subtitle, this);
    heading_->setObjectName(QLatin1String(PageBuilder::heading_name));
    outer->addWidget(heading_);
    edition_ = hero_label(QString(), Theme::hero_detail, this);
    edition_->setObjectName(QLatin1String(edition_name));
    outer->addWidget(edition_);
    remaster_ = hero_label(QString(), Theme::hero_detail, this);
    remaster_->setObjectName(QLatin1String(remaster_status_name));
    remaster_->hide();
    outer->addWidget(remaster_);
    // Takes the spare height, which holds the texts at the top and the panel at the bottom.
    outer->addStretch(1);

    controls_ = new QFrame(this);
    Theme::set_role(controls_, Theme::glass_panel);
    controls_->setMaximumWidth(panel_width);
    auto* panel = new QVBoxLayout(controls_);
    panel->setContentsMargins(panel_padding, panel_padding, panel_padding, panel_padding);
    panel->setSpacing(panel_spacing);

    play_ = new QPushButton(ui_text::play, controls_);
    play_->setObjectName(QLatin1String(play_name));
    Theme::set_role(play_, Theme::play_button);
    play_->setMinimumHeight(play_height);
    play_->setCursor(Qt::PointingHandCursor);
    play_->setAutoDefault(true);
    panel->addWidget(play_);

    // The order is relied on by index: the two rows, the two pointers below and the signal
    // connections at the end all count on it. Moving or inserting a button means changing each of
    // them.
    row_buttons_ = {
        glass_button(ui_text::settings, settings_name, controls_),
        glass_button(ui_text::mods, mods_name, controls_),
        glass_button(ui_text::game_files, game_files_name, controls_),
        glass_button(ui_text::browse, browse_saves_name, controls_),
        glass_button(ui_text::open_folder, open_saves_name, controls_),
        glass_button(ui_text::import_card, import_card_name, controls_),
    };
    browse_saves_ = row_buttons_[3];
    import_card_ = row_buttons_[5];
    // The visible text alone does not say what is browsed, so a screen reader gets the save folder
    // label in front of it.
    browse_saves_->setAccessibleName(QString(ui_text::save_folder_label) + QLatin1Char(' ') +
                                     QString(ui_text::browse));
    // Starting at 0 and 3 puts buttons 0 to 2 in the first row and 3 to 5 in the second.
    for (int first : {0, 3}) {
        auto* row = new QHBoxLayout();
        for (int i = first; i < first + 3; ++i) row->addWidget(row_buttons_[static_cast<std::size_t>(i)], 1);
        panel->addLayout(row);
    }

    auto* save_row = new QHBoxLayout();
    auto* save_label = new QLabel(QString(ui_text::save_folder_label) + QLatin1Char(':'), controls_);
    save_row->addWidget(save_label, 0, Qt::AlignTop);
    // The save folder and the status line after an import quote paths, which may have no place to
    // break: they wrap anywhere rather than lose characters at the panel's edges.
    save_folder_ = new WrappingText(controls_);
    save_folder_->setObjectName(QLatin1String(save_folder_name));
    save_folder_->set_alignment(Qt::AlignLeft);
    save_folder_->setMinimumWidth(save_path_minimum_width);
    // The ignored width keeps a long path from widening the panel and with it the window's
    // minimum; the 80 pixels set above remain as a floor. This policy replaces the widget's own,
    // so height-for-width has to be switched on again for the row to grow as the path wraps.
    QSizePolicy save_policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    save_policy.setHeightForWidth(true);
    save_folder_->setSizePolicy(save_policy);
    save_folder_->setToolTip(ui_text::save_folder_note);
    save_row->addWidget(save_folder_, 1);
    panel->addLayout(save_row);

    status_ = new WrappingText(controls_);
    status_->setObjectName(QLatin1String(status_name));
    status_->hide();
    panel->addWidget(status_);

    // The panel takes the whole width up to its maximum, and only then do the side stretches get
    // the rest. In a page 1200 wide, 1120 lies inside the margins, so 160 is shared by the two
    // sides.
    auto* centre = new QHBoxLayout();
    centre->addStretch(0);
    centre->addWidget(controls_, 1);
    centre->addStretch(0);
    outer->addLayout(centre);

    connect(play_, &QPushButton::clicked, this, &ReadyPage::play);
    connect(row_buttons_[0], &QPushButton::clicked, this, &ReadyPage::settings);
    connect(row_buttons_[1], &QPushButton::clicked, this, &ReadyPage::mods);
    connect(row_buttons_[2], &QPushButton::clicked, this, &ReadyPage::game_files);
    connect(row_buttons_[3], &QPushButton::clicked, this, &ReadyPage::browse_saves);
    connect(row_buttons_[4], &QPushButton::clicked, this, &ReadyPage::open_saves);
    connect(row_buttons_[5], &QPushButton::clicked, this, &ReadyPage::import_card);
}

void ReadyPage::set_edition(const QString& edition) {
    edition_->setText(QString(ui_text::installed_edition).arg(edition));
}

void ReadyPage::set_remaster_status(const QString& text) {
    remaster_->setText(text);
    // Asks whether the edition line would show if the page did. Plain visibility would be false
    // while the page itself is hidden, and a text set at that time would stay hidden afterwards.
    remaster_->setVisible(!text.isEmpty() && edition_->isVisibleTo(this));
}

void ReadyPage::set_save_folder(const QString& path) {
    save_folder_->set_text(path);
    save_folder_->setToolTip(path + QLatin1Char('\n') + QString(ui_text::save_folder_note));
}

void ReadyPage::set_status(const QString& text) {
    status_->set_text(text);
    status_->setVisible(!text.isEmpty());
}

// Settings, mods, game files and opening the save folder stay usable during a game; the buttons
// that start it again or change the save folder or its contents do not.
void ReadyPage::set_playing(bool playing) {
    play_->setEnabled(!playing);
    browse_saves_->setEnabled(!playing);
    import_card_->setEnabled(!playing);
    play_->setText(playing ? QString(ui_text::playing) : QString(ui_text::play));
}

QString ReadyPage::status() const {
    return status_->text();
}

QWidget* ReadyPage::controls() const {
    return controls_;
}

void ReadyPage::set_heading_visible(bool visible) {
    heading_->setVisible(visible);
    edition_->setVisible(visible);
    // The remaster line comes back only if it has a text. Together with the test in
    // set_remaster_status() this gives the same result whichever of the two is called first.
    remaster_->setVisible(visible && !remaster_->text().isEmpty());
}

void ReadyPage::refresh_icons() {}

void ReadyPage::focus_default() {
    play_->setFocus(Qt::OtherFocusReason);
}

// The panel's own minimum plus both side margins: a panel needing 700 gives 780. The value follows
// the button widths, so it should be read again after buttons_measured.
int ReadyPage::minimum_width() const {
    return controls_->minimumSizeHint().width() + 2 * side_margin;
}

void ReadyPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    equalize_buttons();
}

void ReadyPage::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::StyleChange && event->type() != QEvent::FontChange) return;
    // The style sheet is being applied to the buttons while this runs, so their sizes settle
    // only after the event; one pass from the event loop measures them all.
    if (equalize_queued_) return;
    equalize_queued_ = true;
    // One change can reach this handler several times, and the flag folds those events into a
    // single pass. With the page as context, the call is dropped if the page is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // Cleared before measuring, so a change that arrives during the pass queues a new one and
        // is not lost.
        equalize_queued_ = false;
        equalize_buttons();
    });
}

// Finds the widest size hint afresh on every pass, so the common width can shrink as well as grow:
// hints of 90, 120 and 150 give every button 150. Polishing first applies the style and font,
// without which a button not yet shown would be measured unstyled.
void ReadyPage::equalize_buttons() {
    int widest = 0;
    for (QPushButton* button : row_buttons_) {
        button->setMinimumWidth(0);
        button->ensurePolished();
        widest = std::max(widest, button->sizeHint().width());
    }
    for (QPushButton* button : row_buttons_) button->setMinimumWidth(widest);
    // Drops the layout's cached sizes before the signal goes out, so a listener calling
    // minimum_width() gets the new value.
    controls_->layout()->invalidate();
    emit buttons_measured();
}

}  // namespace sov::launcher
