#pragma once
// Fixtures of the card screens' tests: recording fakes of the field, graphics and HD services, text
// tables whose text n reads "C<n>" (card) or "U<n>" (interface), and a screen with synthetic names.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/card_menu.h"
#include "common/card_screen_services.h"
#include "common/script_shared_globals.h"
#include "main/render_buffers.h"

namespace card_fakes {

struct Recorder {
    std::vector<std::string> calls;  ///< e.g. "text 4 132 0 2 C26", "sound 120", "frame 16 97 288 44 1"
    int cards_on = 0;
    bool cards_accept = true;
    int frames = 0;
    std::vector<std::int32_t> frame_display_y;  ///< the display argument of each window frame drawn
    std::vector<std::uint8_t> portrait_palette = std::vector<std::uint8_t>(32, 0x11);
};

/// The fakes' state; `install` resets it and swaps the fakes in, `uninstall` restores the game's own.
Recorder& recorder(void);
void install(void);
void uninstall(void);
/// Calls whose text starts with `prefix`.
std::vector<std::string> calls_starting(const std::string& prefix);
int count(const std::string& call);

}  // namespace card_fakes

/// Text tables of 100 texts, "C<n>" or "U<n>" in plain bytes.
std::vector<std::uint8_t> make_text_table(char letter);

/// A screen of `kind` with the synthetic names, text tables and the given programs, bound.
struct TestScreen {
    explicit TestScreen(CardScreenKind kind);
    CardScreen& operator*() { return *screen; }
    CardScreen* operator->() { return screen.get(); }
    std::unique_ptr<CardScreen> screen;
    std::vector<std::uint8_t> card_texts = make_text_table('C');
    std::vector<std::uint8_t> ui_texts = make_text_table('U');
    std::vector<std::vector<std::uint8_t>> programs;
    /// Gives one of the screen's program lists these bytes.
    void program(CardProgram CardStepPrograms::*which, std::vector<std::uint8_t> bytes);
    /// Lists rows in the current slot without a card.
    void rows(const std::vector<std::string>& names);
    /// Of three ranked saves, row 0 is the oldest (save number 0) and row 1 the newest (save 2).
    void rank_first_rows();
};

extern const std::uint8_t k_test_save_prefix[16];
extern const std::uint8_t k_test_pocket_prefix[16];
extern const std::uint8_t k_test_new_save[12];
extern const std::uint8_t k_test_save_dummy[20];
extern const std::uint8_t k_test_pocket_dummy[20];

/// Sets a global of an image's native storage to `bytes`, zeros behind them (a fixture image).
void put_image_global(const char* unit, const char* name, const std::vector<std::uint8_t>& bytes);

/// A render half with a cleared ordering table, on the heap.
std::unique_ptr<FieldRenderHalf> make_render(void);

/// Draws the kit's widgets into a render half with the recording fakes installed and no pad.
class CardMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        card_fakes::install();
        g_pad_input = 0;
    }
    void TearDown() override { card_fakes::uninstall(); }
    std::unique_ptr<FieldRenderHalf> render = make_render();
    u_long* ot() { return reinterpret_cast<u_long*>(render->ordering_table); }
    std::uint8_t* prim() { return render->primitive_arena; }
};

/// A 16,384-byte save with a valid checksum, its saved game filled from `seed`.
std::vector<std::uint8_t> make_valid_save(std::uint8_t seed);

/// A temporary card root with both slot folders, made the card layer's root.
class TestCardRoot {
public:
    explicit TestCardRoot(bool with_slots = true);
    ~TestCardRoot();
    std::filesystem::path slot(int n) const { return root_ / ("slot" + std::to_string(n)); }
    void put(int slot, const std::string& name, const std::vector<std::uint8_t>& bytes) const;
    void put(int slot, const std::string& name, std::size_t size) const;
    std::vector<std::uint8_t> get(int slot, const std::string& name) const;

private:
    std::filesystem::path root_;
};
