// The disk implementation of FilesProvider and the process-wide provider switch.
#include "common/files_provider.h"

#include <atomic>
#include <fstream>

namespace sov::launcher {
namespace fs = std::filesystem;
namespace {

// Forwards the FilesProvider interface to std::filesystem and file streams, and selects which
// provider the process uses. Callers go through `files_provider`, which returns the installed
// replacement or else one shared disk instance. Errors travel in the caller's error code, or in
// the stream's state for opened files. The path helpers convert to and from UTF-8, and
// `remove_files_named` works through whichever provider is active.
FileEntry entry_of(const fs::directory_entry& item) {
    // Per-entry failures leave the flags false and the size 0; they do not stop the listing.
    std::error_code ignored;
    FileEntry entry;
    entry.path = item.path();
    entry.directory = item.is_directory(ignored);
    entry.regular = item.is_regular_file(ignored);
    // The two checks above follow links and this one does not, so a link to a file is both
    // `regular` and `symlink`, and a broken link is only `symlink`.
    entry.symlink = item.is_symlink(ignored);
    if (entry.regular) {
        const std::uintmax_t size = item.file_size(ignored);
        // Each successful call clears `ignored`, so here it tells only about the size query.
        entry.size = ignored ? 0 : size;
    }
    return entry;
}

class DiskFilesProvider final : public FilesProvider {
public:
    bool exists(const fs::path& path, std::error_code& code) override {
        const fs::file_status status = fs::status(path, code);
        if (fs::status_known(status)) {
            // `fs::status` can set an error for a missing path too. That is a definite answer, so
            // the code is cleared; it stays set only when the status could not be determined.
            code.clear();
            return fs::exists(status);
        }
        return false;
    }

    bool is_directory(const fs::path& path, std::error_code& code) override {
        return fs::is_directory(path, code);
    }

    bool is_regular_file(const fs::path& path, std::error_code& code) override {
        return fs::is_regular_file(path, code);
    }

    std::uint64_t file_size(const fs::path& path, std::error_code& code) override {
        const std::uintmax_t size = fs::file_size(path, code);
        // On failure the library returns the largest value, which a caller could take for a huge
        // file.
        return code ? 0 : size;
    }

    fs::file_time_type last_write_time(const fs::path& path, std::error_code& code) override {
        return fs::last_write_time(path, code);
    }

    std::vector<FileEntry> list(const fs::path& folder, bool recursive, std::error_code& code) override {
        std::vector<FileEntry> entries;
        code.clear();
        if (recursive) {
            // Without options the walk lists links to folders but does not descend into them, so a
            // link cycle cannot trap it.
            fs::recursive_directory_iterator it(folder, code);
            for (; !code && it != fs::recursive_directory_iterator(); it.increment(code)) {
                entries.push_back(entry_of(*it));
            }
        } else {
            fs::directory_iterator it(folder, code);
            for (; !code && it != fs::directory_iterator(); it.increment(code)) {
                entries.push_back(entry_of(*it));
            }
        }
        return entries;
    }

    bool create_directories(const fs::path& path, std::error_code& code) override {
        // False also when the folder already exists, so callers must judge failure by `code`, as
        // `AtomicFile::write` does.
        return fs::create_directories(path, code);
    }

    bool remove(const fs::path& path, std::error_code& code) override { return fs::remove(path, code); }

    std::uint64_t remove_all(const fs::path& path, std::error_code& code) override {
        const std::uintmax_t count = fs::remove_all(path, code);
        // The library signals failure with the largest value; callers get 0 and the reason in
        // `code`.
        return count == static_cast<std::uintmax_t>(-1) ? 0 : count;
    }

    void rename(const fs::path& from, const fs::path& to, std::error_code& code) override {
        fs::rename(from, to, code);
    }

    bool copy_file(const fs::path& from, const fs::path& to, fs::copy_options options,
                   std::error_code& code) override {
        return fs::copy_file(from, to, options, code);
    }

    void copy(const fs::path& from, const fs::path& to, fs::copy_options options, std::error_code& code) override {
        fs::copy(from, to, options, code);
    }

    fs::space_info space(const fs::path& path, std::error_code& code) override { return fs::space(path, code); }

    fs::path weakly_canonical(const fs::path& path, std::error_code& code) override {
        return fs::weakly_canonical(path, code);
    }

    bool equivalent(const fs::path& first, const fs::path& second, std::error_code& code) override {
        return fs::equivalent(first, second, code);
    }

    void permissions(const fs::path& path, fs::perms permissions, std::error_code& code) override {
        // `replace` sets exactly the given bits instead of adding to or removing from the present
        // ones.
        fs::permissions(path, permissions, fs::perm_options::replace, code);
    }

    std::unique_ptr<std::istream> open_read(const fs::path& path, std::ios::openmode mode) override {
        return std::make_unique<std::ifstream>(path, mode | std::ios::in);
    }

    std::unique_ptr<std::ostream> open_write(const fs::path& path, std::ios::openmode mode) override {
        return std::make_unique<std::ofstream>(path, mode | std::ios::out);
    }
};

// Not owned. The release store pairs with the acquire load in `files_provider`, so a thread that
// sees the pointer also sees the finished object behind it.
std::atomic<FilesProvider*> g_replacement{nullptr};

}  // namespace

FilesProvider& files_provider() {
    if (FilesProvider* replacement = g_replacement.load(std::memory_order_acquire)) {
        return *replacement;
    }
    // Never destroyed: background work that outlives main's locals may still read files at exit.
    static DiskFilesProvider* const disk = new DiskFilesProvider;
    return *disk;
}

void use_files_provider(FilesProvider* provider) {
    g_replacement.store(provider, std::memory_order_release);
}

std::string path_to_utf8(const fs::path& path) {
    // `string()` would use the system's narrow encoding on Windows, which may be unable to hold
    // the name; the UTF-8 bytes are copied unchanged instead.
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

fs::path path_from_utf8(const std::string& text) {
    // The char8_t string marks the bytes as UTF-8; a plain string would be read in the native
    // narrow encoding.
    return fs::path(std::u8string(text.begin(), text.end()));
}

int remove_files_named(const fs::path& folder, const std::function<bool(std::string_view)>& wanted) {
    FilesProvider& files = files_provider();
    std::error_code code;
    int removed = 0;
    // The listing is complete before the first removal, so deleting does not disturb the walk. If
    // the listing fails part-way, the entries it gathered are still handled.
    for (const FileEntry& entry : files.list(folder, false, code)) {
        std::error_code ignored;
        // The order matters: `wanted` is asked only about regular files that are not links, and
        // the removal runs last, so only files really removed are counted.
        if (entry.regular && !entry.symlink && wanted(path_to_utf8(entry.path.filename())) &&
            files.remove(entry.path, ignored))
            ++removed;
    }
    return removed;
}

}  // namespace sov::launcher
