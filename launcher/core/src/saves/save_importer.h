#pragma once
// Copies saves from a memory-card image into one card folder of a save folder without ever losing
// a save: everything is staged and read back first, every replaced save is backed up, and a
// failure while placing puts back what was placed before it.
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/clock_provider.h"
#include "common/random_provider.h"
#include "common/release_catalog.h"
#include "saves/memory_card.h"

namespace sov::launcher {

class SaveImporter {
public:
    static constexpr std::string_view staging_directory = ".import-staging";
    static constexpr std::string_view backups_directory = "backups";
    static constexpr std::uint32_t operation_suffix_range = 1'000'000;

    struct Plan {
        std::vector<std::string> new_names;
        std::vector<std::string> identical_names;
        std::vector<std::string> conflicting_names;
        int blocks_used = 0;
        int blocks_needed = 0;
    };

    struct Result {
        enum class Status {
            Imported = 0,
            NothingToImport = 1,
            NoSpace = 2,
            InvalidSave = 3,
            WrongEdition = 4,
            DestinationUnavailable = 5,
            Failed = 6,
        };
        Status status = Status::Failed;
        int imported = 0;
        int skipped_identical = 0;
        int kept_existing = 0;
        std::filesystem::path backup_directory;
        std::string error;
    };

    /// Sorts the card files into new, identical and conflicting for the slot, and counts blocks.
    static Plan plan(const std::filesystem::path& root, int slot, const std::vector<MemoryCard::File>& files);
    /// Imports the files into the slot; conflicting saves are replaced only when named in `replace`.
    static Result commit(const std::filesystem::path& root, int slot, const std::vector<MemoryCard::File>& files,
                         const std::set<std::string>& replace, const ReleaseCatalog& catalog,
                         std::string_view release_id, const ClockProvider& clock, RandomProvider& random);
    /// Removes what import runs and folder inspections that were cut off left in the save folder
    /// (stale staging, temporary backup files, write probes), only by the names they give them;
    /// the caller holds the game's lock on the folder, so no run is under way. The number removed.
    static int remove_leftovers(const std::filesystem::path& root);
};

}  // namespace sov::launcher
