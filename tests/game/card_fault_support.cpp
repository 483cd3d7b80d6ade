#include "card_fault_support.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "common/card_steps.h"
#include "overlays/carda/carda_steps.h"

namespace card_faults {
namespace {

constexpr int k_unavailable = 77;
constexpr std::int32_t k_create = 0x200;
constexpr std::int32_t k_write = 0x2;
constexpr int k_corrupted_byte = 100;

Call s_failing = Call::None;
CardFileServices s_files{};
CardaCardServices s_card{};
CardFileServices s_faulty_files{};
CardaCardServices s_faulty_card{};

bool failing(Call call) { return s_failing == call; }

int open(const char* path, std::int32_t mode) {
    if ((mode & k_create) ? failing(Call::Create) : (mode & k_write) && failing(Call::OpenForWrite)) return -1;
    return s_files.open(path, mode);
}

int write(int handle, const void* data, std::int32_t size) {
    return failing(Call::Write) ? -1 : s_files.write(handle, data, size);
}

int erase(const char* path) { return failing(Call::Erase) ? 0 : s_files.erase(path); }

int peek(const char* path, void* data, std::int32_t size) {
    if (failing(Call::ReadBack)) return -1;
    const int got = s_files.peek(path, data, size);
    if (got > k_corrupted_byte && failing(Call::CorruptReadBack))
        static_cast<std::uint8_t*>(data)[k_corrupted_byte] ^= 1;
    return got;
}

int rename(const char* from, const char* to) { return failing(Call::Rename) ? 0 : s_card.rename(from, to); }

}  // namespace

const char* name(Call call) {
    switch (call) {
    case Call::None: return "nothing";
    case Call::Create: return "create";
    case Call::OpenForWrite: return "open for writing";
    case Call::Write: return "write";
    case Call::ReadBack: return "read-back";
    case Call::CorruptReadBack: return "corrupt read-back";
    case Call::Rename: return "rename";
    case Call::Erase: return "erase";
    }
    return "?";
}

void fail(Call call) {
    if (&card_file_services() != &s_faulty_files) {
        s_files = s_faulty_files = card_file_services();
        s_faulty_files.open = open;
        s_faulty_files.write = write;
        s_faulty_files.erase = erase;
        s_faulty_files.peek = peek;
        card_set_file_services(&s_faulty_files);
    }
    if (&carda_card_services() != &s_faulty_card) {
        s_card = s_faulty_card = carda_card_services();
        s_faulty_card.rename = rename;
        carda_set_card_services(&s_faulty_card);
    }
    s_failing = call;
}

void clear(void) {
    s_failing = Call::None;
    if (&card_file_services() == &s_faulty_files) card_set_file_services(&s_files);
    if (&carda_card_services() == &s_faulty_card) carda_set_card_services(&s_card);
}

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

void mount_small_card_root(const std::filesystem::path& card_root, int kib) {
    const std::string size = "size=" + std::to_string(kib) + "k";
    // The mount lives and dies with the child's own namespace; the test's folders stay as they are.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", card_root.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, size.c_str()) != 0)
        std::_Exit(k_unavailable);
    std::filesystem::create_directory(card_root / "slot0");
    std::filesystem::create_directory(card_root / "slot1");
}

void limit_file_size(std::uint64_t bytes) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    limit.rlim_cur = bytes;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
}

void block_temporary_file(const std::filesystem::path& slot, const std::string& name) {
    std::filesystem::create_directory(slot / ("." + name + ".tmp"));
}

}  // namespace card_faults
