#pragma once
// Notices for the player about mods that were refused or stopped, shown by the menu even while it
// is closed. The eight newest are kept, oldest first.

enum SovNoticeKind : int {
    SOV_NOTICE_MOD_REFUSED = 0,  ///< a mod was not loaded
    SOV_NOTICE_MOD_STOPPED = 1,  ///< a running mod was stopped; the game goes on without it
};

/// Adds a notice (null texts count as empty), dropping the oldest when eight are kept; the
/// detail keeps only its first line.
void sov_native_notice_post(SovNoticeKind kind, const char* subject, const char* detail);
int sov_native_notice_count(void);
/// For an index outside 0..count-1: `SOV_NOTICE_MOD_REFUSED`, "", "" and 0. Texts stay valid
/// until the next post.
SovNoticeKind sov_native_notice_kind(int index);
const char* sov_native_notice_subject(int index);
const char* sov_native_notice_detail(int index);
/// The notice's serial number: 1 for the first ever posted, rising with each post.
unsigned sov_native_notice_number(int index);
