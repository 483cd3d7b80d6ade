// The write-back of the item-exchange and partner-hero screens with each card service failing in
// turn and with real faults of the host: the partner's save is rewritten whole in one write, so a
// failure keeps every file on the card as it was and ends in the second dialog, never in "saved",
// and the running game keeps what it would have handed over.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "addhero_fixture.h"
#include "card_fault_support.h"
#include "common/card_menu.h"
#include "common/card_save_file.h"
#include "niki_fixture.h"
#include "saves/memory_card.h"
#include "support/fault_child.h"

namespace {

using card_faults::Call;
using Files = std::map<std::string, Bytes>;
/// Makes a fault on the card that is set up.
using Arm = std::function<void(const TestCardRoot&)>;

const std::string k_partner = "BASLUS-0472903-3";
const std::string k_decoy = "BASLUS-0472902-2";

Files files_in(const TestCardRoot& root) {
    Files files;
    for (const auto& e : std::filesystem::directory_iterator(root.slot(0)))
        if (e.is_regular_file()) files[e.path().filename().string()] = root.get(0, e.path().filename().string());
    return files;
}

enum class Card { PartnerOnly, WithRoom, Full };

void put_card(const TestCardRoot& root, Card card, const Bytes& partner) {
    root.put(0, k_partner, partner);
    if (card == Card::WithRoom) root.put(0, k_decoy, transfer_save(0x2222, 6, 1, 8));
    if (card == Card::Full) fill_card(root, 14);
}

// The write-back from the screen's choice page: `arm` makes the fault just before the answer;
// then frames until the screen has ended, acknowledging a dialog.
template <class Screen>
class WriteBackFaultTest : public Screen {
protected:
    void TearDown() override {
        card_faults::clear();
        Screen::TearDown();
    }
    void write_back(CardMenuElementDrawFunc dialog_draw, const std::function<void()>& arm) {
        ASSERT_LT(this->run_until(0, [&] { return this->page(244); }), 80);
        arm();
        this->press(CARD_PAD_LEFT);
        card_fakes::recorder().calls.clear();
        bool ended = false;
        const auto step = [&](std::uint32_t pad) {
            if (!ended) ended = this->run_until(pad, [] { return false; }, 1) == -1;
        };
        step(CARD_PAD_CONFIRM);
        const auto shown = [&] { return this->screen_().menu.elements[CARD_MENU_LIST].draw == dialog_draw; };
        for (int i = 0; i < 200 && !ended && !shown(); ++i) step(0);
        dialog_ = shown();
        step(0);
        failure_text_ = CardTransferTest::drew("C30");
        for (int i = 0; i < 80 && !ended; ++i) step(CARD_PAD_CONFIRM);
        ended_ = ended;
        sounds_written_ = card_fakes::count("sound 122");
        card_faults::clear();
    }
    // What the player was told, and the card as it was for a failure.
    void expect_told(bool saved, const Files& before, const TestCardRoot& root) {
        EXPECT_TRUE(ended_);
        EXPECT_EQ(sounds_written_, saved ? 1 : 0);
        EXPECT_EQ(dialog_, !saved);
        EXPECT_EQ(failure_text_, !saved);
        if (!saved) EXPECT_EQ(files_in(root), before);
    }
    // The partner's file after a write that succeeded; nothing else on the card changed.
    static Bytes rewritten(const Files& before, const TestCardRoot& root) {
        Files want = before;
        want[k_partner] = root.get(0, k_partner);
        EXPECT_EQ(files_in(root), want);
        EXPECT_EQ(want[k_partner].size(), SAVE_FILE_BYTES);
        EXPECT_EQ(sov::launcher::SovSave::validate(want[k_partner]), sov::launcher::SovSave::Status::Valid);
        return want[k_partner];
    }
    bool dialog_ = false;
    bool failure_text_ = false;
    bool ended_ = false;
    int sounds_written_ = 0;
};

class NikiWriteFaultTest : public WriteBackFaultTest<NikiScreenTest> {
protected:
    // Delivers three shared records into the partner's save on `card` with `arm` as the fault.
    void deliver(const TestCardRoot& root, Card card, bool delivered, const Arm& arm) {
        const Bytes partner = transfer_save(0x2222, 5, 2);
        put_card(root, card, partner);
        const Files before = files_in(root);
        start_delivery({0, 1, 3});
        write_back(card_menu_draw_save_status_dialog, [&] { arm(root); });
        expect_told(delivered, before, root);
        EXPECT_EQ(g_field_niki_state, delivered ? 0 : 2);
        if (!delivered) return;
        const Bytes written = rewritten(before, root);
        ASSERT_EQ(written.size(), SAVE_FILE_BYTES);
        EXPECT_EQ(std::memcmp(written.data() + k_at_items, g_field_shared_items, 256), 0);
        EXPECT_EQ(std::memcmp(written.data(), partner.data(), k_at_count), 0);
    }
};

class AddheroWriteFaultTest : public WriteBackFaultTest<AddheroScreenTest> {
protected:
    // Returns the guest partner into its origin save on `card` with `arm` as the fault.
    void give_back(const TestCardRoot& root, Card card, bool returned, const Arm& arm) {
        const Bytes origin = transfer_save(0x2222, 5, 0, 6);
        put_card(root, card, origin);
        const Files before = files_in(root);
        guest_partner();
        const Bytes sent(partner(), partner() + k_record);
        enter(20, 1);
        write_back(addhero_draw_exit_dialog, [&] { arm(root); });
        expect_told(returned, before, root);
        EXPECT_EQ(result_, returned ? 2 : 3);
        // The partner leaves the running game only once its save holds it.
        EXPECT_EQ(partner()[0], returned ? 0 : 0x5C);
        if (!returned) return;
        const Bytes written = rewritten(before, root);
        ASSERT_EQ(written.size(), SAVE_FILE_BYTES);
        Bytes hero = sent;
        hero[k_info] |= 0x80;
        EXPECT_EQ(Bytes(written.begin() + k_at_hero, written.begin() + k_at_hero + k_record), hero);
    }
};

// Only the open for writing and the write are on the path; every other call may fail unnoticed.
struct CallCase {
    Call call;
    bool written;
};
const CallCase k_calls[] = {
    {Call::None, true},       {Call::Create, true},          {Call::OpenForWrite, false},
    {Call::Write, false},     {Call::ReadBack, true},        {Call::CorruptReadBack, true},
    {Call::Rename, true},     {Call::Erase, true},
};

// Runs `write` on a fresh card with room and on a full one for each call failing.
void for_each_failing_call(const std::function<void(const TestCardRoot&, Card, const CallCase&)>& write) {
    for (const Card card : {Card::WithRoom, Card::Full})
        for (const CallCase& c : k_calls) {
            SCOPED_TRACE(std::string(card == Card::Full ? "full card" : "card with room") + ", failing " +
                         card_faults::name(c.call));
            TestCardRoot root;
            write(root, card, c);
        }
}

Arm fail_call(Call call) {
    return [call](const TestCardRoot&) { card_faults::fail(call); };
}

TEST_F(NikiWriteFaultTest, EachFailingCallKeepsThePartnersSaveOrDeliversIntoIt) {
    for_each_failing_call([&](const TestCardRoot& root, Card card, const CallCase& c) {
        deliver(root, card, c.written, fail_call(c.call));
    });
}

TEST_F(AddheroWriteFaultTest, EachFailingCallKeepsTheOriginSaveAndThePartnerOrReturnsIt) {
    for_each_failing_call([&](const TestCardRoot& root, Card card, const CallCase& c) {
        give_back(root, card, c.written, fail_call(c.call));
    });
}

// Real faults of the host: a file system of a few pages (the rewrite needs room for a second copy
// while it runs), a file size limit, and a folder where the card layer writes the replacement.
struct HostFault {
    const char* what;
    Card card;
    bool written;
    Arm before_the_card;  ///< in the child, before the card is put
    Arm arm;
};

std::vector<HostFault> host_faults() {
    const auto nothing = [](const TestCardRoot&) {};
    const auto small = [](int kib) {
        return [kib](const TestCardRoot& root) { card_faults::mount_small_card_root(root.slot(0).parent_path(), kib); };
    };
    // The file systems come last: where none can be mounted the test stops there as skipped.
    return {
        {"8 KiB file size limit", Card::Full, false, nothing,
         [](const TestCardRoot&) { fault_child::limit_file_size(8192); }},
        {"folder at the replacement", Card::WithRoom, false, nothing,
         [](const TestCardRoot& root) { card_faults::block_temporary_file(root.slot(0), k_partner); }},
        {"40 KiB file system", Card::PartnerOnly, true, small(40), nothing},
        {"24 KiB file system", Card::PartnerOnly, false, small(24), nothing},
    };
}

// Runs `write` in a child for each host fault; false when no file system could be mounted here.
bool for_each_host_fault(const std::function<void(const TestCardRoot&, const HostFault&)>& write) {
    for (const HostFault& f : host_faults()) {
        SCOPED_TRACE(f.what);
        TestCardRoot root;
        if (!fault_child::in_child([&] {
                f.before_the_card(root);
                write(root, f);
            }))
            return false;
    }
    return true;
}

constexpr const char* k_no_mount = "no file system can be mounted here (needs a mount namespace of its own)";

TEST_F(NikiWriteFaultTest, HostFaultsKeepThePartnersSave) {
    const bool ran = for_each_host_fault(
        [&](const TestCardRoot& root, const HostFault& f) { deliver(root, f.card, f.written, f.arm); });
    if (!ran) GTEST_SKIP() << k_no_mount;
}

TEST_F(AddheroWriteFaultTest, HostFaultsKeepTheOriginSaveAndThePartner) {
    const bool ran = for_each_host_fault(
        [&](const TestCardRoot& root, const HostFault& f) { give_back(root, f.card, f.written, f.arm); });
    if (!ran) GTEST_SKIP() << k_no_mount;
}

}  // namespace
