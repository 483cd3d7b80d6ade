// Save import: validation first, then staging (written and read back, so a full disk is found
// before the card folder is touched), then backups and one rename per save, undone in reverse
// order when a rename fails.
#include "saves/save_importer.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <ostream>
#include <system_error>

#include "common/atomic_file.h"
#include "common/files_provider.h"
#include "common/random_provider.h"
#include "saves/save_folder.h"

namespace sov::launcher {
namespace fs = std::filesystem;
namespace {

using Status = SaveImporter::Result::Status;

struct Placed {
    fs::path destination;
    fs::path backup;  ///< empty when nothing was replaced
};

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

SaveImporter::Result& finish(SaveImporter::Result& result, Status status, std::string error = {}) {
    result.status = status;
    result.error = std::move(error);
    return result;
}

// Staged copies and temporary files never carry a save's own name: one left behind by a run that
// was cut off could pass for a save (or a backup). A name that begins with "." is never a save's.
fs::path staged_name(const std::string& name) { return path_from_utf8("." + name); }

// Writes a save where nothing reads it yet, synced so that a rename can publish it, and reads it
// back so that a full disk is found before the slot is touched.
bool stage(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    FilesProvider& files = files_provider();
    {
        const auto stream = files.open_write(path, std::ios::binary | std::ios::trunc);
        if (!stream || !*stream) return false;
        stream->write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        stream->flush();
        if (auto* file = dynamic_cast<std::ofstream*>(stream.get())) file->close();
        if (stream->fail()) return false;
    }
    if (!AtomicFile::sync(path)) return false;
    std::vector<std::uint8_t> staged;
    return AtomicFile::read_bytes(path, staged) && staged == bytes;
}

// Each replaced save goes back whole: its backup is staged again beside the placed save and renamed
// over it, so a failure here leaves the newer save rather than none. Backups stay.
void roll_back(const std::vector<Placed>& placed, const fs::path& staging) {
    FilesProvider& files = files_provider();
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
        std::error_code ignored;
        if (it->backup.empty()) {
            files.remove(it->destination, ignored);
            continue;
        }
        std::vector<std::uint8_t> bytes;
        const fs::path restored = staging / staged_name(path_to_utf8(it->destination.filename()));
        if (AtomicFile::read_bytes(it->backup, bytes) && stage(restored, bytes))
            files.rename(restored, it->destination, ignored);
    }
}

// The stamp of a run: seconds, "-", a number below 1,000,000, and a "-2", "-3"... when a run of the
// same second and number already left backups, so that no backup is ever written over.
bool stamp_number(std::string_view text, std::size_t max_digits) {
    return !text.empty() && text.size() <= max_digits && (text.size() == 1 || text.front() != '0') &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool run_stamp(std::string_view name) {
    std::size_t dash = name.find('-');
    if (dash == std::string_view::npos || !stamp_number(name.substr(0, dash), 19)) return false;
    std::string_view rest = name.substr(dash + 1);
    dash = rest.find('-');
    if (!stamp_number(rest.substr(0, dash), 6)) return false;
    if (dash == std::string_view::npos) return true;
    const std::string_view repeat = rest.substr(dash + 1);
    return stamp_number(repeat, 4) && repeat != "0" && repeat != "1";
}

std::optional<std::string> unused_stamp(const fs::path& root, const std::string& base) {
    FilesProvider& files = files_provider();
    for (int number = 1; number <= 9999; ++number) {
        std::string stamp = number == 1 ? base : base + "-" + std::to_string(number);
        // A folder that can't be looked at fails the run later, when the run writes into it.
        std::error_code code;
        if (!files.exists(root / SaveImporter::backups_directory / stamp, code) &&
            !files.exists(root / SaveImporter::staging_directory / stamp, code))
            return stamp;
    }
    return std::nullopt;
}

bool is_folder(const FileEntry& entry) { return entry.directory && !entry.symlink; }

void remove_staging(const fs::path& root, const fs::path& staging) {
    FilesProvider& files = files_provider();
    std::error_code ignored;
    files.remove_all(staging, ignored);
    // Only succeeds when no other run's stamp folder is left in it.
    files.remove(root / SaveImporter::staging_directory, ignored);
}

}  // namespace

SaveImporter::Plan SaveImporter::plan(const fs::path& root, int slot, const std::vector<MemoryCard::File>& files) {
    FilesProvider& provider = files_provider();
    Plan plan;
    const fs::path dir = SaveFolder::slot_directory(root, slot);
    std::error_code code;
    std::vector<FileEntry> entries = provider.list(dir, false, code);
    if (code) entries.clear();
    for (const FileEntry& entry : entries) {
        const std::string name = path_to_utf8(entry.path.filename());
        if (name.empty() || name.front() == '.' || !entry.regular) continue;
        plan.blocks_used += static_cast<int>(entry.size / SaveFolder::block_bytes);
    }
    for (const MemoryCard::File& file : files) {
        // A name that is not a plain card name is never looked up: it could point outside the slot.
        if (!SaveFolder::valid_card_name(file.name)) {
            plan.conflicting_names.push_back(file.name);
            continue;
        }
        const fs::path destination = dir / path_from_utf8(file.name);
        code.clear();
        if (!provider.exists(destination, code) && !code) {
            plan.new_names.push_back(file.name);
            plan.blocks_needed += file.blocks;
            continue;
        }
        std::vector<std::uint8_t> existing;
        if (AtomicFile::read_bytes(destination, existing) && existing == file.bytes) {
            plan.identical_names.push_back(file.name);
        } else {
            plan.conflicting_names.push_back(file.name);
        }
    }
    return plan;
}

SaveImporter::Result SaveImporter::commit(const fs::path& root, int slot, const std::vector<MemoryCard::File>& files,
                                          const std::set<std::string>& replace, const ReleaseCatalog& catalog,
                                          std::string_view release_id, const ClockProvider& clock,
                                          RandomProvider& random) {
    FilesProvider& provider = files_provider();
    Result result;
    for (const MemoryCard::File& file : files) {
        if (!file.problem.empty() || !SaveFolder::valid_card_name(file.name) ||
            SovSave::validate(file.bytes) != SovSave::Status::Valid)
            return finish(result, Status::InvalidSave, file.name + " is not a valid Song of Veyl save");
        const ReleaseCatalog::Release* release = catalog.by_card_filename(file.name);
        if (release == nullptr || release->id != release_id)
            return finish(result, Status::WrongEdition, file.name + " is a save from another edition of the game");
    }
    std::string error;
    // Saves the game would never see are not imported.
    if (!SaveFolder::root_length_fits(root, &error))
        return finish(result, Status::DestinationUnavailable, "the save folder can't be used: " + error);
    if (!SaveFolder::initialize(root, &error)) return finish(result, Status::DestinationUnavailable, error);

    const Plan plan = SaveImporter::plan(root, slot, files);
    if (files.empty()) return finish(result, Status::NothingToImport);

    const fs::path dir = SaveFolder::slot_directory(root, slot);
    std::vector<const MemoryCard::File*> writes;
    int total = plan.blocks_used + plan.blocks_needed;
    for (const MemoryCard::File& file : files) {
        if (contains(plan.new_names, file.name)) {
            writes.push_back(&file);
        } else if (!contains(plan.conflicting_names, file.name)) {
            ++result.skipped_identical;
        } else if (replace.count(file.name) == 0) {
            ++result.kept_existing;
        } else {
            writes.push_back(&file);
            std::error_code code;
            const std::uint64_t existing = provider.file_size(dir / path_from_utf8(file.name), code);
            total += file.blocks - (code ? 0 : static_cast<int>(existing / SaveFolder::block_bytes));
        }
    }
    if (writes.empty()) return finish(result, Status::NothingToImport);
    if (total > SaveFolder::slot_blocks)
        return finish(result, Status::NoSpace,
                      "Memory card " + std::to_string(slot + 1) + " does not have enough free blocks for these saves.");

    const std::string base =
        std::to_string(clock.now_unix_seconds()) + "-" + std::to_string(random.next() % operation_suffix_range);
    const std::optional<std::string> unused = unused_stamp(root, base);
    if (!unused)
        return finish(result, Status::DestinationUnavailable,
                      "cannot create " + path_to_utf8(root / staging_directory / base) + ": " +
                          std::make_error_code(std::errc::file_exists).message());
    const std::string& stamp = *unused;
    const fs::path staging = root / staging_directory / stamp;
    const fs::path backups = root / backups_directory / stamp / (std::string(SaveFolder::slot_prefix) + std::to_string(slot));
    std::error_code code;
    provider.create_directories(staging, code);
    if (code)
        return finish(result, Status::DestinationUnavailable,
                      "cannot create " + path_to_utf8(staging) + ": " + code.message());

    for (const MemoryCard::File* file : writes) {
        if (!stage(staging / staged_name(file->name), file->bytes)) {
            remove_staging(root, staging);
            return finish(result, Status::DestinationUnavailable, "cannot write " + file->name + " (the disk may be full)");
        }
    }

    std::vector<Placed> placed;
    for (const MemoryCard::File* file : writes) {
        const fs::path name = path_from_utf8(file->name);
        const fs::path destination = dir / name;
        Placed entry{destination, {}};
        code.clear();
        if (provider.exists(destination, code) || code) {
            // Through a temporary file: a backup cut short by a full disk leaves nothing that
            // could pass for a real one.
            std::vector<std::uint8_t> old;
            if (!AtomicFile::read_bytes(destination, old) ||
                !AtomicFile::write(backups / name,
                                   std::string_view(reinterpret_cast<const char*>(old.data()), old.size()), nullptr,
                                   AtomicFile::Temporary::Hidden)) {
                roll_back(placed, staging);
                remove_staging(root, staging);
                return finish(result, Status::Failed, "cannot back up " + file->name);
            }
            entry.backup = backups / name;
            result.backup_directory = backups;
        }
        code.clear();
        provider.rename(staging / staged_name(file->name), destination, code);
        if (code) {
            roll_back(placed, staging);
            remove_staging(root, staging);
            return finish(result, Status::Failed, "cannot place " + file->name + ": " + code.message());
        }
        placed.push_back(std::move(entry));
        ++result.imported;
    }
    AtomicFile::sync(dir);
    remove_staging(root, staging);
    return finish(result, Status::Imported);
}

int SaveImporter::remove_leftovers(const fs::path& root) {
    FilesProvider& files = files_provider();
    int removed = 0;
    std::error_code code;
    // Runs that were cut off: their stamp folders, then the staging folder once it is empty.
    const fs::path staging = root / staging_directory;
    for (const FileEntry& entry : files.list(staging, false, code)) {
        std::error_code ignored;
        if (is_folder(entry) && run_stamp(path_to_utf8(entry.path.filename())) && files.remove_all(entry.path, ignored))
            ++removed;
    }
    std::error_code ignored;
    files.remove(staging, ignored);

    // A backup cut short by a kill: its temporary file, hidden, or beside it as earlier versions
    // named it. A name that is itself a card name may be a real backup of a save named so: kept.
    const auto backup_temporary = [](std::string_view name) {
        const std::optional<std::string> target = AtomicFile::temporary_target(name);
        if (!target) return false;
        if (target->front() == '.') return SaveFolder::valid_card_name(std::string_view(*target).substr(1));
        return SaveFolder::valid_card_name(*target) && !SaveFolder::valid_card_name(name);
    };
    code.clear();
    for (const FileEntry& run : files.list(root / backups_directory, false, code)) {
        if (!is_folder(run) || !run_stamp(path_to_utf8(run.path.filename()))) continue;
        for (int slot = 0; slot < SaveFolder::slot_count; ++slot)
            removed += remove_files_named(SaveFolder::slot_directory(run.path, slot), backup_temporary);
    }

    // Write probes of an inspection that was cut off.
    const auto probe = [](std::string_view name) {
        const std::string_view prefix = SaveFolder::write_probe_prefix;
        if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return false;
        return random_number_text(name.substr(prefix.size()));
    };
    for (const fs::path& folder : {root, SaveFolder::slot_directory(root, 0), SaveFolder::slot_directory(root, 1)})
        removed += remove_files_named(folder, probe);
    return removed;
}

}  // namespace sov::launcher
