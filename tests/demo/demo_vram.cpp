/*
 * Compares VRAM areas before and after a screen covers the field's room. Registration stores three
 * callbacks in one shared Watch and hooks the frame and write functions. While the room is
 * uncovered, its areas are read at each frame and kept; a named screen leaves that copy alone and
 * adds its name to the holders. When the room returns, the fresh copy is compared with the kept
 * one, and the result lines wait in memory until the write call.
 */
#include "demo/demo_vram.h"

#include <cstdint>
#include <cstdio>

#include "libgpu.h"

namespace demo_play {

namespace {

struct Area {
    PictureArea at;
    std::vector<std::uint16_t> words;
};

struct Watch {
    const char* (*screen)(void) = nullptr;
    std::vector<PictureArea> (*areas)(void) = nullptr;
    int (*room)(void) = nullptr;
    std::vector<Area> before;
    int before_room = -1;
    // Set once the field has handed the party back after entering a room: what it held before is
    // its room as built.
    bool armed = false;
    bool held = false;
    std::string holders;
    std::vector<std::string> lines;
};

Watch s_watch;

// StoreImage may only queue its transfer, so DrawSync has to finish before the words are used.
// Moving an Area keeps its word buffer in place, so the pointer already handed over stays good.
std::vector<Area> read_areas(void) {
    std::vector<Area> out;
    for (const PictureArea& a : s_watch.areas()) {
        if (a.w <= 0 || a.h <= 0) continue;
        Area area{a, std::vector<std::uint16_t>(static_cast<std::size_t>(a.w) * static_cast<std::size_t>(a.h))};
        RECT rect{static_cast<short>(a.x), static_cast<short>(a.y), static_cast<short>(a.w), static_cast<short>(a.h)};
        StoreImage(&rect, reinterpret_cast<u_long*>(area.words.data()));
        out.push_back(std::move(area));
    }
    DrawSync(0);
    return out;
}

bool same_place(const PictureArea& a, const PictureArea& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// The areas held now against those held before, where both have them.
void compare(const std::vector<Area>& now) {
    std::size_t changed = 0;
    std::string where;
    for (const Area& a : now)
        for (const Area& b : s_watch.before) {
            if (!same_place(a.at, b.at)) continue;
            std::size_t n = 0;
            for (std::size_t i = 0; i < a.words.size(); ++i) n += a.words[i] != b.words[i] ? 1 : 0;
            if (n == 0) continue;
            changed += n;
            char line[64];
            std::snprintf(line, sizeof line, "%s%d,%d,%dx%d", where.empty() ? "" : ";", a.at.x, a.at.y, a.at.w, a.at.h);
            where += line;
        }
    // Areas are joined with semicolons and no spaces, so the line still splits into three fields:
    // "menu 3 0,480,16x1".
    s_watch.lines.push_back(s_watch.holders + " " + std::to_string(changed) + " " + (where.empty() ? "-" : where));
}

void each_frame(void) {
    const char* now = s_watch.screen();
    if (now == nullptr) {
        s_watch.held = false;
        s_watch.armed = false;
        s_watch.holders.clear();
        s_watch.before.clear();
        return;
    }
    if (now[0] != 0) {
        // No uncovered frame has been kept yet, so there is nothing to compare with later.
        if (s_watch.before.empty()) return;
        s_watch.held = true;
        const std::string name = now;
        // The added commas make only whole names match: "list" is not found in ",drop-list,".
        if (("," + s_watch.holders + ",").find("," + name + ",") == std::string::npos)
            s_watch.holders += (s_watch.holders.empty() ? "" : ",") + name;
        return;
    }
    std::vector<Area> areas = read_areas();
    const int room = s_watch.room();
    // A new room has other contents, so its first return only arms the watch and the next one is
    // compared.
    if (room != s_watch.before_room) s_watch.armed = false;
    if (s_watch.held) {
        if (s_watch.armed) compare(areas);
        s_watch.armed = true;
        s_watch.held = false;
        s_watch.holders.clear();
    }
    // Replaced only after the comparison, which needs the old copy.
    s_watch.before = std::move(areas);
    s_watch.before_room = room;
}

void write_vram(const std::string& folder) {
    std::string text;
    for (const std::string& line : s_watch.lines) text += line + "\n";
    write_text(folder + "/vram.txt", text);
}

}  // namespace

void watch_field_vram(const char* (*screen)(void), int (*room)(void), std::vector<PictureArea> (*areas)(void)) {
    s_watch = Watch{};
    s_watch.screen = screen;
    s_watch.room = room;
    s_watch.areas = areas;
    watch_frames(each_frame, write_vram);
}

}  // namespace demo_play
