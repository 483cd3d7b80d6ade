// The game program with a read-back of the title menu's frames, for the process tests only: the
// displayed picture of the first menu frame and of the frame that ends the fade-in (the 20th) is
// written as 16-bit VRAM words to the folder named by SOV_TITLE_PROBE_DIR, beside "movie.txt" with
// the frames the opening movie showed before the title, and the game then quits. With
// SOV_TITLE_PROBE_SKIP_AT=n a scripted pad holds Cross once the movie has shown n frames.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/game_lifecycle.h"
#include "core/game_status.h"
#include "core/program_main.h"
#include "core/session.h"
#include "libgpu.h"
#include "main/game_state.h"
#include "movie/movie.h"
#include "overlays/screens/screens.h"
#include "overlays/title/title_menu.h"
#include "overlays/title_frames.h"

namespace {

constexpr int k_fade_end_frame = 19;
// Pad reads the scripted Cross is held for: about a fifth of a second, a player's short press. The
// movie checks its skip buttons once per movie frame (four blanks), so the press spans at least two
// checks however the blanks fall while the machine is busy.
constexpr int k_press_reads = 12;
RECT s_drawn{};
int s_menu_frames = 0;
unsigned s_skip_at = 0;
int s_press_reads = 0;

// Port 1's buffer as a digital pad sends it with only Cross held (buttons active low).
void press_cross(std::uint64_t, std::uint8_t* const ports[2]) {
    if (ports[0] == nullptr || s_press_reads >= k_press_reads) return;
    if (s_press_reads == 0 && sov_native_movie_presented_frames() < s_skip_at) return;
    ++s_press_reads;
    const std::uint8_t cross[4] = {0x00, 0x41, 0xFF, 0xBF};
    std::memcpy(ports[0], cross, sizeof cross);
}

void write_text(const std::string& name, const std::string& text) {
    const char* dir = std::getenv("SOV_TITLE_PROBE_DIR");
    if (dir == nullptr) return;
    if (FILE* f = std::fopen((std::string(dir) + "/" + name).c_str(), "w")) {
        std::fputs(text.c_str(), f);
        std::fclose(f);
    }
}

bool in_menu_buffers(const void* p) {
    const auto* start = static_cast<const std::uint8_t*>(get_title_menu_buffers());
    const auto* at = static_cast<const std::uint8_t*>(p);
    return at >= start && at < start + sizeof(TitleMenuContext);
}

void save(const RECT& area, int index) {
    std::vector<std::uint16_t> pixels(static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h));
    RECT r = area;
    StoreImage(&r, reinterpret_cast<u_long*>(pixels.data()));
    DrawSync(0);
    const char* dir = std::getenv("SOV_TITLE_PROBE_DIR");
    if (dir == nullptr) return;
    const std::string path = std::string(dir) + "/frame" + std::to_string(index) + ".bin";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        const std::uint16_t size[2] = {static_cast<std::uint16_t>(area.w), static_cast<std::uint16_t>(area.h)};
        std::fwrite(size, sizeof size, 1, f);
        std::fwrite(pixels.data(), sizeof(std::uint16_t), pixels.size(), f);
        std::fclose(f);
    }
}

}  // namespace

void sov_native_title_PutDrawEnv(DRAWENV* env) {
    PutDrawEnv(env);
    s_drawn = env->clip;
    sov_native_title_note_draw_env(env->clip.y);
}

void sov_native_title_DrawOTag(OT_TYPE* ot) {
    DrawOTag(ot);
    if (in_menu_buffers(ot) && g_title_selected_item != title_item_countdown_over) {
        DrawSync(0);
        const int index = s_menu_frames++;
        if (index == 0) write_text("movie.txt", std::to_string(sov_native_movie_presented_frames()));
        if (index == 0 || index == k_fade_end_frame) save(s_drawn, index);
        if (index == k_fade_end_frame) sov_native_game_stop(SOV_NATIVE_GAME_QUIT);
    }
    sov_native_title_note_draw_ot();
}

int main(int argc, char** argv) {
    if (const char* at = std::getenv("SOV_TITLE_PROBE_SKIP_AT")) {
        s_skip_at = static_cast<unsigned>(std::strtoul(at, nullptr, 10));
        sov_native_session_set_pad_script(press_cross);
    }
    return sov_program_main(argc, argv);
}
