// Look-up of resource numbers in the resource table and full paths under the disc root.
#include <algorithm>
#include <cstdio>

#include "cd/cd_disc.h"
#include "cd/cd_disc_root.h"
#include "cd/cd_internal.h"

namespace {

// Rows and count describe one table and must change together. The rows are not copied, so a
// replacement table has to stay alive, and it must be sorted by resource_index for the bisection
// to work.
const SovNativeCdResourcePath* s_rows = g_resource_paths;
std::size_t s_count = g_resource_path_count;

const SovNativeCdResourcePath* find_exact(int resource) {
    // The table is ascending, so the first equal row is found by bisection.
    const auto* end = s_rows + s_count;
    const auto* row = std::lower_bound(s_rows, end, resource,
                                       [](const SovNativeCdResourcePath& r, int v) { return r.resource_index < v; });
    // The bisection yields the first row that is not smaller, which may be the end or a higher
    // number, so both are ruled out, the end first because it cannot be read.
    return (row != end && row->resource_index == resource) ? row : nullptr;
}

bool form_path(const char* relative, char* out, std::size_t size) {
    // The smaller of the two sizes counts, so a path accepted here also fits the layer's own
    // buffers.
    const std::size_t limit = size < sov_cd::kPathBytes ? size : sov_cd::kPathBytes;
    const int n = std::snprintf(out, limit, "%s/%s", sov_native_cd_get_disc_root(), relative);
    // "disc/a.b" has 8 characters and needs 9 bytes: with size 8 the result is 8 < 8, false. The
    // buffer then holds the cut text and must not be used.
    return n >= 0 && std::size_t(n) < limit;
}

}  // namespace

void sov_native_cd_use_resource_table(const SovNativeCdResourcePath* rows, std::size_t count) {
    // With null rows the count is ignored and the built-in table returns.
    s_rows = rows ? rows : g_resource_paths;
    s_count = rows ? count : g_resource_path_count;
}

namespace sov_cd {

const SovNativeCdResourcePath* find_resource(int resource, bool low16) {
    // The whole number is compared here, so 0x10005 does not find row 5, whereas the masked
    // look-up below does.
    if (!low16) return find_exact(resource);
    // Resource numbers stay below 0x10000, so the low 16 bits are the number itself.
    return find_exact(resource & 0xFFFF);
}

bool resource_path(int resource, bool low16, char (&path)[kPathBytes], const SovNativeCdResourcePath** row) {
    const SovNativeCdResourcePath* found = find_resource(resource, low16);
    // A row without a path is treated like a missing one.
    if (!found || !found->relative_path) {
        std::fprintf(stderr, "[sov-native] CD resource %04X is not mapped\n",
                     low16 ? unsigned(resource & 0xFFFF) : unsigned(resource));
        set_error(SOV_NATIVE_CD_ERROR_INVALID_RESOURCE);
        return false;
    }
    if (!form_path(found->relative_path, path, kPathBytes)) {
        set_error(SOV_NATIVE_CD_ERROR_IO);
        return false;
    }
    // Written only on success; callers that do not need the row pass null.
    if (row) *row = found;
    return true;
}

}  // namespace sov_cd

int sov_native_cd_resolve_resource_path(int resource, char* path, std::size_t size) {
    const SovNativeCdResourcePath* row = sov_cd::find_resource(resource, false);
    if (!row || !row->relative_path) {
        std::fprintf(stderr, "[sov-native] CD resource %04X is not mapped\n", unsigned(resource));
        sov_cd::set_error(SOV_NATIVE_CD_ERROR_INVALID_RESOURCE);
        return -1;
    }
    // This test follows the look-up, so an unmapped number reports INVALID_RESOURCE even when the
    // buffer is unusable too.
    if (!path || size == 0 || !form_path(row->relative_path, path, size)) {
        sov_cd::set_error(SOV_NATIVE_CD_ERROR_IO);
        return -1;
    }
    return 0;
}

const char* sov_native_cd_resource_name(int resource) {
    const SovNativeCdResourcePath* row = sov_cd::find_resource(resource, false);
    // Null stands for a missing row as well as a row without a path; unlike the path functions,
    // this prints nothing and leaves the last error alone.
    return row ? row->relative_path : nullptr;
}

int32_t cdrom_get_resource_size(int resource) {
    const SovNativeCdResourcePath* row = sov_cd::find_resource(resource, true);
    // The size comes from the table, not from the file on disk, and 0 stands for an unknown
    // number.
    return row ? row->data_size : 0;
}
