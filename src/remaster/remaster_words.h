#pragma once
// Short texts of the screens' HD art read from the edition's text tables ("graphic_str" words),
// kept per table until the art language changes.
#include <cstddef>

struct SovPsb;

/// A table of `count` word texts of 128 bytes, in the art language `language` (-1: none read yet).
struct RemasterWords {
    int count;
    void (*key)(int which, char* key, int room);
    char (*texts)[128];
    int language;
};

/// The hero-select words: the two captions, then the eleven weapon names.
extern RemasterWords g_remaster_hero_words;
/// The encyclopedia's three label words.
extern RemasterWords g_remaster_zukan_words;

/// Word `which` in the art language, reading the table again when the language changed; null
/// when out of range or missing.
const char* remaster_word(RemasterWords* words, int which);
/// Clears the texts and fills those whose keys `graphic_str` of the opened container has.
void read_words(const SovPsb* psb, RemasterWords* words);
void hero_key(int which, char* key, int room);
void zukan_key(int which, char* key, int room);
/// Forgets the texts of both tables.
void remaster_words_reset(void);
