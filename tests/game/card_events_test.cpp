// The card kit's events: through injected card services for deliveries the card folders never
// make at once, and through the real card folders for a card-info answer.
#include "common/card_events.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "card/card_host.h"
#include "support/test_files.h"

namespace {

// Stands in for the card services: it logs what the kit asks for and lets a test mark events as
// delivered by handle. The service functions carry no context pointer, so they find the fake
// through the static current, which must point to a live object before the kit makes a call.
struct FakeCardEvents {
    struct Opened {
        std::uint32_t desc, spec;
        std::int32_t mode;
        bool handler;
    };
    std::vector<Opened> opened;
    // Indexed by handle. Handles run from 1 to 8, so entry 0 stays unused.
    bool delivered[9] = {};
    std::vector<std::string> calls;
    static FakeCardEvents* current;
};
FakeCardEvents* FakeCardEvents::current = nullptr;

// The entries are matched by position: open, enable, close, test, lock, unlock, info and wait.
const CardEventServices k_fake = {
    [](std::uint32_t desc, std::uint32_t spec, std::int32_t mode, void (*handler)(void)) {
        auto& f = *FakeCardEvents::current;
        f.opened.push_back({desc, spec, mode, handler != nullptr});
        f.calls.push_back("open");
        // The count after the push is the handle, so the first event opened gets 1.
        return static_cast<int>(f.opened.size());
    },
    [](int h) {
        FakeCardEvents::current->calls.push_back("enable " + std::to_string(h));
        return 1;
    },
    [](int h) {
        FakeCardEvents::current->calls.push_back("close " + std::to_string(h));
        return 1;
    },
    [](int h) {
        // Testing an event consumes its delivery, so one delivery answers one poll. Tests are left
        // out of the call log, which lets a test require an empty log after polling.
        bool& d = FakeCardEvents::current->delivered[h];
        const int was = d ? 1 : 0;
        d = false;
        return was;
    },
    [] { FakeCardEvents::current->calls.push_back("lock"); },
    [] { FakeCardEvents::current->calls.push_back("unlock"); },
    [](int channel) {
        FakeCardEvents::current->calls.push_back("info " + std::to_string(channel));
        return 1;
    },
    [](int slot) {
        FakeCardEvents::current->calls.push_back("wait " + std::to_string(slot));
        return 1;
    },
};

class CardEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        FakeCardEvents::current = &fake;
        card_set_event_services(&k_fake);
        kit.progress_bar_active = kit.entry_scan_active = 1;
        card_menu_init_card_events(kit);
        // Drops the calls made by the setup, so each test sees only its own.
        fake.calls.clear();
    }
    // The fake dies with the fixture, so the kit must stop using the services that point to it.
    void TearDown() override { card_set_event_services(nullptr); }
    FakeCardEvents fake;
    CardKit kit{};
};

TEST_F(CardEventsTest, OpensTheEightEventsInTableOrderInsideTheLock) {
    FakeCardEvents again;
    // The setup has already opened its events and cleared the log, so a second fake and kit record
    // the whole sequence from the start.
    FakeCardEvents::current = &again;
    CardKit k{};
    k.progress_bar_active = k.entry_scan_active = 1;
    card_menu_init_card_events(k);
    ASSERT_EQ(again.opened.size(), 8u);
    const std::uint32_t specs[4] = {0x0004, 0x8000, 0x0100, 0x2000};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(again.opened[i].desc, i < 4 ? 0xF4000001u : 0xF0000011u) << i;
        EXPECT_EQ(again.opened[i].spec, specs[i % 4]) << i;
        EXPECT_EQ(again.opened[i].mode, 0x2000);
        EXPECT_FALSE(again.opened[i].handler);
    }
    EXPECT_EQ(k.software_events[0], 1);
    EXPECT_EQ(k.hardware_events[3], 8);
    EXPECT_EQ(again.calls.front(), "lock");
    // The log holds lock at 0, eight opens at 1 to 8, eight enables at 9 to 16 and unlock at 17;
    // the shutdown follows with lock at 18 and the closes at 19 to 26.
    EXPECT_EQ(again.calls[9], "enable 1");
    EXPECT_EQ(again.calls[16], "enable 8");
    EXPECT_EQ(again.calls.back(), "unlock");
    EXPECT_EQ(k.progress_bar_active, 0);
    EXPECT_EQ(k.entry_scan_active, 0);

    shutdown_card_events(k);
    EXPECT_EQ(again.calls[18], "lock");
    EXPECT_EQ(again.calls[19], "close 1");
    EXPECT_EQ(again.calls[26], "close 8");
    EXPECT_EQ(again.calls.back(), "unlock");
}

