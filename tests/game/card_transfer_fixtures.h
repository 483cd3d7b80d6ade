#pragma once
// Fixtures of the item-exchange and partner-hero screens: the overlay image of id 19 or 20 in the
// emulated memory, the images' step programs and the field's card names, other games' saves, and a
// frame pump that drives a screen as the field's modal loop does.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "card_screen_fixtures.h"
#include "common/card_screen.h"
#include "common/card_steps.h"

using Bytes = std::vector<std::uint8_t>;

/// Byte offsets of the save file the tests set.
constexpr std::size_t k_at_name = 384;
constexpr std::size_t k_at_count = 384 + 23;
constexpr std::size_t k_at_tag = 384 + 207;
constexpr std::size_t k_at_game = 384 + 212;
constexpr std::size_t k_at_save = 384 + 214;
constexpr std::size_t k_at_items = 13024;
constexpr std::size_t k_at_hero = 1904;

/// A valid save of game `game`, save `save`, with `pending` non-empty pending item records.
Bytes transfer_save(std::uint16_t game, std::uint16_t save, int pending, std::uint8_t seed = 3);
/// Recomputes a save's checksum after a test changed it.
void reseal(Bytes& file);
void put16(Bytes& b, std::size_t at, std::uint16_t v);
/// Fills slot 0 with 8 KiB files up to `blocks` used blocks (a save counts 2).
void fill_card(const TestCardRoot& root, int blocks);

/// Card writes fail while this holds (the fixture runs on the card folders' services behind a wrapper).
extern bool g_fail_writes;

class CardTransferTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    /// Enters through the shared overlay entry with the image's id word `id`.
    void enter(std::uint32_t id, int mode);
    /// Runs frames with `pad` held until `done` or the screen ends: the frames run, -1 once ended.
    int run_until(std::uint32_t pad, const std::function<bool()>& done, int limit = 80);
    void press(std::uint32_t pad) { run_until(pad, [] { return false; }, 1); }
    /// The file list is open with the header under the cursor read.
    bool listed();
    bool prompt_open();
    /// The transfer page is open in entry state `state`.
    bool page(std::int32_t state);
    void select_row(std::int32_t row);
    /// Kills a child running `transfer` over and over at random moments; slot 0's `name` must stay
    /// a whole, valid save every time.
    void kill_during_transfers(const TestCardRoot& root, const std::string& name, unsigned seed,
                               const std::function<void()>& transfer);
    /// Whether a recorded text call draws card text `n` ("C<n>").
    static bool drew(const std::string& text);

    std::function<int(FieldRenderHalf*)> step_;  ///< the screen's frame function
    std::function<CardScreen&()> screen_;
    std::unique_ptr<FieldRenderHalf> render_;
    Bytes texts_ = make_text_table('C');
    int result_ = 0;  ///< the frame function's last answer
};
