// Host side of the card folders. Card files are the player's saves: every change is made on a
// temporary file that is flushed and renamed into place, then the folder is flushed, so a crash at
// any point leaves either the old file or the new one.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "card/card_internal.h"

namespace {
constexpr mode_t kFileMode = 0644;

// Owns one descriptor and closes it on every return path. Copying is barred because two owners
// would close the same number twice.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) {
            // Keeps the errno of the failure that caused the return, which a close could otherwise
            // replace.
            int saved = errno;
            ::close(fd_);
            errno = saved;
        }
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// "save" becomes ".save.tmp". The name is fixed per file, so a leftover from an interrupted
// attempt is reused by the next one; a result that does not fit is refused rather than cut.
bool temp_name(const char* name, char* out, std::size_t size) {
    int n = std::snprintf(out, size, ".%s.tmp", name);
    return n > 0 && static_cast<std::size_t>(n) < size;
}

int write_all(int fd, const std::uint8_t* data, std::int64_t size) {
    std::int64_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, data + done, static_cast<std::size_t>(size - done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        // A write that makes no progress would loop for ever, so it becomes an error.
        if (n == 0) {
            errno = EIO;
            return -1;
        }
        done += n;
    }
    return 0;
}

int fsync_retry(int fd) {
    int r;
    do {
        r = ::fsync(fd);
    } while (r < 0 && errno == EINTR);
    return r;
}

// Writes the complete new contents beside the target and flushes them; the temporary file is hidden
// (leading '.') so the listing never sees it.
int write_temp(int dir, const char* tmp, const std::uint8_t* data, std::int64_t size) {
    // O_TRUNC empties a leftover temporary file, and O_NOFOLLOW refuses a link planted under its
    // name.
    Fd fd(::openat(dir, tmp, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, kFileMode));
    if (fd.get() < 0) return -1;
    // Null data asks for a file of size zero bytes, which ftruncate provides by extending the
    // empty file.
    if (data) {
        if (write_all(fd.get(), data, size) < 0) return -1;
    } else if (::ftruncate(fd.get(), size) < 0) {
        return -1;
    }
    // The contents must be flushed before the caller renames, or a crash could leave the final
    // name on incomplete data.
    return fsync_retry(fd.get());
}

int rename_noreplace(int dir, const char* from, const char* to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(dir, from, dir, to, RENAME_NOREPLACE) == 0) return 0;
    // Only errors that can mean the flag is unsupported go on to the hard link; others, such as
    // EEXIST, are final.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return -1;
#endif
    // File systems without the flag: a hard link cannot replace either.
    if (::linkat(dir, from, dir, to, 0) < 0) return -1;
    ::unlinkat(dir, from, 0);
    // The new name already holds the file here, so the outcome of removing the old name does not
    // change the result.
    return 0;
}

// Only plain files are card files; a link or folder placed in a slot is never touched.
bool regular_file_at(int dir, const char* name) {
    struct stat st;
    if (::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) < 0) return false;
    if (S_ISREG(st.st_mode)) return true;
    errno = EINVAL;
    return false;
}

std::int64_t path_length(const char* name) {
    // The 7 counts "/slot0/": root "/cards" and name "A" give 6 + 7 + 1 = 14. The terminator is
    // not counted, so callers refuse a length equal to the capacity.
    return static_cast<std::int64_t>(std::strlen(g_card.card_root)) + 7 + static_cast<std::int64_t>(std::strlen(name));
}
}  // namespace

