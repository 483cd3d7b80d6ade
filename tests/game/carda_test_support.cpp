/*
 * Runs the card screen frame by frame for tests, on short known image data and with recorders in
 * place of field services. SetUp installs the fakes and the image before begin opens the screen in
 * a mode, and each call of frame then hands over one pad word and runs one update. run_until
 * repeats frames until a condition such as listed or modal_open holds, and answer_yes uses it to
 * get through a prompt. The fakes append to one shared call list, which shows a test what was
 * called and in what order.
 */
#include "carda_test_support.h"

#include <cstring>
#include <string>

#include "common/card_events.h"
#include "common/card_save_file.h"
#include "common/script_shared_globals.h"
#include "core/ps1_memory.h"
#include "main/main_globals.h"

namespace {

Bytes text(const std::uint8_t* t, std::size_t n) { return Bytes(t, t + n); }

void note(const std::string& call) { card_fakes::recorder().calls.push_back(call); }

// The entries match the members of CardaFieldServices by position, so their order must follow that
// struct.
const CardaFieldServices k_field_fakes = {
    [] { note("default fade"); },
    [](int r, int g, int b, int d) {
        note("fade to " + std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b) + " " +
             std::to_string(d));
    },
    [](std::int32_t slot) { note("level ups " + std::to_string(slot)); },
};

}  // namespace

void put_carda_image(void) {
    put_image_global("field", "g_sov_save_filename_prefix", text(k_test_save_prefix, 16));
    put_image_global("field", "g_sov_pocketstation_filename_prefix", text(k_test_pocket_prefix, 16));
    put_image_global("field", "g_new_save_entry_prefix", text(k_test_new_save, 12));
    put_image_global("field", "g_sov_save_dummy_filename", text(k_test_save_dummy, 20));
    put_image_global("field", "g_sov_pocketstation_dummy_filename", text(k_test_pocket_dummy, 20));
    put_image_global("field", "g_card_full_entry_name", {'F', 'U', 'L', 0});
    put_image_global("carda", "g_card_steps_initial_scan", {1, 2, 6, 0});
    put_image_global("carda", "g_card_steps_rescan", {1, 2, 6, 0});
    put_image_global("carda", "g_card_steps_idle", {7});
    put_image_global("carda", "g_card_steps_card_info", {1, 2, 0});
    put_image_global("carda", "g_card_steps_read_selected_header", {17, 18, 0});
    // One byte without a closing 0, so the sequence runs on into the write_save_keep_handles list.
    put_image_global("carda", "g_carda_steps_write_save", {30});
    put_image_global("carda", "g_carda_steps_write_save_keep_handles", {11, 12, 13, 0});
    put_image_global("carda", "g_carda_steps_load_selected_save", {30, 19, 20, 0});
    put_image_global("carda", "g_carda_steps_card_check", {1, 25, 0});
    put_image_global("carda", "g_carda_save_title_template", text(reinterpret_cast<const std::uint8_t*>("TEMPLATE-TITLE-18"), 18));
    put_image_global("carda", "g_carda_bad_title_template", text(reinterpret_cast<const std::uint8_t*>("UNFINISHED-TITLE!"), 18));
}

Bytes carda_save_with_tag(std::uint8_t seed, std::uint8_t tag) {
    Bytes file = make_valid_save(seed);
    // The checksum is computed again after this change, so the tag is the one thing that sets the
    // file apart from a valid save.
    file[384 + offsetof(SavedGameLayout, compatibility_tag)] = tag;
    const std::int32_t checksum = compute_save_checksum(file.data());
    std::memcpy(file.data() + offsetof(SaveFile, checksum), &checksum, 4);
    return file;
}

void CardaScreenTest::SetUp() {
    card_fakes::install();
    // The field's reset of the input repeat also drops the pad word of the frame.
    services_ = card_screen_services();
    // Only this entry of the copied table is replaced. Code that reads the pad later in the same
    // frame finds no buttons.
    services_.reset_input_repeat = [] {
        card_fakes::recorder().calls.push_back("reset repeat");
        g_pad_input = 0;
    };
    card_set_screen_services(&services_);
    carda_set_field_services(&k_field_fakes);
    put_carda_image();
    g_save_compatibility_tag = 7;
    g_field_card_overlay_mode = 1;
    render_ = make_render();
    const std::uint32_t id = 12;
    std::memcpy(sov_native_fixed_address(0x80140000), &id, sizeof id);
}

void CardaScreenTest::TearDown() {
    // The events are shut while the fakes are still installed, so the calls this makes can reach
    // them.
    shutdown_card_events(kit());
    card_fakes::uninstall();
    carda_set_field_services(nullptr);
}

void CardaScreenTest::begin(std::int32_t mode) {
    // The global is one above the mode: 1 for mode 0 and 2 for mode 1.
    g_field_card_overlay_mode = mode + 1;
    // An odd address: the screen aligns its work buffer up to a word.
    carda_init(work_.data() + 1, mode);
    screen().card_texts = {texts_.data(), texts_.size()};
    screen().field_ui_texts = {ui_texts_.data(), ui_texts_.size()};
}

std::int32_t CardaScreenTest::frame(std::uint32_t pad) {
    g_pad_input = pad;
    // Starting at the front of the arena each frame keeps the primitives of many frames from
    // running past its end.
    render_->primitive_cursor = render_->primitive_arena;
    return carda_update_frame(render_.get());
}

// Tests done before each frame, so a condition that already holds returns 0 with no frame run. A
// result of -1 means the screen ended first, and limit means done was not seen in time.
int CardaScreenTest::run_until(std::uint32_t pad, const std::function<bool()>& done, int limit) {
    for (int n = 0; n < limit; ++n) {
        if (done()) return n;
        if (frame(pad) != 0) return -1;
    }
    return limit;
}

bool CardaScreenTest::listed() {
    const CardKit& k = kit();
    // Values up to 17 count as listed rows. The other checks wait for the reads and the list's
    // opening to end.
    return k.entry_state <= 17 && k.selection_status != 0 && k.io_busy == 0 && k.entry_scan_active == 0 &&
           card_element_state(screen().menu.elements[CARD_MENU_LIST]) == CARD_ELEMENT_OPEN;
}

void CardaScreenTest::answer_yes() {
    frame(CARD_PAD_CONFIRM);
    // The pad is 0 while waiting, so the press is released before the next one. A failed assertion
    // returns from here and sends no further presses.
    ASSERT_LT(run_until(0, [&] { return modal_open(); }), 20);
    frame(CARD_PAD_LEFT);  // from "no", where every prompt opens, to "yes"
    frame(CARD_PAD_CONFIRM);
}

bool CardaScreenTest::modal_open() {
    return card_element_state(screen().menu.elements[CARD_MENU_MODAL]) == CARD_ELEMENT_OPEN;
}
