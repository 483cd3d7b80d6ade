// The card import dialog. The import runs synchronously in the click handler: a card holds at most
// fifteen blocks, so there is nothing worth a progress page.
#include "dialogs/card_import_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "dialogs/dialog_texts.h"
#include "window/theme.h"

namespace sov::launcher {
namespace {

bool listed(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// The card is read only while this runs: the saves that count are copied into saves_. The
// catalogue, clock and random provider are kept as references, so they must outlive the dialog.
CardImportDialog::CardImportDialog(const MemoryCard& card, const ReleaseCatalog& catalog, std::string release_id,
                                   std::filesystem::path save_root, const ClockProvider& clock,
                                   RandomProvider& random, QWidget* parent)
    : QDialog(parent),
      catalog_(catalog),
      clock_(clock),
      random_(random),
      release_id_(std::move(release_id)),
      save_root_(std::move(save_root)) {
    setWindowTitle(dialog_text::card_import_title);
    setMinimumWidth(dialog_width);
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(dialog_text::card_import_intro, this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    // Files the catalogue does not know by name are left out here. refresh() relies on that: it
    // looks the same names up again and uses the release without a null test.
    for (const MemoryCard::File& file : card.files()) {
        if (catalog_.by_card_filename(file.name) != nullptr) saves_.push_back(file);
    }

    list_ = new QTreeWidget(this);
    list_->setColumnCount(3);
    list_->setHeaderLabels({dialog_text::card_column_name, dialog_text::card_column_edition,
                            dialog_text::card_column_status});
    list_->setRootIsDecorated(false);
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(list_);

    auto* slot_row = new QHBoxLayout;
    slot_row->addWidget(new QLabel(dialog_text::card_slot_label, this));
    slot_ = new QComboBox(this);
    // The item's data is the zero-based slot handed to plan() and commit(), while its label counts
    // from one: the entry labelled 1 carries 0.
    slot_->addItem(QString(dialog_text::card_slot_name).arg(1), 0);
    slot_->addItem(QString(dialog_text::card_slot_name).arg(2), 1);
    slot_->setCurrentIndex(0);
    slot_row->addWidget(slot_, 1);
    layout->addLayout(slot_row);

    replace_ = new QCheckBox(dialog_text::card_replace, this);
    layout->addWidget(replace_);
    message_ = new QLabel(this);
    Theme::set_role(message_, Theme::muted_label);
    message_->setWordWrap(true);
    layout->addWidget(message_);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setText(dialog_text::cancel);
    // The role goes on before the box takes the button: adding it shows it, which polishes it, and
    // the style sheet's rules are picked once, at polish.
    import_ = new QPushButton(dialog_text::card_import_button, buttons);
    Theme::set_role(import_, Theme::primary_button);
    buttons->addButton(import_, QDialogButtonBox::AcceptRole);
    layout->addWidget(buttons);

    connect(slot_, &QComboBox::currentIndexChanged, this, &CardImportDialog::refresh);
    connect(replace_, &QCheckBox::toggled, this, &CardImportDialog::replace_toggled);
    connect(list_, &QTreeWidget::itemChanged, this, [this] { import_->setEnabled(true); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(import_, &QPushButton::clicked, this, &CardImportDialog::import_selected);
    // Comes last because refresh() reads the slot and the replace box and writes to the list, the
    // button and the message, so they must all exist by now.
    refresh();
}

// Changes the conflicting rows alone, so ticks the user set on other rows survive. With
// conflicting_ at {false, true, false}, only row 1 follows the box. Calling refresh() instead
// would put all rows back to their default ticks.
void CardImportDialog::replace_toggled(bool on) {
    for (std::size_t i = 0; i < conflicting_.size(); ++i) {
        if (conflicting_[i])
            list_->topLevelItem(static_cast<int>(i))->setCheckState(column_name, on ? Qt::Checked : Qt::Unchecked);
    }
}

// Builds the rows anew, which resets the user's ticks. Row i of the list, saves_[i], usable_[i]
// and conflicting_[i] describe the same save; the other methods index by that, so the list must
// not be sorted or filtered on its own.
void CardImportDialog::refresh() {
    const int slot = slot_->currentData().toInt();
    std::vector<MemoryCard::File> sound;
    for (const MemoryCard::File& file : saves_) {
        if (file.problem.empty()) sound.push_back(file);
    }
    const SaveImporter::Plan plan = SaveImporter::plan(save_root_, slot, sound);

    {
        // Filling in a row's texts and check state changes the item, and without the blocker each
        // change would run the itemChanged handler that enables the import button.
        const QSignalBlocker blocker(list_);
        list_->clear();
        usable_.assign(saves_.size(), false);
        conflicting_.assign(saves_.size(), false);
        for (std::size_t i = 0; i < saves_.size(); ++i) {
            const MemoryCard::File& file = saves_[i];
            const ReleaseCatalog::Release* release = catalog_.by_card_filename(file.name);
            QString status;
            // The first match wins, so the order decides what the user reads. A damaged save from
            // another region counts as corrupt, and a sound one from another region stays unusable
            // even if its name is also in one of the plan's lists.
            if (!file.problem.empty() || SovSave::validate(file.bytes) != SovSave::Status::Valid) {
                status = dialog_text::card_status_corrupt;
            } else if (release->id != release_id_) {
                status = dialog_text::card_status_other_region;
            } else if (listed(plan.identical_names, file.name)) {
                status = dialog_text::card_status_identical;
            } else if (listed(plan.conflicting_names, file.name)) {
                status = dialog_text::card_status_conflict;
                usable_[i] = true;
                conflicting_[i] = true;
            } else {
                status = dialog_text::card_status_ready;
                usable_[i] = true;
            }
            auto* item = new QTreeWidgetItem(list_);
            item->setText(column_name, QString::fromUtf8(file.name.c_str()));
            item->setText(column_edition, QString::fromStdString(release->region));
            item->setText(column_status, status);
            if (usable_[i]) {
                item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
                // A save that is new to the slot starts ticked. A conflicting one does so only
                // with the replace box on, so that choice carries over when the slot changes.
                const bool checked = !conflicting_[i] || replace_->isChecked();
                item->setCheckState(column_name, checked ? Qt::Checked : Qt::Unchecked);
            } else {
                item->setFlags(Qt::ItemIsEnabled);
                item->setCheckState(column_name, Qt::Unchecked);
            }
        }
    }
    replace_->setVisible(!plan.conflicting_names.empty());
    import_->setEnabled(std::find(usable_.begin(), usable_.end(), true) != usable_.end());
    message_->setText(saves_.empty() ? QString(dialog_text::card_no_saves) : QString());
}

void CardImportDialog::import_selected() {
    const int slot = slot_->currentData().toInt();
    std::vector<MemoryCard::File> selected;
    std::set<std::string> replace;
    for (std::size_t i = 0; i < saves_.size(); ++i) {
        // usable_ is tested as well as the tick, so a row refused by refresh() cannot reach
        // commit().
        if (!usable_[i] || list_->topLevelItem(static_cast<int>(i))->checkState(column_name) != Qt::Checked) continue;
        selected.push_back(saves_[i]);
        // With the box on, the names of all selected saves go in, conflicting or not. With it off
        // the set stays empty, even when the user ticked a conflicting row by hand.
        if (replace_->isChecked()) replace.insert(saves_[i].name);
    }
    result_ = SaveImporter::commit(save_root_, slot, selected, replace, catalog_, release_id_, clock_, random_);
    // Having had nothing to import closes the dialog as accepted too; a caller that needs the
    // difference reads result().
    if (result_.status == SaveImporter::Result::Status::Imported ||
        result_.status == SaveImporter::Result::Status::NothingToImport) {
        accept();
        return;
    }
    // refresh() clears the message, so the error has to be set after it. The list is read again
    // because the save folder may no longer match the rows.
    refresh();
    message_->setText(QString::fromStdString(result_.error));
}

}  // namespace sov::launcher
