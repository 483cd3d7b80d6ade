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

    /// The memory of a mod that what the store keeps for it counts against: `keep` is asked
    /// before an edit is stored and may refuse it, `give_back` hands back what dropped edits held.
    class Account {
    public:
        virtual bool keep(std::size_t bytes) = 0;
        virtual void give_back(std::size_t bytes) = 0;

    protected:
        ~Account() = default;
    };

    /// Stores the edit unless it overlaps an edit of another mod for the same path (any letter
    /// case), or the mod's account refuses the memory it takes; then false, with the reason in
    /// `error` for an overlap and `error` empty for the memory, and nothing stored. `walked`,
    /// when given, is set to the stored edits looked at.
    bool add(const std::string& mod_id, const std::string& path, std::uint32_t offset, std::string bytes,
             std::string& error, std::size_t* walked = nullptr);
    /// Writes the mod's edits of `path` over `data`: 1 when a byte changed, 0 when none did, -1
    /// (with `error`, data untouched) when one of them ends past `size`.
    int apply(const std::string& mod_id, const char* path, std::uint8_t* data, std::size_t size,
              std::string& error) const;
    /// Drops the mod's edits everywhere; paths left without edits are forgotten.
    void clear(const std::string& mod_id);
    void clear_all();
    /// How many edits the mod has stored, over all paths.
    std::size_t count(const std::string& mod_id) const;

    /// Counts what the store keeps for `mod_id` from now on against `account`, until detached.
    void attach(const std::string& mod_id, Account& account);
    /// Stops counting for `mod_id` when `account` is its account; true when it was.
    bool detach(const std::string& mod_id, const Account& account);

private:
    struct Range {
        std::uint64_t end;
        std::string mod_id;
    };
    struct PathEdits {
        std::vector<Edit> edits;  // in the order they were added
        // The byte ranges the edits cover, by where they start: a mod's overlapping edits are one
        // range, and ranges of different mods never overlap, so the one that could overlap a new
        // edit from before it is the one that starts just before it.
        std::map<std::uint64_t, Range> ranges;
    };
    struct Holder {
        Account* account = nullptr;
        std::size_t held = 0;
    };

    /// The first edit of another mod in list order that overlaps the range, for the refusal.
    static const Edit& first_overlap(const std::vector<Edit>& edits, const std::string& mod_id, std::uint64_t begin,
                                     std::uint64_t end, std::size_t& walked);
    void give_back(const std::string& mod_id);

    std::map<std::string, PathEdits> by_path_;
    std::map<std::string, Holder> holders_;
};

/// The process-wide store.
ModEdits& mod_edits();

}  // namespace sov::mods
