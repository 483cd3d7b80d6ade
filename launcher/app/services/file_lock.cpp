// QLockFile-backed locks.
#include "services/file_lock.h"

#include <QLockFile>

#include "window/app_paths.h"

namespace sov::launcher {

namespace {

class QtLock final : public FileLockProvider::Lock {
public:
    explicit QtLock(std::unique_ptr<QLockFile> file) : file_(std::move(file)) {}
    // QLockFile removes the lock file when it is destroyed while locked.

private:
    std::unique_ptr<QLockFile> file_;
};

}  // namespace

std::unique_ptr<FileLockProvider::Lock> QtFileLockProvider::try_lock(const std::filesystem::path& path) {
    auto file = std::make_unique<QLockFile>(AppPaths::to_text(path));
    if (!file->tryLock(0)) {
        return nullptr;
    }
    return std::make_unique<QtLock>(std::move(file));
}

}  // namespace sov::launcher
