/*
 * Lets card screens run with their drawing, sound and waiting replaced by a log, and builds the
 * data they need. install puts the k_fakes table in place; its functions add lines of text to
 * s_recorder, which tests search with calls_starting and count. Other members of the recorder
 * steer what the fakes answer. TestScreen wires up a screen with its text tables, programs and
 * rows, while make_valid_save and TestCardRoot supply save files in real folders.
 */
#include "card_screen_fixtures.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "card/card_host.h"
#include "common/card_save_file.h"
#include "core/unit.h"
#include "libgpu.h"
#include "support/test_files.h"

// Each edition's program lists only the saves named with its own prefix.
#if SOV_JP
const std::uint8_t k_test_save_prefix[16] = "BISLPS-03958";
const std::uint8_t k_test_save_dummy[20] = "BISLPS-03958TMP";
#else
// The array is longer than its text, so the rest is zero and callers can copy all 16 bytes as a
// padded name.
const std::uint8_t k_test_save_prefix[16] = "BASLUS-04729";
const std::uint8_t k_test_save_dummy[20] = "BASLUS-04729TMP";
#endif
const std::uint8_t k_test_pocket_prefix[16] = "BAPOCKET0001";
const std::uint8_t k_test_new_save[12] = "NEWSAVE_";
const std::uint8_t k_test_pocket_dummy[20] = "BAPOCKET0001TMP";

namespace card_fakes {
namespace {

Recorder s_recorder;

void note(std::string call) { s_recorder.calls.push_back(std::move(call)); }
// A null text is logged as "(null)", so a screen that passes one leaves a line to check.
std::string str(const std::uint8_t* text) { return text ? reinterpret_cast<const char*>(text) : "(null)"; }

// The entries are matched to the service table by position, so their order must follow its
// members. Drawing fakes return prim unchanged, which means that they use no space in the
// primitive arena.
const CardScreenServices k_fakes = {
    [](std::uint8_t* prim, u_long*, const std::uint8_t* text, std::int32_t color, std::int32_t x, std::int32_t y,
       std::int32_t flags) {
        note("text " + std::to_string(color) + " " + std::to_string(x) + " " + std::to_string(y) + " " +
             std::to_string(flags) + " " + str(text));
        return prim;
    },
    [](u_long*, std::uint8_t* prim, std::int32_t value, std::int32_t color, std::int32_t position, std::int32_t) {
        // The position packs x into the low 16 bits and y above them: 0x00300010 is logged as "16
        // 48".
        note("number " + std::to_string(value) + " " + std::to_string(color) + " " +
             std::to_string(position & 0xFFFF) + " " + std::to_string(position >> 16));
        return prim;
    },
    [](std::uint8_t* prim, u_long*, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
       std::int32_t display_y, std::int32_t modal) {
        // Kept in a list of its own and left out of the logged line, so tests can compare frames
        // without knowing the display offset.
        s_recorder.frame_display_y.push_back(display_y);
        note("frame " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " +
             std::to_string(h) + " " + std::to_string(modal));
        return prim;
    },
    [](std::uint8_t* prim, u_long*, std::int32_t x, std::int32_t y, std::int32_t up) {
        note("arrow " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(up));
        return prim;
    },
    [](std::int32_t style) { note("frame style " + std::to_string(style)); },
    [] { note("text scratch"); },
    [] { note("text windows"); },
    [] { note("text upload"); },
    [](std::uint8_t* buffer, std::int32_t hero) {
        // Copies 32 bytes whatever the hero is, so portrait_palette must hold at least that many.
        std::memcpy(buffer, s_recorder.portrait_palette.data(), 32);
        note("hero palette " + std::to_string(hero));
    },
    [](std::uint8_t* buffer, std::int32_t palette) {
        std::memcpy(buffer, s_recorder.portrait_palette.data(), 32);
        note("golem palette " + std::to_string(palette));
    },
    [](const char* name) { note(std::string("known ") + name); },
    [](std::int32_t sound, std::int32_t) { note("sound " + std::to_string(sound)); },
    [] { note("reset repeat"); },
    [] { note("fade"); },
    [](std::int32_t frames) { note("fade " + std::to_string(frames)); },
    [](RECT* area, const void*) {
        note("upload " + std::to_string(area->x) + " " + std::to_string(area->y) + " " + std::to_string(area->w) +
             " " + std::to_string(area->h));
        return 0;
    },
    [](int) { return 0; },
    [] { return s_recorder.frames; },
    [](int mode) {
        note("wait " + std::to_string(mode));
        return 0;
    },
    [](int mode) {
        note("wait menu " + std::to_string(mode));
        return 0;
    },
    [] { return s_recorder.cards_on; },
    [](std::uint32_t*, const char* text, int x, int baseline, int align, int style) {
        // The text is logged even when cards_accept makes the call report failure, so a test can
        // see the attempt as well as what the screen does next.
        note("hd text " + std::to_string(x) + " " + std::to_string(baseline) + " " + std::to_string(align) + " " +
             std::to_string(style) + " " + text);
        return s_recorder.cards_accept ? 1 : 0;
    },
    [](std::uint32_t*, int picture, int x, int y, int w, int h) {
        note("hd picture " + std::to_string(picture) + " " + std::to_string(x) + " " + std::to_string(y) + " " +
             std::to_string(w) + " " + std::to_string(h));
    },
    [](std::uint32_t*, int stride, int count) {
        note("hd background " + std::to_string(stride) + " " + std::to_string(count));
    },
};

}  // namespace

Recorder& recorder(void) { return s_recorder; }

// Starts with a fresh recorder, which also drops settings such as cards_on and portrait_palette,
// so a test has to make them after this call.
void install(void) {
    s_recorder = Recorder{};
    card_set_screen_services(&k_fakes);
}

// The recorder is not cleared, so its calls can still be read afterwards.
void uninstall(void) { card_set_screen_services(nullptr); }

// Matches the start of a line and keeps the order of calls. A short prefix catches more than one
// service: "frame " also finds "frame style 1".
std::vector<std::string> calls_starting(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& c : s_recorder.calls)
        if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
}

