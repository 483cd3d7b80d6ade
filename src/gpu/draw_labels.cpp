// Draw labels. Renderers mark ranges of packet memory as they build them; the widescreen code asks
// what a packet is. Renderers append in address order almost always, so a list stays binary
// searchable until a range arrives out of order.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "gpu/draw_labels.h"
#include "libgpu.h"

namespace {

// Half-open: `start` belongs to the range and `end` doesn't, so neighbouring ranges may share a
// boundary address.
struct Range {
    std::uintptr_t start, end;
    SovDrawLabel label;
};

// `ordered` is 1 while the ranges ascend without overlapping, which the binary search depends on.
struct List {
    Range ranges[SOV_DRAW_LABELS_PER_LIST];
    int count;
    int ordered;
};

struct Frame {
    List things;
    List parts;
};

// An empty screen name marks a free slot. `first_code` means something only once `unlabelled` is
// above zero.
struct Coverage {
    char screen[64];
    unsigned long long packets, unlabelled;
    std::uint32_t first_code;
};

constexpr int kScreens = 16;
// A walk stops here even when a broken table never reaches its end marker.
constexpr long kMaxPackets = 4194304;

Frame s_frames[2];
int s_current = 0;
bool s_overflow_said = false;
Coverage s_coverage[kScreens];
int s_check = -1;

void Empty(List& list) {
    list.count = 0;
    list.ordered = 1;
}

void Append(List& list, std::uintptr_t start, std::uintptr_t end, SovDrawLabel label) {
    if (start >= end) return;
    if (list.count >= SOV_DRAW_LABELS_PER_LIST) {
        if (!s_overflow_said) {
            s_overflow_said = true;
            std::fprintf(stderr, "[sov-native] graphics labels: more than %d in a frame; the rest go unlabelled\n",
                         SOV_DRAW_LABELS_PER_LIST);
        }
        return;
    }
    // A list that was never emptied starts zeroed, with `ordered` at 0, so the first range has to
    // set it.
    if (list.count == 0) {
        list.ordered = 1;
    } else if (start < list.ranges[list.count - 1].end) {
        // A range that starts before the previous end, such as 120 after [100, 140), switches the
        // list to the linear search until it is emptied. A start of exactly 140 keeps the order.
        list.ordered = 0;
    }
    list.ranges[list.count++] = Range{start, end, label};
}

const SovDrawLabel* Find(const List& list, std::uintptr_t p) {
    // Finds the first range that ends after p, then checks that it starts at or before p. With
    // [100, 140) and [160, 200), 150 lands on the second, which starts too late, so there is no
    // label.
    if (list.ordered) {
        int lo = 0, hi = list.count;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (list.ranges[mid].end > p) {
                hi = mid;
            } else {
                lo = mid + 1;
            }
        }
        return lo < list.count && list.ranges[lo].start <= p ? &list.ranges[lo].label : nullptr;
    }
    // Ranges may overlap here, and the one added first wins.
    for (int i = 0; i < list.count; ++i) {
        if (list.ranges[i].start <= p && p < list.ranges[i].end) return &list.ranges[i].label;
    }
    return nullptr;
}

bool CheckOn() {
    // The variable is read once and remembered. Unset, empty or exactly "0" means off; other text
    // means on.
    if (s_check < 0) {
        const char* v = std::getenv("SOV_DRAW_LABEL_CHECK");
        s_check = v != nullptr && v[0] != '\0' && std::strcmp(v, "0") != 0 ? 1 : 0;
    }
    return s_check == 1;
}

Coverage* Record(const char* screen) {
    for (Coverage& c : s_coverage) {
        // Compares 63 characters, as many as a slot can store, so a longer name still finds its
        // own shortened record. Names that agree that far share one.
        if (c.screen[0] != '\0' && std::strncmp(c.screen, screen, sizeof c.screen - 1) == 0) return &c;
    }
    for (Coverage& c : s_coverage) {
        if (c.screen[0] == '\0') {
            std::snprintf(c.screen, sizeof c.screen, "%s", screen);
            return &c;
        }
    }
    return nullptr;
}

}  // namespace

// The two buffers swap roles, so only the labels from two frames ago are dropped. Their memory is
// then refilled, so don't keep a pointer from the find call that long.
void sov_native_draw_labels_next_frame(void) {
    s_current ^= 1;
    Empty(s_frames[s_current].things);
    Empty(s_frames[s_current].parts);
}

void sov_native_draw_labels_clear(void) {
    for (Frame& f : s_frames) {
        Empty(f.things);
        Empty(f.parts);
    }
}

void sov_native_draw_label(int kind, int id, int detail, const void* start, const void* end) {
    Append(s_frames[s_current].things, reinterpret_cast<std::uintptr_t>(start), reinterpret_cast<std::uintptr_t>(end),
           SovDrawLabel{kind, id, detail, nullptr});
}

// The name's pointer is stored, not the text, so the string must stay valid for as long as the
// label can be found.
void sov_native_draw_label_part(const char* name, int id, const void* start, const void* end) {
    Append(s_frames[s_current].parts, reinterpret_cast<std::uintptr_t>(start), reinterpret_cast<std::uintptr_t>(end),
           SovDrawLabel{SOV_DRAW_LABEL_SCREEN_PART, id, 0, name});
}

const SovDrawLabel* sov_native_draw_label_find(const void* packet) {
    const auto p = reinterpret_cast<std::uintptr_t>(packet);
    const Frame& now = s_frames[s_current];
    const Frame& before = s_frames[s_current ^ 1];
    // Things win over parts, even when the thing is from the frame before and the part from the
    // current one.
    for (const List* list : {&now.things, &before.things, &now.parts, &before.parts}) {
        if (const SovDrawLabel* label = Find(*list, p)) return label;
    }
    return nullptr;
}

void sov_native_draw_labels_check(const char* screen, OT_TYPE* ordering_table) {
    if (!CheckOn() || screen == nullptr || ordering_table == nullptr) return;
    Coverage* c = Record(screen);
    if (c == nullptr) return;
    const auto* packet = reinterpret_cast<const P_TAG*>(ordering_table);
    for (long n = 0; n < kMaxPackets; ++n) {
        // Entries of length zero carry no drawing command, so they are followed but not counted.
        if ((packet->len & 0xFF) != 0) {
            ++c->packets;
            if (sov_native_draw_label_find(packet) == nullptr) {
                if (c->unlabelled++ == 0) c->first_code = packet->code;
            }
        }
        if (packet->addr == RUZE_OT_END) break;
        packet = reinterpret_cast<const P_TAG*>(packet->addr);
    }
}

// The counts are totals over the checks since the start or the last reset; printing doesn't clear
// them.
void sov_native_draw_labels_report(void) {
    for (const Coverage& c : s_coverage) {
        if (c.screen[0] == '\0') continue;
        std::printf("[sov-native] graphics labels: %s %llu packets, %llu without a label", c.screen, c.packets,
                    c.unlabelled);
        if (c.unlabelled != 0) std::printf(" (the first was command %02X)", unsigned(c.first_code));
        std::printf("\n");
    }
}

void sov_native_draw_labels_reset(void) {
    sov_native_draw_labels_clear();
    s_current = 0;
    s_overflow_said = false;
    for (Coverage& c : s_coverage) c = Coverage{};
    s_check = -1;
}
