/*
 * Looks up short label texts by key in the "graphic_str" object of a PSB text container and caches
 * them in fixed 128-byte slots. A request goes through remaster_word, which compares the table's
 * stored language with the current one and refills the whole table on a change, either from the
 * text container that is already open or from the language's own file. Each table brings a key
 * function that turns a word's index into its key, so one reader serves both tables. An empty slot
 * stands for a missing word, and callers get null for it.
 */
#include "remaster/remaster_words.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "remaster/remaster.h"
#include "remaster/remaster_psb.h"
#include "remaster/remaster_screen_art.h"
#include "remaster/remaster_text_markup.h"
#include "remaster/remaster_ui_internal.h"

namespace {

constexpr int kKeyRoom = 64;
constexpr int kTextRoom = 128;

char s_hero_texts[13][kTextRoom];
char s_zukan_texts[3][kTextRoom];

void clear(RemasterWords* words) {
    // The slots are contiguous, so one memset of count * 128 bytes clears the table.
    std::memset(words->texts, 0, static_cast<std::size_t>(words->count) * kTextRoom);
}

// The language's text container read once for these words; a file that can't be read leaves them empty.
void read_file(RemasterWords* words, int language) {
    char file[32];
    std::snprintf(file, sizeof file, "text/%s.psb.m", remaster_text_languages[language]);
    SovPsb psb{};
    void* data = sov_remaster_open_psb(file, &psb);
    if (data == nullptr) return;
    // The texts are copied into the table's slots here, so the container can be closed and its
    // data freed right afterwards.
    read_words(&psb, words);
    sov_psb_close(&psb);
    std::free(data);
}

}  // namespace

RemasterWords g_remaster_hero_words = {13, hero_key, s_hero_texts, -1};
RemasterWords g_remaster_zukan_words = {3, zukan_key, s_zukan_texts, -1};

void hero_key(int which, char* key, int room) {
    if (which == 0) {
        std::snprintf(key, room, "font00.png_NewGame_Character_Select");
    } else if (which == 1) {
        std::snprintf(key, room, "font00.png_NewGame_Equipment_Select");
    } else {
        // The weapon numbers start at 1 while the index starts at 2: index 2 gives "_001" and
        // index 12 gives "_011".
        std::snprintf(key, room, "font00.png_NewGame_Weapon_Select_%03d", which - 1);
    }
}

void zukan_key(int which, char* key, int room) { std::snprintf(key, room, "zukan_b.png_label_%03d", which + 1); }

void read_words(const SovPsb* psb, RemasterWords* words) {
    if (words == nullptr) return;
    // Clearing comes before any early return, so a container without the table, or without some
    // keys, can't leave texts of the previous language behind.
    clear(words);
    std::size_t table = 0;
    if (psb == nullptr || sov_psb_member(psb, psb->root, "graphic_str", &table) != 0) return;
    for (int i = 0; i < words->count; ++i) {
        char key[kKeyRoom];
        words->key(i, key, sizeof key);
        std::size_t value = 0;
        if (sov_psb_member(psb, table, key, &value) != 0) continue;
        const char* text = sov_psb_string(psb, value);
        // Longer texts are cut to 127 bytes and a terminator.
        if (text != nullptr) std::snprintf(words->texts[i], kTextRoom, "%s", text);
    }
}

const char* remaster_word(RemasterWords* words, int which) {
    if (words == nullptr || !sov_native_remaster_found()) return nullptr;
    const int language = sov_remaster_names_language();
    if (language != words->language) {
        // Stored before reading, so a failed read isn't repeated on each call; it's tried again
        // only after a language change or a reset.
        words->language = language;
        clear(words);
        // The revised text's open container of this very language saves reading the file again.
        if (remaster_text_active() && remaster_text_language == language) {
            read_words(&remaster_text_psb, words);
        } else {
            read_file(words, language);
        }
    }
    if (which < 0 || which >= words->count || words->texts[which][0] == '\0') return nullptr;
    return words->texts[which];
}

void remaster_words_reset(void) {
    for (RemasterWords* words : {&g_remaster_hero_words, &g_remaster_zukan_words}) {
        clear(words);
        words->language = -1;
    }
}
