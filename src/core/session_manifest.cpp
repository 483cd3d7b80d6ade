// "manifest.json" of a session: one member per line in a fixed order, so that tools can read it
// with or without a JSON parser.
#include <sys/stat.h>

#include <cstdio>
#include <ctime>

#include "core/build_info.h"
#include "core/edition.h"
#include "core/session.h"
#include "mods/mod_seed.h"
#include "mods/mods_host.h"
#include "mods/switches.h"
#include "remaster/remaster.h"

namespace {

// '"' and '\\' are escaped; control bytes become '?'.
void put_string(FILE* f, const char* text) {
    std::fputc('"', f);
    for (const char* p = text ? text : ""; *p; ++p) {
        // Through a signed char, a UTF-8 byte such as 0xC3 would be -61, count as below 0x20 and
        // turn into '?'. As unsigned it is 195 and passes through unchanged.
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '"' || c == '\\') {
            std::fputc('\\', f);
            std::fputc(c, f);
        } else if (c < 0x20) {
            std::fputc('?', f);
        } else {
            std::fputc(c, f);
        }
    }
    std::fputc('"', f);
}

// Size in bytes of a file under the disc folder, or -1 when stat fails, so a missing file still
// gives a valid number in the manifest. A null root looks in the working directory.
long long size_of(const char* root, const char* name) {
    char path[4200];
    std::snprintf(path, sizeof path, "%s/%s", root ? root : ".", name);
    struct stat st {};
    return stat(path, &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

}  // namespace

// Returns 0, or -1 when the file can't be opened or closed; the recording start then gives up on
// the session. The folder must already exist, and `start` is the same time that names it.
int sov_session_write_manifest(const char* folder, const char* disc_root, std::time_t start) {
    char path[4128];
    std::snprintf(path, sizeof path, "%s/manifest.json", folder);
    FILE* f = std::fopen(path, "w");
    if (!f) return -1;
    char stamp[32];
    std::tm utc{};
    gmtime_r(&start, &utc);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);

    // The braces and commas are written by hand, so each piece must leave the text ready for the
    // next. Values that may hold quotes or backslashes, such as paths and mod fields, go through
    // put_string instead of a plain %s.
    std::fprintf(f, "{\n  \"format\": 1,\n  \"start\": \"%s\",\n  \"start_mode\": \"boot\",\n", stamp);
    std::fprintf(f, "  \"native_rev\": \"%s\",\n  \"native_dirty\": %s,\n", sov_build_revision,
                 *sov_build_dirty ? "true" : "false");
    std::fprintf(f, "  \"ruze_pin\": \"%s\",\n  \"build_type\": \"%s\",\n  \"disc_root\": ", sov_ruze_pin,
                 sov_build_type);
    put_string(f, disc_root ? disc_root : "");
    std::fprintf(f, ",\n  \"disc_sizes\": {\"%s\": %lld, \"BIN/FIELD.BIN\": %lld, \"BIN/TITLE.BIN\": %lld},\n",
                 sov_edition_boot_executable, size_of(disc_root, sov_edition_boot_executable), size_of(disc_root, "BIN/FIELD.BIN"),
                 size_of(disc_root, "BIN/TITLE.BIN"));

    const int mods = sov_native_mods_count();
    if (mods == 0) {
        std::fprintf(f, "  \"mods\": [],\n");
    } else {
        std::fprintf(f, "  \"mods\": [\n");
        for (int i = 0; i < mods; ++i) {
            std::fprintf(f, "    {\"id\": ");
            put_string(f, sov_native_mods_id(i));
            std::fprintf(f, ", \"version\": ");
            put_string(f, sov_native_mods_version(i));
            std::fprintf(f, ", \"sha256\": ");
            put_string(f, sov_native_mods_digest(i));
            // JSON allows no comma after the last element: with two mods, i = 0 gives 1 < 2 and a
            // comma, i = 1 gives 2 < 2 and none.
            std::fprintf(f, "}%s\n", i + 1 < mods ? "," : "");
        }
        std::fprintf(f, "  ],\n");
    }
    std::fprintf(f, "  \"refused_mods\": [");
    for (int i = 0; i < sov_native_mods_refused_count(); ++i) {
        if (i) std::fprintf(f, ", ");
        put_string(f, sov_native_mods_refused(i));
    }
    std::fprintf(f, "],\n  \"seed\": ");
    // Three outcomes share this member: null when no seed is wanted, a bare number when the
    // setting supplies one, and otherwise a string. A reader has to check the type before using
    // it.
    std::uint32_t seed = 0;
    if (!sov_native_mod_seed_wanted())
        std::fprintf(f, "null");
    else if (sov_native_mods_seed_setting(&seed))
        std::fprintf(f, "%u", seed);
    else
        std::fprintf(f, "\"each new game\"");
    std::fprintf(f, ",\n  \"switches\": {");
    for (int id = 0; id < sov_switch_count; ++id)
        std::fprintf(f, "%s\"%s\": %s", id ? ", " : "", sov_native_switch_name(id),
                     sov_native_switch_wanted(id) ? "true" : "false");
    std::fprintf(f, "},\n  \"remaster\": ");
    put_string(f, sov_native_remaster_found() ? sov_native_remaster_root() : "");
    std::fprintf(f, "\n}\n");
    // Buffered text may reach the disk only in fclose, so a full disk can show up here and has to
    // count as a failed manifest.
    return std::fclose(f) == 0 ? 0 : -1;
}
