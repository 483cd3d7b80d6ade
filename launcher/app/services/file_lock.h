#pragma once
// File locks between processes: the launcher's own single-instance lock and the save-folder lock
// held while the game runs.
#include <QString>
#include <filesystem>
#include <memory>

namespace sov::launcher {

class FileLockProvider {
public:
    class Lock {
    public:
        /// Releases the lock.
        virtual ~Lock() = default;
    };

    virtual ~FileLockProvider() = default;
    /// One attempt without waiting; empty when another process holds the lock or it can't be made.
    virtual std::unique_ptr<Lock> try_lock(const std::filesystem::path& path) = 0;
};

/// Locks through QLockFile, whose stale-lock handling takes over the lock of a process that died.
class QtFileLockProvider final : public FileLockProvider {
public:
    std::unique_ptr<Lock> try_lock(const std::filesystem::path& path) override;
};

}  // namespace sov::launcher
