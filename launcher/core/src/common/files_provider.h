#pragma once
// The file system as the launcher core sees it: one replaceable provider, so tests and the
// application can stand in for the disk.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace sov::launcher {

struct FileEntry {
    std::filesystem::path path;
    bool directory = false;  ///< a folder, or a link to one
    bool regular = false;    ///< a regular file, or a link to one
    bool symlink = false;    ///< the entry itself is a symbolic link
    std::uint64_t size = 0;  ///< regular files only
};

class FilesProvider {
public:
    virtual ~FilesProvider() = default;
    /// False with `code` cleared when the path is missing; false with `code` set when unknown.
    virtual bool exists(const std::filesystem::path& path, std::error_code& code) = 0;
    virtual bool is_directory(const std::filesystem::path& path, std::error_code& code) = 0;
    virtual bool is_regular_file(const std::filesystem::path& path, std::error_code& code) = 0;
    virtual std::uint64_t file_size(const std::filesystem::path& path, std::error_code& code) = 0;
    virtual std::filesystem::file_time_type last_write_time(const std::filesystem::path& path,
                                                            std::error_code& code) = 0;
    /// Entries in the system's order; a failed walk keeps what it gathered and sets `code`.
    virtual std::vector<FileEntry> list(const std::filesystem::path& folder, bool recursive,
                                        std::error_code& code) = 0;
    virtual bool create_directories(const std::filesystem::path& path, std::error_code& code) = 0;
    virtual bool remove(const std::filesystem::path& path, std::error_code& code) = 0;
    virtual std::uint64_t remove_all(const std::filesystem::path& path, std::error_code& code) = 0;
    virtual void rename(const std::filesystem::path& from, const std::filesystem::path& to,
                        std::error_code& code) = 0;
    virtual bool copy_file(const std::filesystem::path& from, const std::filesystem::path& to,
                           std::filesystem::copy_options options, std::error_code& code) = 0;
    virtual void copy(const std::filesystem::path& from, const std::filesystem::path& to,
                      std::filesystem::copy_options options, std::error_code& code) = 0;
    virtual std::filesystem::space_info space(const std::filesystem::path& path, std::error_code& code) = 0;
    virtual std::filesystem::path weakly_canonical(const std::filesystem::path& path, std::error_code& code) = 0;
    virtual bool equivalent(const std::filesystem::path& first, const std::filesystem::path& second,
                            std::error_code& code) = 0;
    /// Replaces the permission bits.
    virtual void permissions(const std::filesystem::path& path, std::filesystem::perms permissions,
                             std::error_code& code) = 0;
    /// Always a stream; a failed open gives one in the failed state. `mode` gains the input flag.
    virtual std::unique_ptr<std::istream> open_read(const std::filesystem::path& path,
                                                    std::ios::openmode mode) = 0;
    /// Always a stream; a failed open gives one in the failed state. `mode` gains the output flag.
    virtual std::unique_ptr<std::ostream> open_write(const std::filesystem::path& path,
                                                     std::ios::openmode mode) = 0;
};

/// The installed replacement, else the disk provider that lives for the whole process.
FilesProvider& files_provider();
/// Installs `provider` (kept alive by the caller while installed); null returns to the disk.
void use_files_provider(FilesProvider* provider);

/// A path as UTF-8 text, for messages and stored files.
std::string path_to_utf8(const std::filesystem::path& path);
/// A path from UTF-8 text.
std::filesystem::path path_from_utf8(const std::string& text);
/// Removes the regular files directly in `folder` whose names `wanted` accepts; links and folders
/// are never removed. The number removed.
int remove_files_named(const std::filesystem::path& folder, const std::function<bool(std::string_view name)>& wanted);

}  // namespace sov::launcher
