#include "mods/mod_edits.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

namespace sov::mods {

namespace {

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

bool ModEdits::add(const std::string& mod_id, const std::string& path, std::uint32_t offset, std::string bytes,
                   std::string& error) {
    std::vector<Edit>& edits = by_path_[path_key(path)];
    const std::uint64_t end = end_of(offset, bytes);
    for (const Edit& other : edits) {
        if (other.mod_id == mod_id) continue;
        if (end_of(other.offset, other.bytes) <= offset || end <= other.offset) continue;
        error = "its edit to " + path + " at " + hex_offset(offset) + " overlaps one " + other.mod_id + " made at " +
                hex_offset(other.offset) + "; two mods can't change the same bytes";
        return false;
    }
    edits.push_back(Edit{mod_id, offset, std::move(bytes)});
    return true;
}

int ModEdits::apply(const std::string& mod_id, const char* path, std::uint8_t* data, std::size_t size,
                    std::string& error) const {
    if (path == nullptr) return 0;
    const auto found = by_path_.find(path_key(path));
    if (found == by_path_.end()) return 0;
    const std::vector<Edit>& edits = found->second;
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

void ModEdits::clear(const std::string& mod_id) {
    for (auto it = by_path_.begin(); it != by_path_.end();) {
        std::erase_if(it->second, [&](const Edit& edit) { return edit.mod_id == mod_id; });
        it = it->second.empty() ? by_path_.erase(it) : std::next(it);
    }
}

void ModEdits::clear_all() { by_path_.clear(); }

std::size_t ModEdits::count(const std::string& mod_id) const {
    std::size_t total = 0;
    for (const auto& [key, edits] : by_path_) {
        total += static_cast<std::size_t>(
            std::count_if(edits.begin(), edits.end(), [&](const Edit& edit) { return edit.mod_id == mod_id; }));
    }
    return total;
}

ModEdits& mod_edits() {
    static ModEdits edits;
    return edits;
}

}  // namespace sov::mods
