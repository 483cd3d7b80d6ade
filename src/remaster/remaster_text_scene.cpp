// The field's dialogue in the edition's wording: a scene file's strings section is rebuilt as the
// file is read, before the game sees it, and the sections after it move to fit. Scene files are
// disc input, so every offset, walk and move stays inside the section, the file and the buffer.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "data/scene_file.h"
#include "remaster/remaster.h"
#include "remaster/remaster_text_markup.h"
#include "remaster/remaster_text_strings.h"

namespace {

constexpr int kMaxStrings = 1024;
constexpr int kStringBytes = 2048;
constexpr std::size_t kPlatformBytes = 4096;
// The game reads the section through u16 offsets; it must stay below 0xF800 bytes.
constexpr int kSectionLimit = 0xF800;
constexpr std::size_t kKeyBytes = 32;

/// One scene being rebuilt.
struct SceneText {
    char name[kKeyBytes];
    std::size_t table;
    const std::uint8_t* strings;
    const std::uint8_t* limit;
    std::uint32_t span;
    int count;
    int remaster_count;
};

int s_log = -1;

bool log_enabled() {
    if (s_log < 0) {
        const char* value = std::getenv("SOV_REMASTER_TEXT_LOG");
        s_log = value && *value && std::strcmp(value, "0") != 0 ? 1 : 0;
    }
    return s_log == 1;
}

void put_u16(std::uint8_t* p, unsigned value) {
    p[0] = static_cast<std::uint8_t>(value);
    p[1] = static_cast<std::uint8_t>(value >> 8);
}

void put_u32(std::uint8_t* p, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The file name without folder and extension, A to Z lowered, at most 31 characters.
void scene_key(const char* disc_name, char* key) {
    const char* slash = std::strrchr(disc_name, '/');
    const char* p = slash ? slash + 1 : disc_name;
    std::size_t n = 0;
    for (; p[n] && p[n] != '.' && n + 1 < kKeyBytes; ++n)
        key[n] = (p[n] >= 'A' && p[n] <= 'Z') ? static_cast<char>(p[n] + 32) : p[n];
    key[n] = '\0';
}

bool find_set(SceneText* scene) {
    const std::size_t root = remaster_text_psb.root;
    if (sov_psb_member(&remaster_text_psb, root, scene->name, &scene->table) == 0) return true;
    const std::size_t n = std::strlen(scene->name);
    if (n == 0 || scene->name[n - 1] < 'a' || scene->name[n - 1] > 'z') return false;
    scene->name[n - 1] = static_cast<char>(scene->name[n - 1] - 32);
    return sov_psb_member(&remaster_text_psb, root, scene->name, &scene->table) == 0;
}

bool has_member(const SceneText& scene, int number, std::size_t* value = nullptr) {
    char name[16];
    std::snprintf(name, sizeof name, "%d", number);
    std::size_t member = 0;
    if (sov_psb_member(&remaster_text_psb, scene.table, name, &member) != 0) return false;
    if (value) *value = member;
    return true;
}

std::uint32_t string_offset(const SceneText& scene, int k) { return sov_data_u16(scene.strings + 2 * k); }

// Whether the edition numbers the scene's strings as the disc does: all of them, or all but an
// empty last one, and never one more.
bool numbering_matches(SceneText* scene) {
    const int n = scene->count;
    if (has_member(*scene, n)) return false;
    if (has_member(*scene, n - 1)) {
        scene->remaster_count = n;
        return true;
    }
    const std::uint32_t last = string_offset(*scene, n - 1);
    if (n >= 2 && last < scene->span && scene->strings[last] == 0 && has_member(*scene, n - 2)) {
        scene->remaster_count = n - 1;
        return true;
    }
    return false;
}

// The edition's string `k` converted into `work`, or -1 when it can't stand for the disc's.
int edition_string(const char* text, const std::uint8_t* disc, int disc_length, std::uint8_t* work) {
    char platform[kPlatformBytes];
    const char* candidate = remaster_text_one_platform(text, platform, sizeof platform);
    if (!candidate) return -1;
    const int order = disc ? remaster_text::disc_choice_order(disc, disc_length) : 0;
    char swapped[kPlatformBytes];
    if (order) candidate = remaster_text::order_choices(candidate, order, swapped);
    const int length = remaster_text_convert(candidate, work, kStringBytes);
    if (length < 0) return -1;
    if (disc && remaster_text::count_choices(work, length) != remaster_text::count_choices(disc, disc_length))
        return -1;
    return length;
}

int build_scene_strings(const SceneText& scene, std::uint8_t* built, int* replaced) {
    const int n = scene.count;
    int length = 2 * n;
    std::uint8_t work[kStringBytes];
    for (int k = 0; k < n; ++k) {
        const std::uint32_t offset = string_offset(scene, k);
        const std::uint8_t* disc = offset < scene.span ? scene.strings + offset : nullptr;
        const int disc_length = disc ? remaster_text_ps1_length(disc, scene.limit) : 0;
        const char* text = nullptr;
        std::size_t member = 0;
        if (k < scene.remaster_count && has_member(scene, k, &member)) text = sov_psb_string(&remaster_text_psb, member);
        int converted = text ? edition_string(text, disc, disc_length, work) : -1;
        if (converted < 0 && log_enabled())
            std::fprintf(stderr, "[sov-native] Text %s %d keeps the PS1's: %s\n", scene.name, k, text ? text : "(none)");
        const std::uint8_t* bytes = disc;
        int size = disc_length;
        if (converted >= 0) {
            // A dialogue page that opens with blank lines keeps them.
            int lines = 0;
            while (disc && lines < disc_length && disc[lines] == 0x01) ++lines;
            if (lines > 0 && work[0] != 0x01 && converted + lines <= kStringBytes) {
                std::memmove(work + lines, work, static_cast<std::size_t>(converted));
                std::memset(work, 0x01, static_cast<std::size_t>(lines));
                converted += lines;
            }
            bytes = work;
            size = converted;
            ++*replaced;
        } else if (!disc) {
            return -1;
        }
        if (length + size >= kSectionLimit) return -1;
        put_u16(built + 2 * k, static_cast<unsigned>(length));
        std::memcpy(built + length, bytes, static_cast<std::size_t>(size));
        length += size;
    }
    while (length % 4) built[length++] = 0x00;
    return length;
}

void dump_scene_strings(const char* name, const std::uint8_t* built, int size) {
    const char* folder = std::getenv("SOV_REMASTER_TEXT_DUMP");
    if (!folder || !*folder) return;
    char path[4096];
    const int n = std::snprintf(path, sizeof path, "%s/%s_%s.bin", folder, remaster_text_languages[remaster_text_language],
                                name);
    if (n < 0 || static_cast<std::size_t>(n) >= sizeof path) return;
    if (std::FILE* file = std::fopen(path, "wb")) {
        std::fwrite(built, 1, static_cast<std::size_t>(size), file);
        std::fclose(file);
    }
}

}  // namespace

int sov_remaster_text_scene(const char* disc_name, void* data, int size, std::size_t room) {
    const int language = sov_native_remaster_text_in_use();
    if (!language || !disc_name || !data || size < SOV_SCENE_HEADER_SIZE || room < static_cast<std::size_t>(size))
        return size;
    if (!remaster_text_open(language)) return size;
    SceneText scene = {};
    scene_key(disc_name, scene.name);
    if (!find_set(&scene)) return size;

    auto* file = static_cast<std::uint8_t*>(data);
    std::uint8_t* header = file + 4 * SOV_SCENE_STRINGS;
    const std::uint32_t start = sov_data_u32(header);
    const std::uint32_t end = sov_data_u32(header + 4);
    // The section lies after the header, whose offsets are rewritten below.
    if (start < SOV_SCENE_HEADER_SIZE || start >= end || end > static_cast<std::uint32_t>(size) || end - start < 2)
        return size;
    scene.strings = file + start;
    scene.limit = file + end;
    scene.span = end - start;
    scene.count = sov_data_u16(scene.strings) / 2;
    // The offset list must lie inside the section too.
    if (scene.count < 1 || scene.count > kMaxStrings || 2u * scene.count > scene.span) return size;
    if (!numbering_matches(&scene)) return size;

    // Every string that fits is shorter than the section limit, disc strings included, so the
    // limit bounds the whole build whatever the count.
    auto* built = static_cast<std::uint8_t*>(std::malloc(kSectionLimit));
    if (!built) return size;
    int replaced = 0;
    const int length = build_scene_strings(scene, built, &replaced);
    if (length < 0) {
        std::free(built);
        return size;
    }
    dump_scene_strings(scene.name, built, length);
    const long long grown = static_cast<long long>(length) - scene.span;
    const long long new_size = size + grown;
    if (new_size > static_cast<long long>(room) || new_size > INT32_MAX) {
        std::free(built);
        return size;
    }
    std::memmove(file + start + length, file + end, static_cast<std::size_t>(size) - end);
    std::memcpy(file + start, built, static_cast<std::size_t>(length));
    std::free(built);
    for (int section = 0; section < SOV_SCENE_SECTION_COUNT; ++section) {
        if (section == SOV_SCENE_STRINGS) continue;
        const std::uint32_t offset = sov_data_u32(file + 4 * section);
        if (offset >= end) put_u32(file + 4 * section, static_cast<std::uint32_t>(offset + grown));
    }
    std::fprintf(stderr, "[sov-native] The Remaster's %s text for %s, %d of %d strings.\n",
                 remaster_text_languages[language], scene.name, replaced, scene.count);
    return static_cast<int>(new_size);
}
