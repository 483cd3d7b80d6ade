// The item-exchange screen's delivery page on each disc edition: both of its questions open on the
// edition's answer each time the page switches between them.
#include <gtest/gtest.h>

#include <cstring>

#include "niki_fixture.h"
#include "common/script_shared_globals.h"
#include "overlays/field/field_session.h"
#include "overlays/niki/card_transfer.h"
#include "overlays/niki/niki.h"

namespace {

const std::string k_partner = SOV_JP ? "BISLPS-0395803-3" : "BASLUS-0472903-3";

using NikiEditionTest = NikiScreenTest;

TEST_F(NikiEditionTest, EachQuestionOpensOnTheEditionsAnswer) {
    const std::int32_t start = SOV_JP ? 0 : 1;
    TestCardRoot root;
    root.put(0, k_partner, transfer_save(0x2222, 5, 2));
    start_delivery();
    ASSERT_LT(run_until(0, [&] { return page(244); }), 80);
    EXPECT_EQ(niki_screen().menu.choice_toggle, start);
    press(CARD_PAD_CANCEL);
    ASSERT_TRUE(page(243));
    EXPECT_EQ(niki_screen().menu.choice_toggle, start);
    press(CARD_PAD_CANCEL);
    ASSERT_TRUE(page(244));
    EXPECT_EQ(niki_screen().menu.choice_toggle, start);
    // An immediate confirm delivers on the NTSC-J disc and turns to the give-up question on the other.
    press(CARD_PAD_CONFIRM);
    EXPECT_EQ(page(243), SOV_JP == 0);
    if (!SOV_JP) EXPECT_EQ(niki_screen().menu.choice_toggle, start);
}

}  // namespace