// Compares whole lines, so "fade" does not count "fade 8".
int count(const std::string& call) {
    int n = 0;
    for (const std::string& c : s_recorder.calls) n += c == call;
    return n;
}

}  // namespace card_fakes

// Builds 100 two-byte offsets and then the texts they point to, each ending in a zero. With 'C',
// "C0" is at byte 200 and "C1" at 203.
std::vector<std::uint8_t> make_text_table(char letter) {
    constexpr int k_texts = 100;
    std::vector<std::uint8_t> table(k_texts * 2);
    for (int n = 0; n < k_texts; ++n) {
        const auto offset = static_cast<std::uint16_t>(table.size());
        std::memcpy(table.data() + 2 * n, &offset, 2);
        const std::string text = letter + std::to_string(n);
        table.insert(table.end(), text.begin(), text.end());
        table.push_back(0);
    }
    return table;
}

TestScreen::TestScreen(CardScreenKind kind) : screen(std::make_unique<CardScreen>()) {
    CardScreen& s = *screen;
    s.kind = kind;
    s.kit.names = {k_test_save_prefix, k_test_pocket_prefix, k_test_new_save, k_test_save_dummy, k_test_pocket_dummy};
    s.kit.entry_state = 255;
    for (std::int32_t& e : s.kit.software_events) e = -1;
    for (std::int32_t& e : s.kit.hardware_events) e = -1;
    s.regs.file_handle = -1;
    // The screen refers to the fixture's vectors without owning them, so they must not be resized
    // while it is in use.
    s.card_texts = {card_texts.data(), card_texts.size()};
    s.field_ui_texts = {ui_texts.data(), ui_texts.size()};
    // Binding comes last, once the kind, names and texts are in place.
    card_screen_bind(s);
}

// Takes the program over into programs, which keeps its bytes alive for the screen. Adding more
// programs may move the vectors but not their heap buffers, so earlier pointers hold. The screen
// is bound again because its program table has changed.
void TestScreen::program(CardProgram CardStepPrograms::*which, std::vector<std::uint8_t> bytes) {
    programs.push_back(std::move(bytes));
    screen->programs.*which = {programs.back().data(), programs.back().size()};
    card_screen_bind(*screen);
}

