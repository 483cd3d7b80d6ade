#include "mods/mod_edits.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <utility>

namespace sov::mods {

namespace {

// What one edit keeps besides its bytes and its mod id: its entry in the path's list (room for
// the list to double), and the node of its range. An upper bound, so the memory it counts is
// never less than what it takes.
constexpr std::size_t k_edit_overhead = 2 * sizeof(ModEdits::Edit) + 128;
// A path's entry in the store, besides its key.
constexpr std::size_t k_path_overhead = 256;

// Disc paths match whatever the letter case: "bin/field.bin" is "BIN/FIELD.BIN".
std::string path_key(const std::string& path) {
    std::string key = path;
    for (char& c : key) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return key;
}

// In 64 bits, so an edit at 0xFFFFFFFF does not wrap round to the start of the file.
std::uint64_t end_of(std::uint32_t offset, const std::string& bytes) {
    return std::uint64_t{offset} + bytes.size();
}

std::string hex_offset(std::uint32_t offset) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(offset));
    return text;
}

}  // namespace

const ModEdits::Edit& ModEdits::first_overlap(const std::vector<Edit>& edits, const std::string& mod_id,
                                              std::uint64_t begin, std::uint64_t end, std::size_t& walked) {
    for (const Edit& other : edits) {
        ++walked;
        if (other.mod_id == mod_id) continue;
        if (end_of(other.offset, other.bytes) <= begin || end <= other.offset) continue;
        return other;
    }
    return edits.back();  // the ranges said there is one: not reached
}

bool ModEdits::add(const std::string& mod_id, const std::string& path, std::uint32_t offset, std::string bytes,
                   std::string& error, std::size_t* walked) {
    std::size_t looked = 0;
    const std::uint64_t begin = offset;
    const std::uint64_t end = end_of(offset, bytes);
    const std::string key = path_key(path);
    const auto found = by_path_.find(key);
    PathEdits* list = found == by_path_.end() ? nullptr : &found->second;

    // The ranges that overlap the new edit: the one starting just before it may reach into it.
    std::uint64_t merged_begin = begin;
    std::uint64_t merged_end = end;
    std::map<std::uint64_t, Range>::iterator first;
    std::map<std::uint64_t, Range>::iterator last;
    bool overlapping = false;
    if (list) {
        first = list->ranges.upper_bound(begin);
        if (first != list->ranges.begin() && std::prev(first)->second.end > begin) --first;
        for (last = first; last != list->ranges.end() && last->first < end; ++last) {
            ++looked;
            if (last->second.mod_id == mod_id) continue;
            const Edit& other = first_overlap(list->edits, mod_id, begin, end, looked);
            error = "its edit to " + path + " at " + hex_offset(offset) + " overlaps one " + other.mod_id +
                    " made at " + hex_offset(other.offset) + "; two mods can't change the same bytes";
            if (walked) *walked = looked;
            return false;
        }
        overlapping = first != last;
        if (overlapping) {
            merged_begin = std::min(merged_begin, first->first);
            merged_end = std::max(merged_end, std::prev(last)->second.end);
        }
    }
    if (walked) *walked = looked;

    const std::size_t kept =
        bytes.size() + 2 * mod_id.size() + k_edit_overhead + (list ? 0 : key.size() + k_path_overhead);
    Holder* holder = nullptr;
    if (const auto account = holders_.find(mod_id); account != holders_.end()) holder = &account->second;
    if (holder && !holder->account->keep(kept)) {
        error.clear();
        return false;
    }
    try {
        // Everything that may throw comes before the first change, so a failure changes nothing
        // (but an empty list for a new path, which is as good as none).
        Edit edit{mod_id, offset, std::move(bytes)};
        std::map<std::uint64_t, Range> made;
        made.emplace(merged_begin, Range{merged_end, mod_id});
        auto range = made.extract(made.begin());
        if (!list) list = &by_path_[key];
        std::vector<Edit>& edits = list->edits;
        if (edits.size() == edits.capacity()) edits.reserve(std::max<std::size_t>(8, 2 * edits.size()));
        if (overlapping) list->ranges.erase(first, last);  // the merged range covers them
        list->ranges.insert(std::move(range));
        list->edits.push_back(std::move(edit));
    } catch (...) {
        if (holder) holder->account->give_back(kept);
        throw;
    }
    if (holder) holder->held += kept;
    return true;
}

int ModEdits::apply(const std::string& mod_id, const char* path, std::uint8_t* data, std::size_t size,
                    std::string& error) const {
    if (path == nullptr) return 0;
    const auto found = by_path_.find(path_key(path));
    if (found == by_path_.end()) return 0;
    const std::vector<Edit>& edits = found->second.edits;
    // Every edit is checked before any is written, so a file gets all of a mod's edits or none.
    for (const Edit& edit : edits) {
        if (edit.mod_id != mod_id || end_of(edit.offset, edit.bytes) <= size) continue;
        error = "its edit to " + std::string(path) + " at " + hex_offset(edit.offset) + " (" +
                std::to_string(edit.bytes.size()) + " bytes) is past the end of the file, which has " +
                std::to_string(size);
        return -1;
    }
    bool changed = false;
    for (const Edit& edit : edits) {
        if (edit.mod_id != mod_id || edit.bytes.empty()) continue;
        std::uint8_t* at = data + edit.offset;
        if (std::memcmp(at, edit.bytes.data(), edit.bytes.size()) == 0) continue;
        std::memcpy(at, edit.bytes.data(), edit.bytes.size());
        changed = true;
    }
    return changed ? 1 : 0;
}

void ModEdits::give_back(const std::string& mod_id) {
    const auto holder = holders_.find(mod_id);
    if (holder == holders_.end() || holder->second.held == 0) return;
    holder->second.account->give_back(holder->second.held);
    holder->second.held = 0;
}

void ModEdits::clear(const std::string& mod_id) {
    for (auto it = by_path_.begin(); it != by_path_.end();) {
        std::erase_if(it->second.edits, [&](const Edit& edit) { return edit.mod_id == mod_id; });
        std::erase_if(it->second.ranges, [&](const auto& range) { return range.second.mod_id == mod_id; });
        it = it->second.edits.empty() ? by_path_.erase(it) : std::next(it);
    }
    give_back(mod_id);
}

void ModEdits::clear_all() {
    by_path_.clear();
    for (auto& [mod_id, holder] : holders_) give_back(mod_id);
}

std::size_t ModEdits::count(const std::string& mod_id) const {
    std::size_t total = 0;
    for (const auto& [key, list] : by_path_) {
        total += static_cast<std::size_t>(
            std::count_if(list.edits.begin(), list.edits.end(), [&](const Edit& edit) { return edit.mod_id == mod_id; }));
    }
    return total;
}

void ModEdits::attach(const std::string& mod_id, Account& account) { holders_[mod_id] = Holder{&account, 0}; }

bool ModEdits::detach(const std::string& mod_id, const Account& account) {
    const auto holder = holders_.find(mod_id);
    if (holder == holders_.end() || holder->second.account != &account) return false;
    holders_.erase(holder);
    return true;
}

ModEdits& mod_edits() {
    static ModEdits edits;
    return edits;
}

}  // namespace sov::mods
