// The file calls as the game's file library makes them, each reported to the saves boundary, and
// the card calls that need no card I/O.
#include <cstring>

#include "card/card_internal.h"
#include "core/boundary.h"
#include "field/field_host.h"
#include "ruze/kernel.h"

namespace {
// Hands the result back unchanged, so each wrapper can return it directly. The card call is an
// argument of this one and has therefore finished, events included, before the boundary hears of
// it.
int report(SovBoundarySaveCall call, std::int32_t a, int result) {
    sov_native_boundary_event(SOV_BOUNDARY_SAVES, call, a, result);
    return result;
}
}  // namespace

int sov_native_card_open_libapi(const char* path, std::int32_t mode) {
    // The mode goes on unchanged as the open flags, so a create's block count also shows up in the
    // reported value.
    return report(SOV_BOUNDARY_SAVE_OPEN, mode, sov_native_card_open(path, mode));
}
int sov_native_card_close_libapi(int handle) {
    return report(SOV_BOUNDARY_SAVE_CLOSE, 0, sov_native_card_close(handle));
}
int sov_native_card_read_libapi(int handle, void* data, std::int32_t size) {
    // Reports the size asked for beside the result, so a failed read appears as that size with -1.
    return report(SOV_BOUNDARY_SAVE_READ, size, sov_native_card_read(handle, data, size));
}
int sov_native_card_write_libapi(int handle, const void* data, std::int32_t size) {
    return report(SOV_BOUNDARY_SAVE_WRITE, size, sov_native_card_write(handle, data, size));
}
int sov_native_card_erase_libapi(const char* path) {
    return report(SOV_BOUNDARY_SAVE_ERASE, 0, sov_native_card_erase(path));
}
int sov_native_card_rename_libapi(const char* from, const char* to) {
    return report(SOV_BOUNDARY_SAVE_RENAME, 0, sov_native_card_rename(from, to));
}


// Enter and leave belong together: each lock needs its unlock on every path out of the caller.
void sov_native_card_lock(void) { PS1_EnterCriticalSection(); }
void sov_native_card_unlock(void) { PS1_ExitCriticalSection(); }
void sov_native_card_new_card(void) {}

void sov_native_card_mcx_hide_trans(int) { sov_native_field_fail("PocketStation connection unavailable"); }
void sov_native_card_mcx_exec_flag(int, int, int) { sov_native_field_fail("PocketStation block transfer unavailable"); }

void* sov_native_save_copy(const void* src, void* dst, std::int32_t count) {
    // The source comes first here, the reverse of memmove. Overlapping ranges are copied
    // correctly. The count must be tested before the cast, which would turn a negative value into
    // a huge size; with nothing to copy, `dst` still comes back.
    if (src && dst && count > 0) std::memmove(dst, src, static_cast<std::size_t>(count));
    return dst;
}
