// Listing a slot folder as the card's directory: the card rules, the other edition's saves hidden
// but counted, entries sorted by name with their first sectors.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "card/card_internal.h"

namespace {
constexpr char kSaveHeaderMagic[2] = {'S', 'C'};
#if SOV_JP
constexpr const char* kOtherPrefix = "BASLUS-04729";
constexpr const char* kOwnPrefix = "BISLPS-03958";
// "ＶＥＹＬ" in Shift-JIS: the title the other edition's saves start with.
constexpr unsigned char kOtherTitle[8] = {0x82, 0x75, 0x82, 0x64, 0x82, 0x78, 0x82, 0x6B};
#else
constexpr const char* kOtherPrefix = "BISLPS-03958";
constexpr const char* kOwnPrefix = "BASLUS-04729";
// "星歌物語" in Shift-JIS.
constexpr unsigned char kOtherTitle[8] = {0x90, 0xAF, 0x89, 0xCC, 0x95, 0xA8, 0x8C, 0xEA};
#endif
// Both prefixes have exactly this length; what follows it in a file name plays no part in telling
// the editions apart.
constexpr std::size_t kPrefixLength = 12;

// The other edition may write saves under this edition's prefix; its header title tells them apart.
bool other_edition(int dir, const char* name) {
    // The other prefix settles it without opening the file, and a name with neither prefix is
    // never hidden. Only this edition's own prefix needs a look at the header.
    if (std::strncmp(name, kOtherPrefix, kPrefixLength) == 0) return true;
    if (std::strncmp(name, kOwnPrefix, kPrefixLength) != 0) return false;
    int fd = ::openat(dir, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    // A file that cannot be opened or is too short to judge counts as this edition's and stays
    // visible.
    if (fd < 0) return false;
    unsigned char head[12];
    std::int64_t got = card_file_read_at(fd, head, sizeof head, 0);
    ::close(fd);
    // The title starts at byte 4 and is four two-byte characters, so the 12 bytes read end exactly
    // with it.
    return got == 12 && std::memcmp(head, kSaveHeaderMagic, 2) == 0 && std::memcmp(head + 4, kOtherTitle, 8) == 0;
}

class Dir {
public:
    // fdopendir takes over the descriptor, and closedir later closes it. If fdopendir fails the
    // descriptor still belongs to us and is closed here.
    explicit Dir(int fd) : dir_(fd >= 0 ? ::fdopendir(fd) : nullptr) {
        if (fd >= 0 && !dir_) ::close(fd);
    }
    ~Dir() {
        if (dir_) ::closedir(dir_);
    }
    Dir(const Dir&) = delete;
    Dir& operator=(const Dir&) = delete;
    DIR* get() const { return dir_; }

private:
    DIR* dir_;
};

// Empties the listing too, so a scan that stops halfway leaves no partial directory for
// `sov_native_card_next` to hand out.
int fail_listing(int error) {
    g_card.listing_count = g_card.listing_cursor = 0;
    errno = error;
    return -1;
}
}  // namespace

int card_read_listing(int slot) {
    g_card.listing_count = g_card.listing_cursor = 0;
    if (slot < 0 || slot > 1 || !card_setup()) return fail_listing(EINVAL);
    Dir dir(card_slot_open(slot));
    if (!dir.get()) return fail_listing(errno);
    // Still owned by `dir`, so it must not be closed separately.
    int dfd = ::dirfd(dir.get());
    int blocks_used = 0;
    for (;;) {
        // readdir returns null both at the end and on an error; only an errno cleared beforehand
        // tells them apart.
        errno = 0;
        struct dirent* d = ::readdir(dir.get());
        if (!d) {
            if (errno != 0) return fail_listing(errno);
            break;
        }
        const char* name = d->d_name;
        // Covers "." and ".." as well as hidden files, which use no blocks and cannot break the
        // listing.
        if (name[0] == '.') continue;
        std::size_t length = std::strlen(name);
        struct stat st;
        if (length < 1 || length > CARD_NAME_MAX) return fail_listing(ENAMETOOLONG);
        if (::fstatat(dfd, name, &st, AT_SYMLINK_NOFOLLOW) < 0) return fail_listing(errno);
        // One unsuitable entry fails the whole listing instead of being skipped. Links are not
        // followed, so a link counts as unsuitable even if it points to a good file.
        if (!S_ISREG(st.st_mode) || st.st_size % SOV_CARD_BLOCK_SIZE != 0) return fail_listing(EINVAL);
        int blocks = static_cast<int>(st.st_size / SOV_CARD_BLOCK_SIZE);
        // An empty file passes the multiple-of-a-block test above and is caught here as 0 blocks.
        if (blocks < 1 || blocks > SOV_CARD_MAX_BLOCKS) return fail_listing(EINVAL);
        if (g_card.listing_count >= SOV_CARD_MAX_BLOCKS || blocks_used + blocks > SOV_CARD_MAX_BLOCKS)
            return fail_listing(ENOSPC);
        // Counted before the edition check: one own save and one hidden save of 2 blocks each
        // return 4 with a single entry listed.
        blocks_used += blocks;
        if (other_edition(dfd, name)) continue;
        SovNativeCardEntry& e = g_card.listing[g_card.listing_count++];
        // Zero-fills the name past its length, which the sort relies on because it compares all 20
        // bytes.
        e = {};
        std::memcpy(e.name, name, length);
        e.attr = 0x51;
        e.size = static_cast<std::int32_t>(st.st_size);
    }
    // readdir promises no order. Sorting by name gives the same files the same heads on every
    // call, which sector access needs because it rebuilds the listing each time.
    std::sort(g_card.listing, g_card.listing + g_card.listing_count,
              [](const SovNativeCardEntry& a, const SovNativeCardEntry& b) {
                  return std::memcmp(a.name, b.name, sizeof a.name) < 0;
              });
    // Files are laid end to end: sizes 8192 and 16384 get heads 64 and 128, and a third would
    // start at 256. A full 15 blocks end at 64 + 960 = 1024. Hidden saves get no sectors, and
    // creating, erasing or renaming a file can move the heads of others.
    int head = CARD_FIRST_FILE_SECTOR;
    for (int i = 0; i < g_card.listing_count; ++i) {
        g_card.listing[i].head = head;
        head += g_card.listing[i].size / CARD_SECTOR_SIZE;
    }
    return blocks_used;
}

SovNativeCardEntry* sov_native_card_first(const char* pattern, SovNativeCardEntry* entry) {
    CardPath path{};
    // The wildcard has to be recognised first, as '*' is not valid in a file name. Other patterns
    // such as "bu00:A*" therefore end in the error below.
    bool whole_slot = pattern && std::strlen(pattern) == 6 && std::strncmp(pattern, "bu", 2) == 0 &&
                      (pattern[2] == '0' || pattern[2] == '1') && std::strcmp(pattern + 3, "0:*") == 0;
    if (whole_slot) path.slot = pattern[2] - '0';
    if (!entry || (!whole_slot && !card_parse_path(pattern, &path)) || card_read_listing(path.slot) < 0) {
        card_signal_event(CARD_GROUP_SOFTWARE, SOV_CARD_SPEC_ERROR);
        return nullptr;
    }
    // The listing was just rebuilt with its cursor at 0, so this yields the first entry. An empty
    // card gives nullptr without an error event, as does a named file that is not found.
    if (whole_slot) return sov_native_card_next(entry);
    for (int i = 0; i < g_card.listing_count; ++i) {
        if (std::strncmp(g_card.listing[i].name, path.name, CARD_NAME_MAX) != 0) continue;
        *entry = g_card.listing[i];
        // A named search has a single answer, so the cursor goes to the end and a following next
        // call returns nullptr.
        g_card.listing_cursor = g_card.listing_count;
        return entry;
    }
    g_card.listing_cursor = g_card.listing_count;
    return nullptr;
}

SovNativeCardEntry* sov_native_card_next(SovNativeCardEntry* entry) {
    // The cursor is shared by both slots. A sector transfer or an open with create between two
    // calls rebuilds the listing and starts it over.
    if (!entry || g_card.listing_cursor >= g_card.listing_count) return nullptr;
    *entry = g_card.listing[g_card.listing_cursor++];
    return entry;
}
