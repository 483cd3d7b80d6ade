/*
 * Stands in for the mods and the field guard so the card layer can run over a throwaway host
 * folder. Building a CardRoot makes that folder, clears g_fake_mods and points the card layer at
 * it. The test then sets the answers it wants; the mods calls hand them out or record what the
 * card layer reports. Answers set before the CardRoot exists are lost.
 */
#include "card/card_test_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "card/card_host.h"
#include "field/field_host.h"
#include "mods/mods_host.h"

FakeMods g_fake_mods;

// The card layer's calls into the mods, answered from g_fake_mods.
const char* sov_native_mods_cards_name(void) { return g_fake_mods.cards_name; }
// With has_seed false the result is 0 and *seed is left as the caller had it.
int sov_native_mods_save_seed(std::uint32_t, std::uint32_t* seed) {
    if (!g_fake_mods.has_seed) return 0;
    *seed = g_fake_mods.seed;
    return 1;
}
int sov_native_mods_save_choices(std::uint32_t, char* text, int size) {
    int n = static_cast<int>(g_fake_mods.choices.size());
    // Longer text is cut to size, and no terminating zero is added, so the returned count is the
    // only mark of its end.
    if (n > size) n = size;
    for (int i = 0; i < n; ++i) text[i] = g_fake_mods.choices[static_cast<std::size_t>(i)];
    return n;
}
void sov_native_mods_save_loaded(std::uint32_t game_id, std::uint32_t seed) {
    g_fake_mods.loaded_seeds.emplace_back(game_id, seed);
}
void sov_native_mods_choices_loaded(std::uint32_t, const char* text, int length) {
    g_fake_mods.loaded_choices.emplace_back(text, static_cast<std::size_t>(length));
}

CardRoot::CardRoot() {
    // mkdtemp overwrites the six X's in place, hence a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "sov-cards-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    std::filesystem::create_directory(slot(0));
    g_fake_mods = {};
    sov_native_card_reset_state();
    sov_native_card_set_root(root_.c_str());
}

CardRoot::~CardRoot() {
    // State is reset before the folder it was pointed at goes away.
    sov_native_card_reset_state();
    std::error_code ec;
    // The error_code overload reports trouble without throwing, which a destructor must not do.
    std::filesystem::remove_all(root_, ec);
}

void CardRoot::put(int n, const std::string& name, std::size_t size, std::uint8_t fill) const {
    std::filesystem::create_directories(slot(n));
    std::ofstream out(slot(n) / name, std::ios::binary);
    std::string bytes(size, static_cast<char>(fill));
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> CardRoot::get(int n, const std::string& name) const {
    // A missing file reads as an empty vector, the same as a file of no bytes.
    std::ifstream in(slot(n) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The field guard, as the field ends a run outside one: its line, then exit code 3.
void sov_native_field_fail(const char* service) {
    std::fprintf(stderr, "[sov-native] FIELD stopped: %s\n", service);
    // _Exit runs no destructors, so a live CardRoot leaves its folder behind.
    std::_Exit(3);
}
