#pragma once
// The card import dialog: the saves of a memory-card image with their state against the chosen
// card of the save folder, and the import of the checked ones.
#include <QDialog>
#include <filesystem>
#include <string>
#include <vector>

#include "common/clock_provider.h"
#include "common/random_provider.h"
#include "common/release_catalog.h"
#include "saves/memory_card.h"
#include "saves/save_importer.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace sov::launcher {

class CardImportDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int column_name = 0;
    static constexpr int column_edition = 1;
    static constexpr int column_status = 2;
    static constexpr int dialog_width = 560;

    CardImportDialog(const MemoryCard& card, const ReleaseCatalog& catalog, std::string release_id,
                     std::filesystem::path save_root, const ClockProvider& clock, RandomProvider& random,
                     QWidget* parent = nullptr);

    /// The card's saves of any catalogue edition.
    int save_count() const { return static_cast<int>(saves_.size()); }
    const SaveImporter::Result& result() const { return result_; }

public slots:
    /// Lists the saves again against the chosen card.
    void refresh();
    /// Imports the checked saves; closes on success, else says why and stays open.
    void import_selected();

private:
    void replace_toggled(bool on);

    const ReleaseCatalog& catalog_;
    const ClockProvider& clock_;
    RandomProvider& random_;
    std::string release_id_;
    std::filesystem::path save_root_;
    std::vector<MemoryCard::File> saves_;
    std::vector<bool> usable_;
    std::vector<bool> conflicting_;
    QTreeWidget* list_ = nullptr;
    QComboBox* slot_ = nullptr;
    QCheckBox* replace_ = nullptr;
    QPushButton* import_ = nullptr;
    QLabel* message_ = nullptr;
    SaveImporter::Result result_;
};

}  // namespace sov::launcher
