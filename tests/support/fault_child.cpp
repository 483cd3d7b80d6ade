#include "support/fault_child.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace fault_child {
namespace {

constexpr int k_unavailable = 77;

}  // namespace

bool in_child(const std::function<void()>& body) {
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "fork failed";
        return true;
    }
    if (child == 0) {
        const ::testing::TestResult& result = *::testing::UnitTest::GetInstance()->current_test_info()->result();
        const int earlier = result.total_part_count();
        body();
        // The child's failures were printed as they happened; its exit code carries them.
        bool failed = false;
        for (int i = earlier; i < result.total_part_count(); ++i)
            failed = failed || result.GetTestPartResult(i).failed();
        std::fflush(stdout);
        std::_Exit(failed ? 1 : 0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == k_unavailable) return false;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the child's checks failed (above), status " << status;
    return true;
}

void leave_unavailable() { std::_Exit(k_unavailable); }

void mount_small_file_system(const std::filesystem::path& folder, int kib) {
    const std::string size = "size=" + std::to_string(kib) + "k";
    // The mount lives and dies with the child's own namespace; the test's folders stay as they are.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, size.c_str()) != 0)
        leave_unavailable();
}

void limit_file_size(std::uint64_t bytes) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    limit.rlim_cur = bytes;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
}

void fill_file_system(const std::filesystem::path& folder) {
    const int fd = ::open((folder / ".fill").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    // Page by page, then byte by byte, so that not even a small write finds room afterwards.
    static const char page[4096] = {};
    for (std::size_t step : {sizeof page, std::size_t(1)})
        while (::write(fd, page, step) == static_cast<ssize_t>(step)) {
        }
    ::close(fd);
}

}  // namespace fault_child
