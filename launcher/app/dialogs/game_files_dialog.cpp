/*
 * Builds a scrolling page of edition rows, folder controls and remaster controls, and turns clicks
 * on them into signals that carry at most a release id or a flag. The rows are made once, in the
 * constructor, from the editions passed in; afterwards set_remaster() and set_games_root() change
 * the remaster controls and the folder line. The object does no file work and keeps just the
 * active edition's id, to tell a real change of version from a repeated click. When the dialog is
 * shown, it is resized to the height its wrapped texts need at their actual width.
 */
#include "dialogs/game_files_dialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "dialogs/dialog_fit.h"
#include "dialogs/dialog_texts.h"
#include "pages/wrapping_text.h"
#include "window/theme.h"

namespace sov::launcher {

namespace {

QLabel* heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setWeight(QFont::Bold);
    label->setFont(font);
    return label;
}

// Word wrap makes the label's height depend on its width, which is why showEvent() measures the
// page again.
QLabel* muted(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    Theme::set_role(label, Theme::muted_label);
    return label;
}

// A muted, selectable line that may quote a folder: a path may have no place to break, so the line
// wraps anywhere rather than lose its end at the dialog's edge.
WrappingText* folder_line(const QString& text, QWidget* parent) {
    auto* line = new WrappingText(parent);
    Theme::set_role(line, Theme::muted_page_text);
    line->set_alignment(Qt::AlignLeft);
    line->set_text(text);
    return line;
}

QFrame* separator(QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::HLine);
    Theme::set_role(frame, Theme::separator);
    return frame;
}

void add_section_break(QVBoxLayout* layout, QWidget* parent) {
    layout->addSpacing(GameFilesDialog::section_spacing);
    layout->addWidget(separator(parent));
    layout->addSpacing(GameFilesDialog::section_spacing);
}

}  // namespace