// Fills the current slot's directory from row 0. There must be no more names than the slot has
// entries; rows past the last name keep their old contents.
void TestScreen::rows(const std::vector<std::string>& names) {
    CardKit& kit = screen->kit;
    for (std::size_t i = 0; i < names.size(); ++i) {
        DIRENTRY& e = kit.entries[kit.slot][i];
        e = {};
        // A name as long as the field is stored without a terminating NUL.
        std::strncpy(e.name, names[i].c_str(), sizeof e.name);
        e.size = 16384;
    }
    kit.entry_state = static_cast<std::int32_t>(names.size());
}

// Ranks the first two rows 1 and 2 and leaves the others at -1, with rank_count one above the
// highest rank used.
void TestScreen::rank_first_rows() {
    CardKit& kit = screen->kit;
    for (std::int32_t& rank : kit.entry_ranks) rank = -1;
    kit.entry_ranks[0] = 1;
    kit.entry_ranks[1] = 2;
    kit.rank_count = 3;
    kit.entry_suffix_values[1] = 2;
}

// Finds a global by name in a unit and overwrites it, zeroing the rest when bytes is shorter. An
// unknown name or too many bytes fails the test without writing. Such a failure returns from this
// function alone, so the caller carries on.
void put_image_global(const char* unit_name, const char* name, const std::vector<std::uint8_t>& bytes) {
    const SovUnit* unit = sov_unit_find(unit_name);
    ASSERT_NE(unit, nullptr);
    for (std::size_t i = 0; i < unit->global_count; ++i) {
        const SovUnitGlobal& g = unit->globals[i];
        if (std::strcmp(g.name, name) != 0) continue;
        ASSERT_LE(bytes.size(), g.host_size) << name;
        std::memset(g.host, 0, g.host_size);
        std::memcpy(g.host, bytes.data(), bytes.size());
        return;
    }
    FAIL() << name;
}

std::unique_ptr<FieldRenderHalf> make_render(void) {
    auto render = std::make_unique<FieldRenderHalf>();
    // Just the first entry of the ordering table is initialised, so drawing with this buffer has
    // to link into that one.
    ClearOTagR(render->ordering_table, 1);
    render->primitive_cursor = render->primitive_arena;
    return render;
}

// The same seed gives the same file, and the 384 bytes before the saved game stay zero. Whoever
// changes a checked byte later must store a new checksum, as the fuzz target's card folders do.
std::vector<std::uint8_t> make_valid_save(std::uint8_t seed) {
    std::vector<std::uint8_t> file(SAVE_FILE_BYTES);
    // The value wraps at 256: with seed 3, byte 384 is 3 + 384 * 13 = 4995, stored as 131.
    for (std::size_t i = 384; i < SAVE_CHECKED_BYTES; ++i) file[i] = static_cast<std::uint8_t>(seed + i * 13);
    const std::int32_t checksum = compute_save_checksum(file.data());
    std::memcpy(file.data() + offsetof(SaveFile, checksum), &checksum, 4);
    std::memcpy(file.data() + offsetof(SaveFile, magic), &SAVE_FILE_MAGIC, 4);
    return file;
}

// Without slots the root stays empty until put creates a slot's folder.
TestCardRoot::TestCardRoot(bool with_slots) : root_(fresh_test_folder("sov-card-screens")) {
    if (with_slots) {
        std::filesystem::create_directories(slot(0));
        std::filesystem::create_directories(slot(1));
    }
    sov_native_card_reset_state();
    EXPECT_EQ(sov_native_card_set_root(root_.c_str()), 0);
}

TestCardRoot::~TestCardRoot() {
    // The card state is reset before its folder is deleted, the reverse of the order in the
    // constructor.
    sov_native_card_reset_state();
    std::filesystem::remove_all(root_);
}

// Creates the slot's folder when needed and replaces a file of the same name.
void TestCardRoot::put(int n, const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::filesystem::create_directories(slot(n));
    std::ofstream out(slot(n) / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The contents are all zeros, magic included, so a file of save size made this way is listed by
// name but does not validate.
void TestCardRoot::put(int n, const std::string& name, std::size_t size) const {
    put(n, name, std::vector<std::uint8_t>(size, 0));
}

// A missing file reads as an empty vector, just like a file of length zero.
std::vector<std::uint8_t> TestCardRoot::get(int n, const std::string& name) const {
    std::ifstream in(slot(n) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