TEST_F(CardEventsTest, PollsAnswerTheFirstDeliveredAndLeaveTheRestPending) {
    // Two software events are pending together: the first poll takes IO_END and leaves ERROR for
    // the second. The hardware event is untouched by the software polls.
    fake.delivered[kit.software_events[CARD_EVENT_IO_END]] = true;
    fake.delivered[kit.software_events[CARD_EVENT_ERROR]] = true;
    fake.delivered[kit.hardware_events[CARD_EVENT_NEW_CARD]] = true;
    EXPECT_EQ(poll_software_card_events(kit), CARD_EVENT_IO_END);
    EXPECT_EQ(poll_software_card_events(kit), CARD_EVENT_ERROR);
    EXPECT_EQ(poll_software_card_events(kit), CARD_EVENT_NONE);
    EXPECT_EQ(poll_hardware_card_events(kit), CARD_EVENT_NEW_CARD);

    fake.delivered[kit.software_events[CARD_EVENT_TIMEOUT]] = true;
    fake.delivered[kit.hardware_events[CARD_EVENT_ERROR]] = true;
    clear_software_card_events(kit);
    EXPECT_EQ(poll_software_card_events(kit), CARD_EVENT_NONE);
    EXPECT_EQ(poll_hardware_card_events(kit), CARD_EVENT_ERROR) << "each class drains on its own";
    fake.delivered[kit.hardware_events[CARD_EVENT_IO_END]] = true;
    clear_hardware_card_events(kit);
    EXPECT_EQ(poll_hardware_card_events(kit), CARD_EVENT_NONE);
}

TEST_F(CardEventsTest, RetryAsksAgainOnlyAfterAnAnswer) {
    kit.slot = 1;
    EXPECT_EQ(poll_and_retry_card_info(kit), CARD_EVENT_NONE);
    EXPECT_TRUE(fake.calls.empty()) << "no request without an answer";
    fake.delivered[kit.software_events[CARD_EVENT_TIMEOUT]] = true;
    EXPECT_EQ(poll_and_retry_card_info(kit), CARD_EVENT_TIMEOUT);
    // The wait comes before the request, and slot 1 becomes channel 16, the slot times 16.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"wait 1", "info 16"}));

    const std::uint8_t idle[4] = {};
    kit.steps_idle = idle;
    fake.calls.clear();
    // An answer left over from before the restart. The fake's info request delivers nothing, so an
    // empty poll afterwards can only mean that the restart drained it.
    fake.delivered[kit.software_events[CARD_EVENT_ERROR]] = true;
    restart_card_sequence(kit);
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"wait 1", "info 16"}));
    EXPECT_EQ(poll_software_card_events(kit), CARD_EVENT_NONE) << "the old answer was drained";
    EXPECT_EQ(kit.step, idle);
}

TEST(CardEventsFoldersTest, ACardInfoAnswersThroughTheRealCardFolders) {
    const std::filesystem::path root = fresh_test_folder("sov-card-kit-events");
    std::filesystem::create_directories(root / "slot0");
    sov_native_card_reset_state();
    ASSERT_EQ(sov_native_card_set_root(root.c_str()), 0);
    CardKit kit{};
    card_menu_init_card_events(kit);
    for (int i = 0; i < 4; ++i) EXPECT_GE(kit.software_events[i], 1);

    kit.slot = 0;
    restart_card_sequence(kit);
    // The card folders deliver the answer during the request, so one poll finds it without any
    // waiting.
    EXPECT_EQ(poll_software_card_events(kit), CARD_EVENT_IO_END);
    kit.slot = 1;  // no slot1 folder: no card
    restart_card_sequence(kit);
    // This poll takes the timeout from the restart and sends a new request, whose own timeout the
    // next poll finds.
    EXPECT_EQ(poll_and_retry_card_info(kit), CARD_EVENT_TIMEOUT);
    EXPECT_EQ(poll_software_card_events(kit), CARD_EVENT_TIMEOUT) << "the retry's answer is ready next";
    shutdown_card_events(kit);
    // A handle closed by the shutdown no longer reports a delivery.
    EXPECT_EQ(sov_native_card_test_event(kit.software_events[0]), 0);
    sov_native_card_reset_state();
    std::filesystem::remove_all(root);
}

}  // namespace