// An `active` that matches no edition leaves all radios unchecked. While a game is playing, the
// radios and the set-up buttons are disabled, so neither the version nor an installation can be
// changed from a row.
GameFilesDialog::GameFilesDialog(const std::vector<GameFilesEdition>& editions, const QString& active,
                                 const QString& games_root, bool playing, QWidget* parent)
    : QDialog(parent), active_(active) {
    setWindowTitle(dialog_text::game_files);
    setMinimumWidth(dialog_width);
    // Everything but the Close button scrolls where the screen is too low for it.
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(heading(dialog_text::game_discs_label, page));
    layout->addWidget(muted(dialog_text::game_discs_note, page));

    auto* options = new QFrame(page);
    Theme::set_role(options, Theme::options_box);
    auto* options_layout = new QVBoxLayout(options);
    options_layout->setContentsMargins(option_padding, option_padding, option_padding, option_padding);
    options_layout->setSpacing(6);
    radios_ = new QButtonGroup(this);
    bool first = true;
    for (const GameFilesEdition& edition : editions) {
        if (!first) {
            options_layout->addSpacing(4);
            options_layout->addWidget(separator(options));
            options_layout->addSpacing(4);
        }
        first = false;
        // An empty data folder is the sole sign that an edition is not set up. It disables the
        // radio and the button that shows the files, and picks the status line and the wording of
        // the set-up button.
        const bool set_up_already = !edition.files.isEmpty();
        auto* radio = new QRadioButton(QString(dialog_text::play_edition).arg(edition.name), options);
        radio->setObjectName(radio_name(edition.id));
        radio->setChecked(edition.id == active);
        radio->setEnabled(set_up_already && !playing);
        // The id travels on the button itself, so the one handler for the whole group can tell
        // which edition was clicked.
        radio->setProperty("edition", edition.id);
        radios_->addButton(radio);
        options_layout->addWidget(radio);

        auto* status = folder_line(set_up_already ? QString(dialog_text::files_at).arg(edition.files)
                                                  : QString(dialog_text::not_set_up),
                                   options);
        status->setObjectName(status_name(edition.id));
        auto* status_row = new QHBoxLayout;
        status_row->setContentsMargins(option_indent, 0, 0, 0);
        status_row->addWidget(status);
        options_layout->addLayout(status_row);

        auto* row = new QHBoxLayout;
        row->setContentsMargins(option_indent, 0, 0, 0);
        auto* set_up_button =
            new QPushButton(set_up_already ? QString(dialog_text::set_up_again) : QString(dialog_text::set_up), options);
        set_up_button->setObjectName(set_up_name(edition.id));
        set_up_button->setEnabled(!playing);
        auto* show = new QPushButton(dialog_text::show_files, options);
        show->setEnabled(set_up_already);
        row->addWidget(set_up_button);
        row->addWidget(show);
        row->addStretch();
        options_layout->addLayout(row);
        // The lambdas need their own copy: `edition` refers into the caller's vector, which may be
        // gone by the time a button is clicked.
        const QString id = edition.id;
        connect(set_up_button, &QPushButton::clicked, this, [this, id] { emit set_up(id); });
        connect(show, &QPushButton::clicked, this, [this, id] { emit show_game_files(id); });
    }
    layout->addWidget(options);

    add_section_break(layout, page);
    layout->addWidget(heading(dialog_text::games_folder_label, page));
    layout->addWidget(muted(dialog_text::games_root_note, page));
    games_root_ = folder_line(QString(dialog_text::folder_at).arg(games_root), page);
    layout->addWidget(games_root_);
    auto* folder_row = new QHBoxLayout;
    auto* change = new QPushButton(dialog_text::change_folder, page);
    auto* verify = new QPushButton(dialog_text::verify_selected, page);
    verify->setObjectName(verify_name);
    // Without an active edition there is nothing selected to verify.
    verify->setEnabled(!active.isEmpty());
    folder_row->addWidget(change);
    folder_row->addWidget(verify);
    folder_row->addStretch();
    layout->addLayout(folder_row);

    add_section_break(layout, page);
    layout->addWidget(heading(dialog_text::remaster_optional_label, page));
    layout->addWidget(muted(dialog_text::remaster_note, page));
    use_remaster_ = new QCheckBox(dialog_text::use_remaster, page);
    use_remaster_->setObjectName(use_remaster_name);
    layout->addWidget(use_remaster_);
    // Starts empty; set_remaster() supplies the text.
    remaster_where_ = folder_line(QString(), page);
    remaster_where_->setObjectName(remaster_where_name);
    layout->addWidget(remaster_where_);
    auto* remaster_row = new QHBoxLayout;
    auto* choose = new QPushButton(dialog_text::choose_remaster, page);
    auto* find = new QPushButton(dialog_text::find_remaster, page);
    remaster_row->addWidget(choose);
    remaster_row->addWidget(find);
    remaster_row->addStretch();
    layout->addLayout(remaster_row);

    // The page was created without a parent; the scroll area takes it over here. The button box
    // goes into the outer layout below, so it stays in view while the page scrolls.
    body_ = new DialogBody(page, this);
    auto* frame = new QVBoxLayout(this);
    frame->setSpacing(0);
    frame->addWidget(body_);
    frame->addSpacing(section_spacing);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(dialog_text::close, QDialogButtonBox::RejectRole);
    frame->addWidget(buttons);

    // buttonClicked reports user clicks, not setChecked(), so checking the active radio during
    // construction announces nothing. It also fires for a radio that is already checked, hence the
    // comparison: with "a" active, clicking "a" does nothing, the first click on "b" emits once
    // and a second one is swallowed.
    connect(radios_, &QButtonGroup::buttonClicked, this, [this](QAbstractButton* button) {
        const QString id = button->property("edition").toString();
        if (id == active_) return;
        // Stored before the signal goes out, so a slot that leads back into this handler finds the
        // new id already in place.
        active_ = id;
        emit version_chosen(id);
    });
    connect(verify, &QPushButton::clicked, this, [this] { emit verify_game_files(); });
    connect(change, &QPushButton::clicked, this, [this] { emit change_games_root(); });
    connect(use_remaster_, &QCheckBox::toggled, this, [this](bool on) { emit use_remaster_changed(on); });
    connect(choose, &QPushButton::clicked, this, [this] { emit choose_remaster(); });
    connect(find, &QPushButton::clicked, this, [this] { emit find_remaster(); });
    // The Close button has the reject role, so the box reports it as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void GameFilesDialog::set_remaster(bool use, const QString& where) {
    {
        // Without the blocker, setting the box would emit use_remaster_changed, and the owner
        // would take its own update for a request by the user.
        const QSignalBlocker blocker(use_remaster_);
        use_remaster_->setChecked(use);
    }
    remaster_where_->set_text(where);
}

// Uses the same wording template as the constructor, so pass the bare path, not a finished
// sentence.
void GameFilesDialog::set_games_root(const QString& path) {
    games_root_->set_text(QString(dialog_text::folder_at).arg(path));
}

// The base class goes first; the measuring below needs the width the dialog has once it is being
// shown.
void GameFilesDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Word-wrapped notes need more height at the dialog's width than the size hint gave; on a screen
    // too low for all of it the body scrolls.
    const int rest = layout()->totalSizeHint().height() - body_->sizeHint().height();
    // `rest` is what the dialog needs around the body: margins, spacing and the button box. With a
    // layout hint of 500 and a body hint of 420 it is 80; if the wrapped body then needs 460, a
    // height of 540 is asked for. The call caps that at what the screen can hold.
    fit_dialog_height(*this, rest + body_->needed_height());
}

}  // namespace sov::launcher
