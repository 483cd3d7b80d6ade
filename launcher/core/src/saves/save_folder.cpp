// Save-folder inspection: the rules by which the game lists a card folder (a single foreign entry
// makes the whole card unreadable to it), the edition of each save, and a write probe.
#include "saves/save_folder.h"

#include <cstring>
#include <ostream>
#include <system_error>

#include "common/atomic_file.h"
#include "common/files_provider.h"
#include "common/random_provider.h"

namespace sov::launcher {
namespace fs = std::filesystem;
namespace {

// The game's name rule for entries it lists; unlike a name it creates, a leading "." is skipped
// before this is asked.
bool listable_name(std::string_view name) {
    // The limit counts bytes, not characters, so a name in UTF-8 with accented letters reaches 20
    // sooner. An empty name passes here; both callers reject or skip it first.
    if (name.size() > SaveFolder::max_name_bytes) return false;
    for (const char c : name) {
        // As a signed char, a UTF-8 byte of 0x80 or more would be negative and fail the
        // control-byte test. That test also has to come first, because strchr finds the terminator
        // when asked for byte 0.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || std::strchr("*/:?\\", byte) != nullptr) return false;
    }
    return true;
}

// Finds out by creating a file rather than by reading permissions. The random number keeps the
// probe off existing names, and only opening is tested, not free space.
bool directory_writable(const fs::path& folder) {
    FilesProvider& files = files_provider();
    const fs::path probe =
        folder / (std::string(SaveFolder::write_probe_prefix) + std::to_string(RandomProvider::system().next()));
    bool opened = false;
    {
        // The inner block closes the stream before the probe is removed; Windows would not delete
        // a file that is still open.
        const auto stream = files.open_write(probe, std::ios::binary);
        opened = stream && stream->good();
    }
    if (opened) {
        std::error_code ignored;
        // A failed removal does not change the answer. The leftover's leading "." keeps it out of
        // the listing in inspect, and SaveImporter::remove_leftovers sweeps it up later.
        files.remove(probe, ignored);
    }
    return opened;
}

// "C:\saves\" and "/saves/" name the folder before the separator.
fs::path without_trailing_separator(const fs::path& root) {
    // A bare root such as "/" has no relative part and stays as it is. Otherwise "/cards/slot0/"
    // becomes "/cards/slot0"; with the separator kept, filename() would be empty and the
    // slot-folder check in inspect would miss it.
    if (root.has_filename() || !root.has_relative_path()) return root;
    return root.parent_path();
}

}  // namespace

fs::path SaveFolder::slot_directory(const fs::path& root, int slot) {
    return root / (std::string(slot_prefix) + std::to_string(slot));
}

// The empty test must come first, since front() on an empty view is undefined.
bool SaveFolder::valid_card_name(std::string_view name) {
    return !name.empty() && name.front() != '.' && listable_name(name);
}

// The first check that fails decides the status, and saves collected up to then stay in the
// result. The write probe comes last, so a folder refused for another reason is never written to.
SaveFolder::Inspection SaveFolder::inspect(const fs::path& chosen, const ReleaseCatalog& catalog,
                                           std::string_view release_id) {
    FilesProvider& files = files_provider();
    Inspection inspection;
    const fs::path root = without_trailing_separator(chosen);
    std::error_code code;
    if (!files.exists(root, code)) {
        inspection.status = Status::Missing;
        inspection.error = "the folder is not available";
        return inspection;
    }
    if (!files.is_directory(root, code)) {
        inspection.status = Status::NotADirectory;
        inspection.error = "the selected path is not a folder";
        return inspection;
    }
    const std::string last = path_to_utf8(root.filename());
    if (last == "slot0" || last == "slot1") {
        inspection.status = Status::SlotDirectorySelected;
        inspection.suggested_root = root.parent_path();
        inspection.error = "this is a slot folder; choose the folder that contains it";
        return inspection;
    }
    if (!root_length_fits(root, &inspection.error)) {
        inspection.status = Status::GameCannotRead;
        return inspection;
    }

    for (int slot = 0; slot < slot_count; ++slot) {
        const fs::path dir = slot_directory(root, slot);
        const std::string dir_name = path_to_utf8(dir.filename());
        code.clear();
        // A missing slot folder is no error: a root with neither one ends as Empty if it is
        // writable, and initialize can create them.
        if (!files.exists(dir, code)) continue;
        if (!files.is_directory(dir, code)) {
            inspection.status = Status::GameCannotRead;
            inspection.error = dir_name + " is not a folder";
            return inspection;
        }
        code.clear();
        const std::vector<FileEntry> entries = files.list(dir, false, code);
        int blocks = 0;
        for (const FileEntry& entry : entries) {
            const std::string name = path_to_utf8(entry.path.filename());
            if (name.empty() || name.front() == '.') continue;
            // Folders, links and other irregular entries get size 0, so the size test below
            // rejects them too.
            const std::uint64_t size = entry.regular && !entry.symlink ? entry.size : 0;
            if (code || !listable_name(name) || size == 0 || size % block_bytes != 0) {
                inspection.status = Status::GameCannotRead;
                inspection.error =
                    "the " + dir_name + " folder contains " + name + ", which is not a memory card save";
                return inspection;
            }
            // A save that matches no catalogue release keeps an empty release_id and the status
            // Valid without its contents being checked.
            Save save{slot, name, size, {}, SovSave::Status::Valid};
            if (const ReleaseCatalog::Release* release = catalog.by_card_filename(name)) {
                save.release_id = release->id;
                // Only a save of exactly one size can be valid; nothing else is read into memory.
                std::vector<std::uint8_t> bytes;
                // A file that can't be read is also reported as WrongSize. This status describes
                // the save alone and does not change the folder's verdict.
                save.status = size == SovSave::file_bytes && AtomicFile::read_bytes(entry.path, bytes)
                                  ? SovSave::validate(bytes)
                                  : SovSave::Status::WrongSize;
            }
            inspection.saves.push_back(std::move(save));
            blocks += static_cast<int>(size / block_bytes);
        }
        if (code) {
            inspection.status = Status::Unreadable;
            inspection.error = "cannot read " + path_to_utf8(dir) + ": " + code.message();
            return inspection;
        }
        // Counted per slot: seven saves of 16384 bytes take 14 blocks and fit, an eighth makes 16
        // and does not.
        if (blocks > slot_blocks) {
            inspection.status = Status::GameCannotRead;
            inspection.error =
                "the " + dir_name + " folder holds more than " + std::to_string(slot_blocks) + " blocks";
            return inspection;
        }
    }

    // Runs after both slots are listed, so an unreadable slot 1 outranks a foreign edition in slot
    // 0. Saves of no known release are let through.
    for (const Save& save : inspection.saves) {
        if (!save.release_id.empty() && save.release_id != release_id) {
            inspection.status = Status::OtherRegion;
            inspection.error = save.name + " is a save from another edition of the game";
            return inspection;
        }
    }

    bool writable = true;
    for (int slot = 0; slot < slot_count; ++slot) {
        const fs::path dir = slot_directory(root, slot);
        code.clear();
        // The probe stands left of && so that each existing folder is tried even after one has
        // failed.
        if (files.exists(dir, code)) writable = directory_writable(dir) && writable;
    }
    // The root is probed as well because an import creates its staging and backup folders there.
    writable = directory_writable(root) && writable;
    if (!writable) {
        inspection.status = Status::NotWritable;
        inspection.error = "the folder is read-only, so the game could not save there";
        return inspection;
    }
    inspection.status = inspection.saves.empty() ? Status::Empty : Status::Ready;
    return inspection;
}

// The game refuses SOV_CARD_ROOT at this length and would silently fall back to its own cards.
bool SaveFolder::root_length_fits(const fs::path& root, std::string* error) {
    // Measured in the platform's own path units: bytes on POSIX, UTF-16 units on Windows. A length
    // of 259 passes and 260 is refused.
    const std::size_t length = root.native().size();
    if (length < max_root_characters) return true;
    if (error != nullptr)
        *error = "its path is " + std::to_string(length) + " characters long, and the game needs it to be shorter than " +
                 std::to_string(max_root_characters);
    return false;
}

// Stops at the first failure; a slot0 folder created before slot1 failed is left in place.
bool SaveFolder::initialize(const fs::path& root, std::string* error) {
    FilesProvider& files = files_provider();
    for (int slot = 0; slot < slot_count; ++slot) {
        const fs::path dir = slot_directory(root, slot);
        std::error_code code;
        files.create_directories(dir, code);
        if (code) {
            if (error != nullptr) *error = "cannot create " + path_to_utf8(dir) + ": " + code.message();
            return false;
        }
    }
    return true;
}

}  // namespace sov::launcher
