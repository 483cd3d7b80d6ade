// QLockFile-backed locks within one process; the cross-process cases are in the single-instance
// tests, which hold locks from child processes.
#include <gtest/gtest.h>

#include <filesystem>

#include "launcher/common/temp_folder.h"
#include "services/file_lock.h"

using sov::launcher::QtFileLockProvider;

TEST(FileLock, HeldLockRefusesASecondAndIsReleasedWithItsFile) {
    TempFolder folder;
    const std::filesystem::path path = folder / "cards.lock";
    QtFileLockProvider locks;
    auto first = locks.try_lock(path);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(locks.try_lock(path), nullptr);
    first.reset();
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_NE(locks.try_lock(path), nullptr);
}

TEST(FileLock, LockThatCannotBeCreatedIsEmpty) {
    TempFolder folder;
    QtFileLockProvider locks;
    EXPECT_EQ(locks.try_lock(folder / "missing" / "deeper" / "x.lock"), nullptr);
}
