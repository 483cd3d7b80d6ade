#pragma once
// The launcher's view of the user's mods: the mods folder and the example mods that come with
// the launcher, what the game will make of each, "mods.ini", and adding and removing mod folders.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mods/mod_manifest.h"
#include "mods/mods_ini.h"

namespace sov::launcher {

struct ModEntry {
    std::string id;           ///< the folder's name
    std::string name;         ///< the manifest's name; the id when refused
    std::string version;
    std::string author;
    std::string description;
    bool enabled = false;      ///< listed in mods.ini
    bool off_in_game = false;  ///< enabled, with its in-game toggle off
    bool bundled = false;      ///< an example mod, not in the mods folder
    bool changes_gameplay = false;  ///< runs scripts
    std::vector<std::string> switches;
    std::string refused;       ///< why the game would refuse it; empty when it reads
    std::vector<std::string> overridden_switches;  ///< set again by an active mod lower in the list
    std::vector<std::string> overridden_by;        ///< active mods higher up whose switches it overrides
    std::optional<mods::ModManifest> manifest;
    std::string unmet;
    std::vector<std::string> clashes;
    std::vector<std::string> warnings;
};

class ModLibrary {
public:
    static constexpr const char* enabled_list_name = "mods.ini";

    /// What `set_aside_unreadable_list` found.
    struct ListCheck {
        enum class Status { Readable = 0, KeptAside = 1, Unreadable = 2 };
        Status status = Status::Readable;  ///< Readable also when there is no mods.ini yet
        std::string reason;                ///< why mods.ini couldn't be read
        std::string kept_as;               ///< the name it was moved to (`KeptAside`)
        ModsIni list;                      ///< what it holds (`Readable`); empty otherwise
    };
    /// What a save against a reading the caller holds did.
    enum class SaveStatus { Saved = 0, Unreadable = 1, Failed = 2 };

    /// An empty `game` stands for the North American disc.
    ModLibrary(std::filesystem::path folder, std::filesystem::path bundled, std::string game);

    const std::filesystem::path& folder() const { return folder_; }
    /// Every mod of both folders, the enabled ones first in load order; never fails.
    std::vector<ModEntry> scan() const;
    /// The same with the enabled and in-game-off ids of `list`, a reading of mods.ini the caller
    /// holds, in place of the file's.
    std::vector<ModEntry> scan(const ModsIni& list) const;
    /// Recomputes unmet needs, clashes, warnings and switch overrides for the list's order.
    static void resolve_conflicts(std::vector<ModEntry>& entries);
    /// Pairs of ids of listed mods that can't be on together.
    static std::vector<std::pair<std::string, std::string>> clashing(const std::vector<ModEntry>& entries);
    /// A mods.ini that is there but can't be read goes aside under a name of its own
    /// ("mods.ini.corrupt-<seconds>"), so that the next save starts a new list instead of writing
    /// over it; when it can't be moved either, every save refuses to replace it.
    ListCheck set_aside_unreadable_list() const;
    /// Rewrites mods.ini for the list, keeping the stored seed; refuses when the mods.ini there
    /// can't be read.
    bool save(const std::vector<ModEntry>& entries, std::string* error = nullptr) const;
    /// Rewrites mods.ini for the list with `seed` (none: no seed line).
    bool save(const std::vector<ModEntry>& entries, std::optional<std::uint32_t> seed,
              std::string* error = nullptr) const;
    /// Rewrites mods.ini for the list with `seed`, against `held`, the reading of mods.ini the
    /// caller holds (which decides the "off=" lines that stay), and puts what was written in its
    /// place. The file itself decides nothing: `Unreadable`, with the reason, when it is there but
    /// can't be read, so that what it may hold now is not written over; `Failed` when the write
    /// failed.
    SaveStatus save_held(const std::vector<ModEntry>& entries, ModsIni& held, std::optional<std::uint32_t> seed,
                         std::string* error = nullptr) const;
    std::optional<std::uint32_t> seed() const;
    static std::optional<std::uint32_t> parse_seed(std::string_view text);
    /// True when an active mod asks for a seed.
    static bool wants_seed(const std::vector<ModEntry>& entries);
    /// The valid id in a candidate mod folder's mod.json.
    static std::optional<std::string> source_id(const std::filesystem::path& source, std::string* error = nullptr);
    bool installed(const std::string& id) const;
    /// Copies a mod folder into the mods folder; its id, or nothing with the reason.
    std::optional<std::string> add(const std::filesystem::path& source, bool replace,
                                   std::string* error = nullptr) const;
    /// Deletes an installed mod's folder: it leaves its id first, then is deleted.
    bool remove(const std::string& id, std::string* error = nullptr) const;

private:
    std::filesystem::path folder_;
    std::filesystem::path bundled_;
    std::string game_;
};

/// An entry that the game would load: enabled, read and not refused.
bool mod_entry_active(const ModEntry& entry);
/// The names of the sub-folders of `folder`, sorted byte-wise; hidden ones (".") left out.
std::vector<std::string> mod_folder_names(const std::filesystem::path& folder);
/// Mends what a replacement or a removal cut short by a killed launcher left in the mods folder:
/// an installed mod that had stepped aside goes back under its id, and the library's staging
/// folders (a copy cut short, an old or removed mod not yet deleted) go.
void recover_mod_swaps(const std::filesystem::path& folder);

}  // namespace sov::launcher
