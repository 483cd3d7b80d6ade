/*
 * Every operation of the forwarding class goes to the wrapped provider with the same arguments,
 * and its result and error code come back unchanged, so a subclass alters just the operations it
 * overrides. The scope guard hands a provider to use_files_provider and withdraws it when the
 * scope ends. Declare the base provider, the wrapper and the guard in that order: they are then
 * destroyed in reverse, and the installed pointer never outlives its object.
 */
#pragma once
// A files provider that passes everything to another one; tests override single operations to
// make them fail.
#include "common/files_provider.h"

// Calls that the base makes to itself do not come back here: overriding remove leaves remove_all
// as it was, so a test must override each operation that the code under test calls.
class ForwardingFilesProvider : public sov::launcher::FilesProvider {
public:
    // Keeps a reference and does not own the base, which must outlive this object.
    explicit ForwardingFilesProvider(sov::launcher::FilesProvider& base) : base_(base) {}

    bool exists(const std::filesystem::path& p, std::error_code& c) override { return base_.exists(p, c); }
    bool is_directory(const std::filesystem::path& p, std::error_code& c) override { return base_.is_directory(p, c); }
    bool is_regular_file(const std::filesystem::path& p, std::error_code& c) override {
        return base_.is_regular_file(p, c);
    }
    std::uint64_t file_size(const std::filesystem::path& p, std::error_code& c) override { return base_.file_size(p, c); }
    std::filesystem::file_time_type last_write_time(const std::filesystem::path& p, std::error_code& c) override {
        return base_.last_write_time(p, c);
    }
    std::vector<sov::launcher::FileEntry> list(const std::filesystem::path& p, bool r, std::error_code& c) override {
        return base_.list(p, r, c);
    }
    bool create_directories(const std::filesystem::path& p, std::error_code& c) override {
        return base_.create_directories(p, c);
    }
    bool remove(const std::filesystem::path& p, std::error_code& c) override { return base_.remove(p, c); }
    std::uint64_t remove_all(const std::filesystem::path& p, std::error_code& c) override { return base_.remove_all(p, c); }
    void rename(const std::filesystem::path& f, const std::filesystem::path& t, std::error_code& c) override {
        base_.rename(f, t, c);
    }
    bool copy_file(const std::filesystem::path& f, const std::filesystem::path& t, std::filesystem::copy_options o,
                   std::error_code& c) override {
        return base_.copy_file(f, t, o, c);
    }
    void copy(const std::filesystem::path& f, const std::filesystem::path& t, std::filesystem::copy_options o,
              std::error_code& c) override {
        base_.copy(f, t, o, c);
    }
    std::filesystem::space_info space(const std::filesystem::path& p, std::error_code& c) override {
        return base_.space(p, c);
    }
    std::filesystem::path weakly_canonical(const std::filesystem::path& p, std::error_code& c) override {
        return base_.weakly_canonical(p, c);
    }
    bool equivalent(const std::filesystem::path& a, const std::filesystem::path& b, std::error_code& c) override {
        return base_.equivalent(a, b, c);
    }
    void permissions(const std::filesystem::path& p, std::filesystem::perms m, std::error_code& c) override {
        base_.permissions(p, m, c);
    }
    // The two open calls take no error code, so an override can show failure only through the
    // stream it returns or an exception.
    std::unique_ptr<std::istream> open_read(const std::filesystem::path& p, std::ios::openmode m) override {
        return base_.open_read(p, m);
    }
    std::unique_ptr<std::ostream> open_write(const std::filesystem::path& p, std::ios::openmode m) override {
        return base_.open_write(p, m);
    }

private:
    sov::launcher::FilesProvider& base_;
};

// Installs a provider for the length of a scope.
class ScopedFilesProvider {
public:
    explicit ScopedFilesProvider(sov::launcher::FilesProvider& provider) { sov::launcher::use_files_provider(&provider); }
    // Passes nullptr, not the provider that was set before, so guards must not nest: the end of an
    // inner one would also drop the outer one's provider.
    ~ScopedFilesProvider() { sov::launcher::use_files_provider(nullptr); }
    // A copy would run the destructor a second time and withdraw the provider while the first
    // guard is still in scope.
    ScopedFilesProvider(const ScopedFilesProvider&) = delete;
    ScopedFilesProvider& operator=(const ScopedFilesProvider&) = delete;
};
