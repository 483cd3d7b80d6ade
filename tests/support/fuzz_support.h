#pragma once
// What the fuzz targets of the game's disc files share: files served from memory under their disc
// paths, guard bytes behind a file loaded into one of the game's fixed buffers (the buffer itself
// would hide a read past the file; the address sanitizer catches one that touches the guard), and
// runs whose messages stay out of the fuzzer's output (fuzz_quiet.h).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "cd/cd_disc.h"
#include "cd/cd_disc_root.h"

#include "support/fuzz_quiet.h"

#ifdef SOV_FUZZ_GUARDS
#include <sanitizer/asan_interface.h>
#endif

namespace fuzz {

/// The input's bytes one after another; past the end, zeros.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t byte(void) { return at_ < size_ ? data_[at_++] : 0; }
    /// The bytes not taken yet.
    const std::uint8_t* rest(void) const { return data_ + at_; }
    std::size_t left(void) const { return size_ - at_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

/// Disc files held in memory, by their path relative to the disc root; other paths are read from
/// the host's disc folder. Installed as the disc layer's files provider while it lives.
class MemoryDisc {
public:
    MemoryDisc() : provider_{read, exists, size, this} { sov_disc_use_files_provider(&provider_); }
    /// A disc at a root no host folder has, whose resources are the `count` rows of `table` (kept
    /// by pointer): only the files put or served are there.
    MemoryDisc(const SovNativeCdResourcePath* table, std::size_t count) : MemoryDisc() {
        sov_native_cd_set_disc_root("/fuzz-disc");
        sov_native_cd_use_resource_table(table, count);
        table_ = table;
        rows_ = count;
        cdrom_reset();
    }
    template <std::size_t N>
    explicit MemoryDisc(const SovNativeCdResourcePath (&table)[N]) : MemoryDisc(table, N) {}
    ~MemoryDisc() { sov_disc_use_files_provider(nullptr); }
    MemoryDisc(const MemoryDisc&) = delete;
    MemoryDisc& operator=(const MemoryDisc&) = delete;

    /// Serves `bytes` as the file at `path` (an empty file reads as missing).
    void put(const std::string& path, const std::uint8_t* bytes, std::size_t count) {
        files_[path].assign(bytes, bytes + count);
    }
    void put(const std::string& path, std::vector<std::uint8_t> bytes) { files_[path] = std::move(bytes); }
    /// The disc path the rows give resource `resource` ("" when no row names it).
    const char* path_of(std::int32_t resource) const {
        for (std::size_t i = 0; i < rows_; ++i)
            if (table_[i].resource_index == resource) return table_[i].relative_path;
        return "";
    }
    /// Serves the input's bytes not taken yet as the file of resource `resource`, and empties the
    /// disc queue so that the input starts with an idle drive.
    void serve(std::int32_t resource, const Input& in) {
        put(path_of(resource), in.rest(), in.left());
        cdrom_reset();
    }

private:
    const std::vector<std::uint8_t>* find(const char* path) const {
        const std::size_t length = std::strlen(path);
        for (const auto& [name, bytes] : files_)
            if (length > name.size() && path[length - name.size() - 1] == '/' &&
                std::strcmp(path + length - name.size(), name.c_str()) == 0)
                return &bytes;
        return nullptr;
    }
    static void* read(void* context, const char* path, std::size_t* out) {
        const auto* file = static_cast<const MemoryDisc*>(context)->find(path);
        if (file == nullptr) return sov_disc_host_files_provider()->read(nullptr, path, out);
        // Exactly the file's bytes, so that the disc layer's own reads past them are caught too.
        void* copy = std::malloc(file->empty() ? 1 : file->size());
        if (copy != nullptr && !file->empty()) std::memcpy(copy, file->data(), file->size());
        *out = file->size();
        return copy;
    }
    static int exists(void* context, const char* path) {
        const auto* file = static_cast<const MemoryDisc*>(context)->find(path);
        return file != nullptr ? 1 : sov_disc_host_files_provider()->exists(nullptr, path);
    }
    static long long size(void* context, const char* path) {
        const auto* file = static_cast<const MemoryDisc*>(context)->find(path);
        return file != nullptr ? static_cast<long long>(file->size()) : sov_disc_host_files_provider()->size(nullptr, path);
    }

    SovDiscFilesProvider provider_;
    const SovNativeCdResourcePath* table_ = nullptr;
    std::size_t rows_ = 0;
    std::map<std::string, std::vector<std::uint8_t>> files_;
};

/// Guard bytes: while a Guards lives, reads and writes of its regions are sanitizer reports.
class Guards {
public:
    Guards() = default;
    ~Guards() { release(); }
    Guards(const Guards&) = delete;
    Guards& operator=(const Guards&) = delete;

    /// Guards the `count` bytes from `at` (the rest of a fixed buffer behind a file loaded there).
    void guard(const void* at, std::size_t count) {
        if (count == 0) return;
#ifdef SOV_FUZZ_GUARDS
        __asan_poison_memory_region(at, count);
#endif
        regions_.emplace_back(at, count);
    }
    /// Guards the rest of the buffer [begin, begin + room) behind its first `used` bytes.
    void guard_rest(const void* begin, std::size_t room, std::size_t used) {
        if (used < room) guard(static_cast<const std::uint8_t*>(begin) + used, room - used);
    }
    void release() {
#ifdef SOV_FUZZ_GUARDS
        for (const auto& [at, count] : regions_) __asan_unpoison_memory_region(at, count);
#endif
        regions_.clear();
    }

private:
    std::vector<std::pair<const void*, std::size_t>> regions_;
};

}  // namespace fuzz
