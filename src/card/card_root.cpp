// Where the card folders live: a root chosen by the program, SOV_CARD_ROOT, or the user-data folder,
// optionally narrowed to a card folder that the mods ask for.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "card/card_internal.h"
#include "core/user_folders.h"
#include "mods/mods_host.h"

// Shared with the slot code, which builds its folder paths from card_root and refuses to work
// while that is empty.
CardState g_card = {};

namespace {
constexpr std::size_t kModFolderNameMax = 64;

// A mod-chosen folder name is one plain path component, so that a mod cannot place the player's
// cards outside the card folder; anything else keeps the default folder.
bool mod_folder_name_safe(const char* name) {
    std::size_t length = std::strlen(name);
    // Refusing a leading dot rules out "." and ".." as well as hidden folders.
    if (length == 0 || length > kModFolderNameMax || name[0] == '.') return false;
    for (std::size_t i = 0; i < length; ++i) {
        // Without the unsigned type, UTF-8 bytes from 0x80 up could be negative and be refused as
        // control characters.
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' ||
            c == '<' || c == '>' || c == '|')
            return false;
    }
    return true;
}

const char* mod_folder_name(void) {
    const char* name = sov_native_mods_cards_name();
    if (!name || !name[0]) return nullptr;
    if (!mod_folder_name_safe(name)) {
        std::fprintf(stderr, "[sov-native] cards: ignoring the mods' card folder name \"%s\"; using the default folder.\n",
                     name);
        return nullptr;
    }
    return name;
}

bool store_root(const char* path) {
    // A path that is too long is refused before anything changes, so the earlier root stays in
    // force; one byte is needed for the terminator.
    if (std::strlen(path) >= CARD_ROOT_CAPACITY) return false;
    std::snprintf(g_card.card_root, sizeof g_card.card_root, "%s", path);
    g_card.configured = true;
    // A listing begun under the old root must not go on under the new one.
    g_card.listing_count = g_card.listing_cursor = 0;
    return true;
}

// Root "%s/%s" for a mod's card folder (created with its parents) with its first slot folder.
bool use_mod_folder(const char* base, const char* name) {
    char root[CARD_ROOT_CAPACITY];
    int n = std::snprintf(root, sizeof root, "%s/%s", base, name);
    // A cut-off path would name a different folder, so this test comes before any folder is made.
    if (n < 0 || n >= CARD_ROOT_CAPACITY) return false;
    if (sov_native_make_folders(root) < 0) return false;
    char slot0[CARD_ROOT_CAPACITY + 8];
    std::snprintf(slot0, sizeof slot0, "%s/slot0", root);
    // An existing folder is fine. A plain file of that name gives ENOTDIR instead and fails here.
    if (sov_native_make_folder(slot0) < 0 && errno != EEXIST) return false;
    return store_root(root);
}
}  // namespace

bool card_no_open_files(void) {
    for (const CardHandle& h : g_card.handles)
        if (h.open) return false;
    return true;
}

// The first success fixes the root and later calls return at once. After a failure nothing is
// marked as configured, so the next call tries again from the start.
bool card_setup(void) {
    if (g_card.configured) return true;
    const char* env = std::getenv("SOV_CARD_ROOT");
    if (env && env[0]) {
        if (const char* name = mod_folder_name()) return use_mod_folder(env, name);
        // A root from the environment is taken as it stands: no folders are made here, unlike in
        // the other branches.
        return card_no_open_files() && store_root(env);
    }
    char cards[CARD_ROOT_CAPACITY];
    if (sov_native_user_folder(SOV_NATIVE_USER_DATA, "cards", cards, sizeof cards) < 0) return false;
    if (sov_native_make_folders(cards) < 0) return false;
    if (const char* name = mod_folder_name()) return use_mod_folder(cards, name);
    char slot0[CARD_ROOT_CAPACITY + 8];
    std::snprintf(slot0, sizeof slot0, "%s/slot0", cards);
    if (sov_native_make_folder(slot0) < 0 && errno != EEXIST) return false;
    return store_root(cards);
}

// An explicit path bypasses both the environment and the mods' folder name, and creates nothing.
// Null forgets the root, so the next card_setup chooses afresh. Open card files block either
// change.
int sov_native_card_set_root(const char* path) {
    if (!card_no_open_files()) return -1;
    if (!path) {
        g_card.configured = false;
        g_card.card_root[0] = '\0';
        g_card.listing_count = g_card.listing_cursor = 0;
        return 0;
    }
    if (!path[0] || !store_root(path)) return -1;
    return 0;
}

// Asking may create the folders. The pointer is to the shared buffer, so its text changes when the
// root is set or the state is reset.
const char* sov_native_card_root(void) { return card_setup() ? g_card.card_root : nullptr; }

int sov_native_make_folder(const char* path) {
    if (!path || !path[0]) {
        errno = EINVAL;
        return -1;
    }
    if (::mkdir(path, 0755) == 0) return 0;
    if (errno == EEXIST) {
        struct stat st;
        // The stat call may have changed errno, so EEXIST is put back for callers that count it as
        // success. A link to a folder passes as a folder.
        if (::stat(path, &st) == 0 && !S_ISDIR(st.st_mode)) errno = ENOTDIR;
        else errno = EEXIST;
    }
    return -1;
}

void sov_native_card_reset_state(void) {
    // The open flag is tested as well as the number, because 0 is a valid descriptor and must not
    // be closed for an unused handle.
    for (CardHandle& h : g_card.handles)
        if (h.open && h.fd >= 0) ::close(h.fd);
    g_card = {};
}
