/*
 * Sorts the frames of the idle continue list into named states, counting the frames of each and
 * collecting the distinct hashes of its margin bands. Frames with a modal up, an exit requested or
 * no recognised state are left out. The same per-frame call counts the card error's frames and, at
 * the limit, renames the card's folder, which later frames then observe.
 */
#include "demo/save/continue_watch.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "common/card_kit.h"
#include "common/card_menu.h"
#include "common/card_steps.h"
#include "core/unit.h"
#include "demo/demo_frames.h"
#include "libgpu.h"
#include "main/game_state.h"
#include "overlays/cload/cload.h"

namespace demo_play {

namespace {

// Presented frames the card error of card 2 is shown before the card is taken out (the scripted
// player looks at it for about half of them).
constexpr int k_error_frames = 90;
// The drawing area's rows in the displayed picture and the margin bands beside the backdrop.
constexpr int k_top = 8, k_rows = 224, k_band = 8, k_width = 320;

struct StateBands {
    std::string state;
    std::uint64_t frames = 0;
    std::vector<std::uint64_t> pictures;
};

std::vector<StateBands> s_states;
// Counts error frames in total, not in a row: leaving the error state does not reset it.
int s_error_frames = 0;
bool s_taken_out = false;

const char* state_name(const CardKit& kit) {
    // A running scan wins over the other states, so a list with rows still reads as "checking"
    // until the scan ends.
    if (kit.entry_state == CARD_ENTRY_UNREAD || kit.entry_scan_active != 0) return "checking";
    if (kit.entry_state == CARD_ENTRY_ACCESS_FAILED) return "card error";
    if (kit.entry_state == CARD_ENTRY_CARD_ERROR) return "no card";
    if (kit.entry_state > 0 && kit.entry_state <= CARD_ENTRY_LIST_LIMIT) return "listed";
    return nullptr;
}

// The two bands of the displayed picture, as one hash.
std::uint64_t band_hash(void) {
    DISPENV env{};
    GetDispEnv(&env);
    std::uint64_t hash = kFnvOffset;
    std::vector<std::uint16_t> words(static_cast<std::size_t>(k_band * k_rows));
    // The bands start at columns 0 and 312 (320 - 8) of the display area, and the second is hashed
    // on top of the first, so a change in either alters the result.
    for (const int x : {0, k_width - k_band}) {
        RECT band{static_cast<short>(env.disp.x + x), static_cast<short>(env.disp.y + k_top), k_band, k_rows};
        StoreImage(&band, reinterpret_cast<u_long*>(words.data()));
        // StoreImage only queues the transfer; without this wait the hash could read words not yet
        // filled.
        DrawSync(0);
        hash = fnv(hash, words.data(), words.size() * sizeof words[0]);
    }
    return hash;
}

void take_out_card_2(void) {
    const char* root = std::getenv("SOV_CARD_ROOT");
    if (root == nullptr) return;
    std::error_code error;
    // The error_code overload reports failure without throwing, and the flag below is set either
    // way, so the rename is tried once.
    std::filesystem::rename(std::filesystem::path(root) / "slot1", std::filesystem::path(root) / "slot1-out", error);
    s_taken_out = true;
}

void each_frame(void) {
    if (g_game_state != GAME_STATE_LOAD_MENU || sov_unit_is_loaded("cload") == 0) return;
    const CardScreen& s = cload_screen();
    if (s.menu.exit_requested != 0 || card_element_state(s.menu.elements[CARD_MENU_LIST]) != CARD_ELEMENT_OPEN ||
        card_element_state(s.menu.elements[CARD_MENU_MODAL]) != CARD_ELEMENT_FREE)
        return;
    const char* state = state_name(s.kit);
    if (state == nullptr) return;
    // The count rises only when the tests before it hold. Its 90th frame triggers the rename, yet
    // still counts as "card error" because state was read earlier.
    if (!s_taken_out && s.kit.slot == 1 && s.kit.entry_state == CARD_ENTRY_ACCESS_FAILED &&
        ++s_error_frames >= k_error_frames)
        take_out_card_2();
    StateBands* at = nullptr;
    for (StateBands& b : s_states)
        if (b.state == state) at = &b;
    if (at == nullptr) at = &s_states.emplace_back(StateBands{state});
    // Counted before the picture search, whose early return would otherwise drop frames with a
    // repeated picture.
    ++at->frames;
    const std::uint64_t hash = band_hash();
    for (const std::uint64_t seen : at->pictures)
        if (seen == hash) return;
    at->pictures.push_back(hash);
}

void write_bands(const std::string& folder) {
    std::string text;
    for (const StateBands& b : s_states) {
        text += b.state + "\t" + std::to_string(b.frames) + "\t";
        for (std::size_t i = 0; i < b.pictures.size(); ++i)
            text += (i == 0 ? "" : ",") + std::to_string(b.pictures[i]);
        text += "\n";
    }
    write_text(folder + "/continue_bands.txt", text);
}

}  // namespace

void watch_continue_screen(void) {
    s_states.clear();
    s_error_frames = 0;
    s_taken_out = false;
    watch_frames(each_frame, write_bands);
}

}  // namespace demo_play
