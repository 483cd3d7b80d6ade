// Save import: validation first, then staging (written and read back, so a full disk is found
// before the card folder is touched), then backups and one rename per save, undone in reverse
// order when a rename fails.
#include "saves/save_importer.h"

#include <algorithm>
#include <fstream>
#include <ostream>
#include <system_error>

#include "common/atomic_file.h"
#include "common/files_provider.h"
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
        const fs::path restored = staging / it->destination.filename();
        if (AtomicFile::read_bytes(it->backup, bytes) && stage(restored, bytes))
            files.rename(restored, it->destination, ignored);
    }
}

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

    const std::string stamp =
        std::to_string(clock.now_unix_seconds()) + "-" + std::to_string(random.next() % operation_suffix_range);
    const fs::path staging = root / staging_directory / stamp;
    const fs::path backups = root / backups_directory / stamp / (std::string(SaveFolder::slot_prefix) + std::to_string(slot));
    std::error_code code;
    provider.create_directories(staging, code);
    if (code)
        return finish(result, Status::DestinationUnavailable,
                      "cannot create " + path_to_utf8(staging) + ": " + code.message());

    for (const MemoryCard::File* file : writes) {
        if (!stage(staging / path_from_utf8(file->name), file->bytes)) {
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
                !AtomicFile::write(backups / name, std::string_view(reinterpret_cast<const char*>(old.data()),
                                                                    old.size()))) {
                roll_back(placed, staging);
                remove_staging(root, staging);
                return finish(result, Status::Failed, "cannot back up " + file->name);
            }
            entry.backup = backups / name;
            result.backup_directory = backups;
        }
        code.clear();
        provider.rename(staging / name, destination, code);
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

}  // namespace sov::launcher
