// Listing the mods, mods.ini and the relations and switch overrides between the listed mods.
#include "mods/mod_library.h"

#include <algorithm>
#include <map>

#include "common/atomic_file.h"
#include "common/clock_provider.h"
#include "common/files_provider.h"
#include "common/set_aside.h"
#include "mods/mod_relations.h"
#include "mods/mods_ini.h"

namespace sov::launcher {

namespace fs = std::filesystem;

namespace {

// The list as it stands; none, with the reason, when a file is there (or may be) but can't be read.
struct IniRead {
    // Empty only when the file could not be read; a file that is not there gives a list with
    // nothing in it.
    std::optional<ModsIni> ini;
    std::string error;
};

// Keeps "no file" apart from "can't tell". If the existence check itself fails, the read is still
// tried, and a success there counts. If both fail, the reason reported is the one from the check.
IniRead read_ini(const fs::path& folder) {
    const fs::path path = folder / ModLibrary::enabled_list_name;
    std::error_code code;
    if (!files_provider().exists(path, code) && !code) return {ModsIni{}, {}};
    std::string error;
    if (const std::optional<std::string> text = AtomicFile::read(path, &error)) return {parse_mods_ini(*text), {}};
    if (code) error = "cannot read " + path_to_utf8(path) + ": " + code.message();
    return {std::nullopt, std::move(error)};
}

// Anything that only shows the list reads an unreadable one as empty, as the game does.
ModsIni read_ini_or_empty(const fs::path& folder) { return read_ini(folder).ini.value_or(ModsIni{}); }

bool contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Writes the list for `entries` against `before`, the list as it stood, which becomes the list
// written once that is done.
bool write_list(const fs::path& folder, const std::vector<ModEntry>& entries, ModsIni& before,
                std::optional<std::uint32_t> seed, std::string* error) {
    // The order of the entries is the load order, so enabled ids are written exactly as they come.
    // Disabled mods leave no line.
    std::string text;
    for (const ModEntry& entry : entries)
        if (entry.enabled) text += entry.id + "\n";
    // An in-game toggle stays off only for a mod that stayed enabled; one turned on again here
    // starts with its toggle on.
    for (const ModEntry& entry : entries)
        if (entry.enabled && contains(before.enabled, entry.id) && contains(before.off, entry.id))
            text += "off=" + entry.id + "\n";
    if (seed) text += "seed=" + std::to_string(*seed) + "\n";
    if (!AtomicFile::write(folder / ModLibrary::enabled_list_name, text, error)) return false;
    // Parsed back from the text just written, so the next save compares against what is on disk.
    // If A had its toggle off and is saved as disabled, its "off" line is gone, and enabling it
    // later starts it on. A failed write leaves `before` unchanged.
    before = parse_mods_ini(text);
    return true;
}

}  // namespace

// Callers dereference the manifest after this test, so its presence is part of the condition.
bool mod_entry_active(const ModEntry& entry) { return entry.enabled && entry.refused.empty() && entry.manifest; }

ModLibrary::ModLibrary(fs::path folder, fs::path bundled, std::string game)
    : folder_(std::move(folder)), bundled_(std::move(bundled)), game_(game.empty() ? "SLUS-04729" : std::move(game)) {}

std::vector<ModEntry> ModLibrary::scan() const { return scan(read_ini_or_empty(folder_)); }

// Lists each mod once: enabled ones in the order of the list, then the rest by name.
std::vector<ModEntry> ModLibrary::scan(const ModsIni& ini) const {
    // Has to run before the folders are listed, so that the listing sees the result of the
    // recovery.
    recover_mod_swaps(folder_);
    const std::vector<std::string> own = mod_folder_names(folder_);
    std::vector<std::string> candidates = own;
    // A mod in the player's folder hides a bundled one of the same name. With own B and bundled A
    // and B, the candidates are A and B, and B is loaded from the player's folder. The search
    // relies on the names being sorted.
    for (const std::string& name : mod_folder_names(bundled_))
        if (!std::binary_search(own.begin(), own.end(), name)) candidates.push_back(name);
    // Bundled names were appended at the end, and the binary search below needs the whole list in
    // order.
    std::sort(candidates.begin(), candidates.end());

    std::vector<std::string> order;
    // An id whose folder is gone is left out of the entries, so the next save of these entries
    // drops it from the list too.
    for (const std::string& id : ini.enabled)
        if (std::binary_search(candidates.begin(), candidates.end(), id)) order.push_back(id);
    // Everything before this position is enabled. With B and X in the list but only A and B on
    // disk, the order is B, A and the count is 1.
    const std::size_t enabled_count = order.size();
    for (const std::string& id : candidates)
        if (!contains(ini.enabled, id)) order.push_back(id);

    std::vector<ModEntry> entries;
    for (std::size_t i = 0; i < order.size(); ++i) {
        ModEntry entry;
        entry.id = order[i];
        entry.enabled = i < enabled_count;
        entry.bundled = !std::binary_search(own.begin(), own.end(), entry.id);
        const fs::path folder = (entry.bundled ? bundled_ : folder_) / path_from_utf8(entry.id);
        std::string reason;
        entry.manifest = mods::read_manifest(folder, game_, reason);
        if (entry.manifest) {
            entry.name = entry.manifest->name;
            entry.version = entry.manifest->version;
            entry.author = entry.manifest->author;
            entry.description = entry.manifest->description;
            entry.changes_gameplay = !entry.manifest->scripts.empty();
            for (const auto& [name, on] : entry.manifest->switches) entry.switches.push_back(name);
        } else {
            // A mod whose manifest is refused stays in the list under its folder name with the
            // reason, so it can be shown, but it never counts as active.
            entry.name = entry.id;
            entry.refused = reason;
        }
        entry.off_in_game = entry.enabled && contains(ini.off, entry.id);
        entries.push_back(std::move(entry));
    }
    resolve_conflicts(entries);
    return entries;
}

// Works out everything anew from the order and the enabled flags, so it can be called again after
// either has changed. Old results are cleared on every entry, including those no longer active.
void ModLibrary::resolve_conflicts(std::vector<ModEntry>& entries) {
    std::vector<const mods::ModManifest*> manifests;
    // Runs parallel to `manifests`, so standings[i] belongs to active[i]. The pointers lead into
    // `entries`, which must not grow or be reordered meanwhile.
    std::vector<ModEntry*> active;
    for (ModEntry& entry : entries) {
        entry.unmet.clear();
        entry.clashes.clear();
        entry.warnings.clear();
        entry.overridden_switches.clear();
        entry.overridden_by.clear();
        if (mod_entry_active(entry)) {
            manifests.push_back(&*entry.manifest);
            active.push_back(&entry);
        }
    }
    const std::vector<mods::ModStanding> standings = mods::check_relations(manifests);
    for (std::size_t i = 0; i < active.size(); ++i) {
        active[i]->unmet = standings[i].unmet;
        active[i]->clashes = standings[i].clashes;
        active[i]->warnings = standings[i].warnings;
    }

    // The lowest runnable mod in the list that sets a switch wins it.
    std::map<std::string, ModEntry*> winners;
    // Later assignments replace earlier ones, so the last one stays. If A, B and C set the same
    // switch in that order, C wins, A and B list it as overridden, and C is marked as overriding
    // both.
    for (ModEntry* entry : active)
        if (entry->unmet.empty())
            for (const std::string& name : entry->switches) winners[name] = entry;
    for (ModEntry* entry : active) {
        // A mod with unmet requirements neither wins a switch nor counts as overridden.
        if (!entry->unmet.empty()) continue;
        for (const std::string& name : entry->switches) {
            // Always found: the loop above has stored a winner for each switch of each mod that
            // gets this far.
            ModEntry* winner = winners[name];
            if (winner == entry) continue;
            entry->overridden_switches.push_back(name);
            // Two mods can share several switches, but the id is noted only once.
            if (!contains(winner->overridden_by, entry->id)) winner->overridden_by.push_back(entry->id);
        }
    }
}

// Looks for the later mod in the clashes of the earlier one, so each pair comes out once, in list
// order.
std::vector<std::pair<std::string, std::string>> ModLibrary::clashing(const std::vector<ModEntry>& entries) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (std::size_t i = 0; i < entries.size(); ++i)
        for (std::size_t j = i + 1; j < entries.size(); ++j)
            if (contains(entries[i].clashes, entries[j].id)) pairs.emplace_back(entries[i].id, entries[j].id);
    return pairs;
}

