#pragma once
// The in-game save screen's fixture: its image's names and step lists in the native globals, the
// card texts "C<n>", a work area and a render half, and a frame pump with a pad word.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "card_screen_fixtures.h"
#include "overlays/carda/carda.h"
#include "overlays/carda/carda_private.h"

using Bytes = std::vector<std::uint8_t>;

/// The field image's card file names as the fixture's image holds them ("FUL" is the card-full row).
void put_carda_image(void);
/// A 16,384-byte save with compatibility tag `tag` and a valid checksum.
Bytes carda_save_with_tag(std::uint8_t seed, std::uint8_t tag);

class CardaScreenTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    /// Opens the screen in `mode` through its entry (overlay check included).
    void begin(std::int32_t mode);
    /// One frame with `pad`; the screen's result.
    std::int32_t frame(std::uint32_t pad = 0);
    /// Frames with `pad` until `done` (the frame count), the screen ends (-1) or `limit` frames pass.
    int run_until(std::uint32_t pad, const std::function<bool()>& done, int limit = 80);
    /// The list is shown, its row committed and no card access runs.
    bool listed();
    /// From the list: confirms the selected row and answers "yes" to the prompt that opens.
    void answer_yes();
    /// Element 0 is fully open.
    bool modal_open();
    CardScreen& screen() { return carda_screen().card.screen; }
    CardKit& kit() { return carda_screen().card.screen.kit; }

    CardScreenServices services_{};
    std::vector<std::uint8_t> work_ = std::vector<std::uint8_t>(CARDA_WORK_BYTES + 3);
    std::unique_ptr<FieldRenderHalf> render_;
    Bytes texts_ = make_text_table('C');
    Bytes ui_texts_ = make_text_table('U');
};
