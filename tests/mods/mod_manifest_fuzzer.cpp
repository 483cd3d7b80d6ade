// Fuzz target: any mod.json text through the manifest reader and, when it reads, the relation
// check. The files come from memory: every script path names a file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "mods/mod_files_provider.h"
#include "mods/mod_manifest.h"
#include "mods/mod_relations.h"

namespace {

// Only the manifest's file name can be read or sized, and both answers come from the same string,
// so the two can't disagree within a run.
class MemoryFiles final : public sov::mods::ModFilesProvider {
public:
    std::string manifest;
    bool read(const std::filesystem::path& path, std::string& bytes) override {
        if (path.filename() != sov::mods::manifest_name) return false;
        bytes = manifest;
        return true;
    }
    std::optional<std::uint64_t> size(const std::filesystem::path& path) override {
        if (path.filename() != sov::mods::manifest_name) return std::nullopt;
        return manifest.size();
    }
    bool is_file(const std::filesystem::path&) override { return true; }
    bool is_folder(const std::filesystem::path&) override { return true; }
    bool files_under(const std::filesystem::path&, std::vector<std::filesystem::path>&) override { return true; }
    bool write(const std::filesystem::path&, const std::string&) override { return false; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static MemoryFiles files;
    // The provider is handed over as a pointer, so the object is static and outlives each call.
    sov::mods::use_mod_files_provider(&files);
    // The length is passed because fuzz data has no closing zero and may hold zero bytes.
    files.manifest.assign(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto manifest = sov::mods::read_manifest("/mods/fuzz.mod", "SLUS-04729", error);
    if (manifest) {
        // One text gives one manifest, so it is listed twice to give the check a pair.
        const std::vector<const sov::mods::ModManifest*> list{&*manifest, &*manifest};
        sov::mods::check_relations(list);
        // The results are dropped: a run fails by crashing or tripping a sanitizer, not by a wrong
        // answer.
        for (const auto& need : manifest->needs) sov::mods::in_range(manifest->parsed_version, need.range);
    }
    return 0;
}