// Does not set up the root itself: card_setup or an explicit root must come first. The caller owns
// the returned descriptor.
int card_slot_open(int slot) {
    if (slot < 0 || slot > 1 || !g_card.card_root[0]) {
        errno = EINVAL;
        return -1;
    }
    char path[CARD_ROOT_CAPACITY + 16];
    std::snprintf(path, sizeof path, "%s/slot%d", g_card.card_root, slot);
    return ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

int card_slot_open_file(int slot, const char* name, bool writable) {
    if (path_length(name) >= CARD_ROOT_CAPACITY) {
        errno = ENAMETOOLONG;
        return -1;
    }
    Fd dir(card_slot_open(slot));
    if (dir.get() < 0) return -1;
    int fd = ::openat(dir.get(), name, (writable ? O_RDWR : O_RDONLY) | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st;
    // O_NOFOLLOW stops links, but a folder can still be opened for reading. Testing the open
    // descriptor checks the very file that will be used.
    if (::fstat(fd, &st) < 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

std::int64_t card_file_size(int fd) {
    struct stat st;
    if (::fstat(fd, &st) < 0) return -1;
    return st.st_size;
}

// Returns fewer bytes than asked at the end of the file: 100 bytes from offset 50 of a 120-byte
// file give 70. The descriptor's own position does not move.
std::int64_t card_file_read_at(int fd, void* data, std::int64_t size, std::int64_t offset) {
    auto* bytes = static_cast<std::uint8_t*>(data);
    std::int64_t done = 0;
    while (done < size) {
        ssize_t n = ::pread(fd, bytes + done, static_cast<std::size_t>(size - done), offset + done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) break;
        done += n;
    }
    return done;
}

int card_slot_create(int slot, const char* name, std::int64_t size) {
    if (path_length(name) >= CARD_ROOT_CAPACITY) {
        errno = ENAMETOOLONG;
        return -1;
    }
    char tmp[CARD_NAME_MAX + 8];
    if (!temp_name(name, tmp, sizeof tmp)) return -1;
    Fd dir(card_slot_open(slot));
    if (dir.get() < 0) return -1;
    // An early answer that avoids writing a temporary file; a name that appears after this test is
    // still caught by rename_noreplace.
    if (::faccessat(dir.get(), name, F_OK, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return -1;
    }
    if (write_temp(dir.get(), tmp, nullptr, size) < 0 || rename_noreplace(dir.get(), tmp, name) < 0) {
        int saved = errno;
        ::unlinkat(dir.get(), tmp, 0);
        errno = saved;
        return -1;
    }
    // The file is already in place here, so a -1 from this flush does not mean that nothing was
    // created.
    return fsync_retry(dir.get());
}

// Creates the file if the name is absent. A descriptor opened earlier keeps showing the old
// contents, because the rename puts a different file under the name.
int card_slot_replace(int slot, const char* name, const std::uint8_t* data, std::int64_t size) {
    char tmp[CARD_NAME_MAX + 8];
    if (!temp_name(name, tmp, sizeof tmp)) return -1;
    Fd dir(card_slot_open(slot));
    if (dir.get() < 0) return -1;
    if (write_temp(dir.get(), tmp, data, size) < 0 || ::renameat(dir.get(), tmp, dir.get(), name) < 0) {
        int saved = errno;
        ::unlinkat(dir.get(), tmp, 0);
        errno = saved;
        return -1;
    }
    return fsync_retry(dir.get());
}

int card_slot_unlink(int slot, const char* name) {
    Fd dir(card_slot_open(slot));
    if (dir.get() < 0) return -1;
    // Sets EINVAL for a link or folder, while a missing name keeps the system's own error.
    if (!regular_file_at(dir.get(), name)) return -1;
    if (::unlinkat(dir.get(), name, 0) < 0) return -1;
    return fsync_retry(dir.get());
}

int card_slot_rename(int slot, const char* from, const char* to) {
    if (path_length(to) >= CARD_ROOT_CAPACITY) {
        errno = ENAMETOOLONG;
        return -1;
    }
    Fd dir(card_slot_open(slot));
    if (dir.get() < 0) return -1;
    if (!regular_file_at(dir.get(), from)) return -1;
    // An existing target makes this fail and both files stay as they were.
    if (rename_noreplace(dir.get(), from, to) < 0) return -1;
    return fsync_retry(dir.get());
}
