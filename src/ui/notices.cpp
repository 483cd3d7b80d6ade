/*
 * Holds the notices in a fixed array with the oldest at index 0, so an index can mean another
 * notice after a post, while its serial number stays the same. The getters share one range check.
 */
#include "ui/notices.h"

#include <cstdint>
#include <cstring>

#include "mods/text_field.h"

namespace {

constexpr int kMaxNotices = 8;

struct Notice {
    SovNoticeKind kind;
    char subject[72];
    char detail[256];
    std::uint32_t number;
};

Notice s_notices[kMaxNotices];
int s_count = 0;
std::uint32_t s_posted = 0;

const Notice* notice(int index) { return index >= 0 && index < s_count ? &s_notices[index] : nullptr; }

}  // namespace

void sov_native_notice_post(SovNoticeKind kind, const char* subject, const char* detail) {
    if (s_count == kMaxNotices) {
        // With eight kept, entries 1 to 7 move to 0 to 6 and the new one takes slot 7. The ranges
        // overlap, which memcpy does not allow.
        std::memmove(&s_notices[0], &s_notices[1], sizeof(Notice) * (kMaxNotices - 1));
        s_count = kMaxNotices - 1;
    }
    Notice& n = s_notices[s_count++];
    n.kind = kind;
    n.number = ++s_posted;
    sov::mods::copy_text_field(n.subject, subject);
    sov::mods::copy_text_field(n.detail, detail);
    // Without a line break strcspn gives the text's length, and the write merely replaces the
    // terminator.
    n.detail[std::strcspn(n.detail, "\r\n")] = '\0';
}

int sov_native_notice_count(void) { return s_count; }

SovNoticeKind sov_native_notice_kind(int index) {
    const Notice* n = notice(index);
    return n ? n->kind : SOV_NOTICE_MOD_REFUSED;
}

const char* sov_native_notice_subject(int index) {
    const Notice* n = notice(index);
    return n ? n->subject : "";
}

const char* sov_native_notice_detail(int index) {
    const Notice* n = notice(index);
    return n ? n->detail : "";
}

unsigned sov_native_notice_number(int index) {
    const Notice* n = notice(index);
    return n ? n->number : 0;
}