bool ModLibrary::save(const std::vector<ModEntry>& entries, std::string* error) const {
    // Carries over the seed already in the file. If the file can't be read, the seed comes back
    // empty, but the call then refuses to write.
    return save(entries, seed(), error);
}

bool ModLibrary::save(const std::vector<ModEntry>& entries, std::optional<std::uint32_t> seed,
                      std::string* error) const {
    // Saving over a list that could not be read would lose the player's order, the mods kept off
    // in the game's menu and the seed.
    IniRead current = read_ini(folder_);
    if (!current.ini) {
        if (error) *error = "the mods.ini there can't be read, so it isn't saved over: " + current.error;
        return false;
    }
    return write_list(folder_, entries, *current.ini, seed, error);
}

// Reads the file only to make sure it may be replaced. Which toggles stay off is decided by
// `held`, the list the caller has kept, and a successful save brings that up to date.
ModLibrary::SaveStatus ModLibrary::save_held(const std::vector<ModEntry>& entries, ModsIni& held,
                                             std::optional<std::uint32_t> seed, std::string* error) const {
    IniRead current = read_ini(folder_);
    if (!current.ini) {
        if (error) *error = std::move(current.error);
        return SaveStatus::Unreadable;
    }
    return write_list(folder_, entries, held, seed, error) ? SaveStatus::Saved : SaveStatus::Failed;
}

std::optional<std::uint32_t> ModLibrary::seed() const { return read_ini_or_empty(folder_).seed; }

// A readable or absent list is returned as it is. Only an unreadable one is moved away under
// another name, and the status tells whether that worked; `reason` keeps the read error in both
// cases.
ModLibrary::ListCheck ModLibrary::set_aside_unreadable_list() const {
    ListCheck check;
    IniRead current = read_ini(folder_);
    if (current.ini) {
        check.list = std::move(*current.ini);
        return check;
    }
    check.reason = std::move(current.error);
    std::error_code code;
    const std::optional<fs::path> aside =
        set_aside(folder_ / enabled_list_name, ClockProvider::system().now_unix_seconds(), code);
    check.status = aside ? ListCheck::Status::KeptAside : ListCheck::Status::Unreadable;
    if (aside) check.kept_as = path_to_utf8(aside->filename());
    return check;
}

std::optional<std::uint32_t> ModLibrary::parse_seed(std::string_view text) { return parse_mods_seed(text); }

// The active test comes first because it guarantees a manifest to look into. A disabled or refused
// mod does not ask for a seed.
bool ModLibrary::wants_seed(const std::vector<ModEntry>& entries) {
    return std::any_of(entries.begin(), entries.end(),
                       [](const ModEntry& e) { return mod_entry_active(e) && e.manifest->seed; });
}

}  // namespace sov::launcher
