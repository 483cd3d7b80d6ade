/*
 * Lets the user switch mods on and off, order them, add and remove them and set a seed. Two pieces
 * of state drive it: held_, the mod list as the dialog holds it, and entries_, the rows scanned
 * from it. An edit changes entries_, goes through save() and then redraws the rows with
 * fill_list(); adding or removing a mod ends in reload(), which scans again first. Once the list
 * on disk is found unreadable, refusal_ is set and save() writes nothing more. Choosing folders,
 * opening them and asking questions go through the Effects callbacks.
 */
#include "dialogs/mods_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <utility>

#include "common/files_provider.h"
#include "dialogs/dialog_texts.h"
#include "window/theme.h"

namespace sov::launcher {

namespace {

QString utf8(const std::string& text) { return QString::fromStdString(text); }

QLabel* muted_label(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    Theme::set_role(label, Theme::muted_label);
    return label;
}

}  // namespace

ModsDialog::ModsDialog(ModLibrary library, Effects effects, QWidget* parent)
    : QDialog(parent), library_(std::move(library)), effects_(std::move(effects)) {
    // The one reading of the list that the dialog works from; one that can't be read is never
    // written over.
    ModLibrary::ListCheck list = library_.set_aside_unreadable_list();
    // Only the list is moved out; the status, reason and kept name in `list` are still read at the
    // end of the constructor.
    held_ = std::move(list.list);
    setWindowTitle(dialog_text::mods_title);
    setMinimumWidth(dialog_width);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(muted_label(dialog_text::mods_note, this));

    auto* list_row = new QHBoxLayout;
    list_ = new QListWidget(this);
    list_->setObjectName(list_name);
    list_->setMinimumHeight(list_height);
    list_row->addWidget(list_, 1);
    auto* order_column = new QVBoxLayout;
    up_ = new QPushButton(dialog_text::mod_up, this);
    up_->setObjectName(up_name);
    down_ = new QPushButton(dialog_text::mod_down, this);
    down_->setObjectName(down_name);
    order_column->addWidget(up_);
    order_column->addWidget(down_);
    order_column->addStretch();
    list_row->addLayout(order_column);
    layout->addLayout(list_row);

    empty_ = muted_label(dialog_text::mods_empty, this);
    layout->addWidget(empty_);
    details_ = new QLabel(this);
    details_->setObjectName(details_name);
    details_->setWordWrap(true);
    details_->setTextFormat(Qt::RichText);
    details_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(details_);
    status_ = new QLabel(this);
    status_->setObjectName(status_name);
    status_->setWordWrap(true);
    // Plain text, because messages include error texts and names that must appear as they are,
    // even with characters that look like markup. The details label above shows HTML built by
    // mod_details_html().
    status_->setTextFormat(Qt::PlainText);
    status_->hide();
    layout->addWidget(status_);

    // A widget of its own, so fill_list() can hide the label, the field and the help text in one
    // go.
    seed_row_ = new QWidget(this);
    seed_row_->setObjectName(seed_row_name);
    auto* seed_layout = new QVBoxLayout(seed_row_);
    seed_layout->setContentsMargins(0, 0, 0, 0);
    auto* seed_line = new QHBoxLayout;
    auto* seed_label = new QLabel(dialog_text::mod_seed, seed_row_);
    seed_ = new QLineEdit(seed_row_);
    seed_->setObjectName(seed_name);
    seed_->setPlaceholderText(dialog_text::mod_seed_placeholder);
    seed_->setMaxLength(seed_digits);
    // Checks the shape of the input, not its range: ten digits can exceed 32 bits, as 9999999999
    // does against a maximum of 4294967295. save_seed() deals with text that parses to no seed.
    seed_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), seed_));
    seed_label->setBuddy(seed_);
    seed_line->addWidget(seed_label);
    seed_line->addWidget(seed_, 1);
    seed_layout->addLayout(seed_line);
    seed_layout->addWidget(muted_label(dialog_text::mod_seed_help, seed_row_));
    if (held_.seed) seed_->setText(QString::number(*held_.seed));
    layout->addWidget(seed_row_);

    auto* actions = new QHBoxLayout;
    auto* add = new QPushButton(dialog_text::mod_add, this);
    add->setObjectName(add_name);
    remove_ = new QPushButton(dialog_text::mod_remove, this);
    remove_->setObjectName(remove_name);
    auto* open_folder = new QPushButton(dialog_text::mod_open_folder, this);
    open_folder->setObjectName(open_folder_name);
    actions->addWidget(add);
    actions->addWidget(remove_);
    actions->addStretch();
    actions->addWidget(open_folder);
    layout->addLayout(actions);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(dialog_text::close, QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);

    connect(list_, &QListWidget::currentRowChanged, this, [this] { show_details(); });
    connect(list_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { toggled(item); });
    connect(up_, &QPushButton::clicked, this, [this] { move(-1); });
    connect(down_, &QPushButton::clicked, this, [this] { move(+1); });
    connect(add, &QPushButton::clicked, this, [this] { add_mod(); });
    connect(remove_, &QPushButton::clicked, this, [this] { remove_mod(); });
    connect(open_folder, &QPushButton::clicked, this, [this] { open_mods_folder(); });
    connect(seed_, &QLineEdit::editingFinished, this, [this] { save_seed(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Needs all the widgets above, since it fills the list, the details and the seed row.
    reload(QString());
    using ListStatus = ModLibrary::ListCheck::Status;
    // A list that was kept aside is just reported, and editing goes on. An unreadable one also
    // sets refusal_, which makes save() refuse for as long as the dialog lives.
    if (list.status == ListStatus::KeptAside)
        show_status(QString(dialog_text::mod_list_kept).arg(utf8(list.reason), utf8(list.kept_as)));
    else if (list.status == ListStatus::Unreadable) {
        refusal_ = QString(dialog_text::mod_list_unreadable).arg(utf8(list.reason));
        show_status(refusal_);
    }
}

// Both accept() and reject() end up here, so a seed still being typed is saved however the dialog
// is closed.
void ModsDialog::done(int result) {
    save_seed();
    QDialog::done(result);
}

// Scans the library again and selects the given id. An empty or unknown id falls back to the first
// row, and an empty library gives -1, no selection. For ids a, b, c, asking for "b" gives row 1.
void ModsDialog::reload(const QString& select_id) {
    entries_ = library_.scan(held_);
    int row = entries_.empty() ? -1 : 0;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (utf8(entries_[i].id) == select_id) row = static_cast<int>(i);
    fill_list(row);
}

void ModsDialog::fill_list(int select_row) {
    {
        // Two handlers must stay quiet here. A check state set on an item would run toggled(),
        // which saves and calls this method again; clearing the list or moving the current row
        // would run show_details() while rows and entries_ disagree. That is why show_details() is
        // called by hand once the list is complete.
        const QSignalBlocker blocker(list_);
        list_->clear();
        const QColor disabled_text = palette().color(QPalette::Disabled, QPalette::Text);
        for (const ModEntry& entry : entries_) {
            QString text = utf8(entry.name);
            if (!entry.version.empty()) text += QStringLiteral("  ") + utf8(entry.version);
            // A row gets at most one of these marks: a clash hides an unmet requirement, which in
            // turn hides the note that the game switched the mod off.
            if (!entry.clashes.empty()) text += QStringLiteral("  ") + QString(dialog_text::mod_row_clash);
            else if (!entry.unmet.empty()) text += QStringLiteral("  ") + QString(dialog_text::mod_row_unmet);
            else if (entry.off_in_game) text += QStringLiteral("  ") + QString(dialog_text::mod_row_off_in_game);
            auto* item = new QListWidgetItem(text, list_);
            item->setData(id_role, utf8(entry.id));
            // A refused mod has no working check box and appears unticked whatever its entry says,
            // but it can still be selected, to read its details or remove it.
            if (!entry.refused.empty()) {
                item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
                item->setCheckState(Qt::Unchecked);
                item->setForeground(disabled_text);
            } else {
                item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
                item->setCheckState(entry.enabled ? Qt::Checked : Qt::Unchecked);
            }
        }
        empty_->setVisible(entries_.empty());
        list_->setCurrentRow(select_row);
    }
    show_details();
    // Depends on the entries, so it is decided again after each redraw: a toggle may bring the
    // seed row up or take it away.
    seed_row_->setVisible(ModLibrary::wants_seed(entries_));
}

// Brings the buttons and the details in line with the current row. Row -1 disables all three
// buttons and clears the text. With three entries, row 2 cannot go down, since 2 + 1 < 3 is false.
// Bundled mods cannot be removed.
void ModsDialog::show_details() {
    const int row = list_->currentRow();
    const bool valid = row >= 0 && row < static_cast<int>(entries_.size());
    remove_->setEnabled(valid && !entries_[static_cast<std::size_t>(row)].bundled);
    up_->setEnabled(valid && row > 0);
    down_->setEnabled(valid && row + 1 < static_cast<int>(entries_.size()));
    if (!valid) {
        details_->clear();
        return;
    }
    details_->setText(mod_details_html(entries_[static_cast<std::size_t>(row)]));
}

// An empty text hides the label, which is how a successful step takes an earlier message away.
void ModsDialog::show_status(const QString& text) {
    status_->setText(text);
    status_->setVisible(!text.isEmpty());
}

// Keeps the held seed, so toggling or moving a mod does not pick up half-typed digits from the
// field.
bool ModsDialog::save() { return save(held_.seed); }

bool ModsDialog::save(std::optional<std::uint32_t> seed) {
    // Runs before the refusal test, so the rows drawn next reflect the resolved entries even when
    // nothing may be written.
    ModLibrary::resolve_conflicts(entries_);
    if (!refusal_.isEmpty()) {
        show_status(refusal_);
        return false;
    }
    std::string error;
    // Saved clears the status line. Unreadable is remembered in refusal_ and blocks later saves,
    // whereas Failed is only reported, so the next edit tries again.
    switch (library_.save_held(entries_, held_, seed, &error)) {
    case ModLibrary::SaveStatus::Saved: show_status(QString()); return true;
    case ModLibrary::SaveStatus::Unreadable:
        // It may hold what the game changed since: whatever comes next, it is not written over.
        refusal_ = QString(dialog_text::mod_list_unreadable_later).arg(utf8(error));
        show_status(refusal_);
        return false;
    case ModLibrary::SaveStatus::Failed: break;
    }
    show_status(QString(dialog_text::mod_save_failed).arg(utf8(error)));
    return false;
}

// An empty field means no seed, which is not the same as a seed of 0. Text that does not parse is
// reported and leaves the held seed as it was.
void ModsDialog::save_seed() {
    const QString text = seed_->text().trimmed();
    std::optional<std::uint32_t> seed;
    if (!text.isEmpty()) {
        seed = ModLibrary::parse_seed(text.toStdString());
        if (!seed) {
            show_status(dialog_text::mod_seed_invalid);
            return;
        }
    }
    // The field reports the end of editing on mere loss of focus too; the comparison avoids
    // writing the list when the seed has not changed.
    if (seed != held_.seed) save(seed);
}

void ModsDialog::toggled(QListWidgetItem* item) {
    const int row = list_->row(item);
    if (row < 0 || row >= static_cast<int>(entries_.size())) return;
    ModEntry& entry = entries_[static_cast<std::size_t>(row)];
    entry.enabled = item->checkState() == Qt::Checked;
    // Unticking a mod drops its off_in_game mark, so fill_list() no longer adds that note to the
    // row.
    if (!entry.enabled) entry.off_in_game = false;
    save();
    // All rows are redrawn because resolving conflicts in save() works on the whole list. This
    // deletes `item`, so it must not be used afterwards.
    fill_list(row);
}

void ModsDialog::move(int step) {
    const int row = list_->currentRow();
    const int count = static_cast<int>(entries_.size());
    // Rejects a missing selection and a step off either end. From row 1, step -1 swaps entries 1
    // and 0 and the selection follows the mod to row 0.
    if (row < 0 || row >= count || row + step < 0 || row + step >= count) return;
    std::swap(entries_[static_cast<std::size_t>(row)], entries_[static_cast<std::size_t>(row + step)]);
    save();
    fill_list(row + step);
}

void ModsDialog::add_mod() {
    const QString folder = effects_.choose_mod_folder ? effects_.choose_mod_folder(this) : QString();
    if (folder.isEmpty()) return;
    const std::filesystem::path source = path_from_utf8(folder.toStdString());
    std::string error;
    // The id is read before anything is added, so the user is asked about replacing only when a
    // mod with that id is installed. If this or add() fails, `error` reaches the message at the
    // end.
    const std::optional<std::string> id = ModLibrary::source_id(source, &error);
    bool replace = false;
    if (id && library_.installed(*id)) {
        if (!ask(QString(dialog_text::mod_replace_title).arg(utf8(*id)), dialog_text::mod_replace_body)) return;
        replace = true;
    }
    if (id) {
        if (const std::optional<std::string> added = library_.add(source, replace, &error)) {
            show_status(QString());
            reload(utf8(*added));
            return;
        }
    }
    show_status(QString(dialog_text::mod_add_failed).arg(utf8(error)));
}

void ModsDialog::remove_mod() {
    const int row = list_->currentRow();
    if (row < 0 || row >= static_cast<int>(entries_.size())) return;
    // A copy, so the question, the removal and any error message deal with the same mod even if
    // entries_ changes while the question is open.
    const ModEntry entry = entries_[static_cast<std::size_t>(row)];
    if (!ask(QString(dialog_text::mod_remove_title).arg(utf8(entry.name)), dialog_text::mod_remove_body)) return;
    std::string error;
    if (!library_.remove(entry.id, &error)) {
        show_status(QString(dialog_text::mod_remove_failed).arg(utf8(error)));
        return;
    }
    // Done once the library has removed the mod. The list is saved without it before reload()
    // scans again from held_.
    entries_.erase(entries_.begin() + row);
    save();
    reload(QString());
}

void ModsDialog::open_mods_folder() {
    std::error_code ignored;
    // Makes sure there is a folder to open. A failure is ignored and the open request still goes
    // out.
    files_provider().create_directories(library_.folder(), ignored);
    if (effects_.open_folder) effects_.open_folder(utf8(path_to_utf8(library_.folder())));
}

bool ModsDialog::ask(const QString& title, const QString& body) {
    // A supplied callback replaces the message box. In the box, any result but Yes counts as a no,
    // including closing it with Escape.
    if (effects_.ask) return effects_.ask(this, title, body);
    return QMessageBox::question(this, title, body, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace sov::launcher
