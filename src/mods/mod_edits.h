#pragma once
// Bytes that mod scripts plan to write over disc files as the game reads them; the user's files
// on disk are never touched. Two mods may not change the same bytes; a mod may overwrite its own.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace sov::mods {

class ModEdits {
public:
    struct Edit {
        std::string mod_id;
        std::uint32_t offset = 0;
        std::string bytes;
    };

    /// Stores the edit unless it overlaps an edit of another mod for the same path (any letter
    /// case); then false with the reason in `error` and nothing stored.
    bool add(const std::string& mod_id, const std::string& path, std::uint32_t offset, std::string bytes,
             std::string& error);
    /// Writes the mod's edits of `path` over `data`: 1 when a byte changed, 0 when none did, -1
    /// (with `error`, data untouched) when one of them ends past `size`.
    int apply(const std::string& mod_id, const char* path, std::uint8_t* data, std::size_t size,
              std::string& error) const;
    /// Drops the mod's edits everywhere; paths left without edits are forgotten.
    void clear(const std::string& mod_id);
    void clear_all();
    /// How many edits the mod has stored, over all paths.
    std::size_t count(const std::string& mod_id) const;

private:
    std::map<std::string, std::vector<Edit>> by_path_;
};

/// The process-wide store.
ModEdits& mod_edits();

}  // namespace sov::mods
