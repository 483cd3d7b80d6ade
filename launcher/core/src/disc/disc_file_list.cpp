/*
 * Compares in two passes, first disc against manifest, then manifest against disc.
 */
#include "disc/disc_file_list.h"

#include <string_view>
#include <unordered_set>

namespace sov::launcher {

std::vector<std::string> file_list_differences(const std::vector<Iso9660Reader::File>& disc,
                                               const FileManifest& manifest) {
    std::vector<std::string> problems;
    // The views point into the strings of disc, which outlive this call.
    std::unordered_set<std::string_view> on_disc;
    on_disc.reserve(disc.size());
    for (const Iso9660Reader::File& file : disc) {
        on_disc.insert(file.path);
        const FileManifest::Entry* entry = manifest.find(file.path);
        if (!entry || entry->bytes != file.bytes) problems.push_back(file.path);
    }
    // A file of the wrong size is in on_disc, so this pass does not report it again.
    for (const FileManifest::Entry& entry : manifest.entries)
        if (!on_disc.count(entry.path)) problems.push_back(entry.path);
    return problems;
}

}  // namespace sov::launcher
