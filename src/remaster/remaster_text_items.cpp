// Edition names of items whose names the game composes at run time (a material word joined to an
// item type word) or reads from fixed disc strings. Names are found by a hash of their game bytes,
// one open table per language, built on first use and kept for the run.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "cd/cd_disc.h"
#include "cd/cd_disc_root.h"
#include "data/scene_file.h"
#include "remaster/remaster.h"
#include "remaster/remaster_load.h"
#include "remaster/remaster_text_markup.h"
#include "remaster/remaster_text.h"
#include "remaster/remaster_text_strings.h"

namespace {

constexpr std::size_t kSlots = 8192;
constexpr int kStringBytes = 2048;
constexpr std::size_t kWordBytes = 128;
// Longest name that can be in a table: the game's composed names are short.
constexpr std::size_t kLongestName = 32;
constexpr int kTypes = 36;
constexpr int kMaterials = 64;
// A record of the workshop's names: a u16 8, a u16, 36 type and 64 material name offsets.
constexpr std::uint16_t kNamesRecordTag = 8;
constexpr std::uint32_t kNamesRecordBytes = 4 + 2 * (kTypes + kMaterials);
constexpr std::size_t kDiscKeyBytes = 63;

/// One name of a language's table; an empty slot has no text.
struct ItemName {
    std::uint64_t hash;
    std::uint8_t* text;
};

ItemName* s_item_names[SOV_REMASTER_TEXT_COUNT] = {};

const SovRemasterItemTemplate kItemTemplates[] = {
#include "../../data/remaster/item_templates.inc"
};
const SovRemasterItemTemplate* s_item_templates = kItemTemplates;
std::size_t s_item_template_count = std::size(kItemTemplates);

constexpr const char* groups[] = {"wpn", "arm", "ist"};

// The string of `member` up to its first "▼", when that is 1 to 127 bytes, into `out`.
bool word_of(const SovPsb* psb, std::size_t member, char* out) {
    const char* s = sov_psb_string(psb, member);
    if (!s) return false;
    const char* mark = std::strstr(s, "\xE2\x96\xBC");
    const std::size_t n = mark ? static_cast<std::size_t>(mark - s) : std::strlen(s);
    if (n < 1 || n >= kWordBytes) return false;
    std::memcpy(out, s, n);
    out[n] = '\0';
    return true;
}

// The word of member `key` of set `table` in the open container.
bool remaster_word(const char* table, const char* key, char* out) {
    std::size_t set = 0;
    std::size_t member = 0;
    if (sov_psb_member(&remaster_text_psb, remaster_text_psb.root, table, &set) != 0) return false;
    if (sov_psb_member(&remaster_text_psb, set, key, &member) != 0) return false;
    return word_of(&remaster_text_psb, member, out);
}

void add_item_name(ItemName* names, std::uint64_t hash, const char* text) {
    std::uint8_t work[kStringBytes];
    const int n = remaster_text_convert(text, work, kStringBytes);
    // A name is set inside other texts: a line break or a choice would break them.
    if (n < 2 || std::memchr(work, 0x01, static_cast<std::size_t>(n)) || std::memchr(work, 0x07, std::size_t(n)))
        return;
    for (std::size_t probe = 0; probe < kSlots; ++probe) {
        ItemName& slot = names[(hash + probe) & (kSlots - 1)];
        if (slot.text) {
            if (slot.hash == hash) return;
            continue;
        }
        // A name that ends with the end-of-text code still gets a NUL for C string readers.
        auto* copy = static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(n) + 1));
        if (!copy) return;
        std::memcpy(copy, work, static_cast<std::size_t>(n));
        copy[n] = 0;
        slot = {hash, copy};
        return;
    }
}

void add_fixed_items(ItemName* names) {
    char word[kWordBytes];
    for (std::size_t i = 0; i < s_item_template_count; ++i) {
        const SovRemasterItemTemplate& row = s_item_templates[i];
        char group[4] = {};
        std::strncpy(group, row.key, 3);
        if (remaster_word(group, row.key, word)) add_item_name(names, row.hash, word);
    }
}

/// The workshop's type and material names, read within the disc file.
struct Workshop {
    const std::uint8_t* names;  ///< the byte after the record's first 4, where its offsets count from
    const std::uint8_t* end;    ///< the file's end
};

// The workshop's name record: the first of section 4 that begins with 8 and is long enough.
bool find_workshop(const std::uint8_t* file, std::size_t size, Workshop* workshop) {
    if (size <= SOV_SCENE_HEADER_SIZE) return false;
    const std::uint32_t start = sov_data_u32(file + 4 * SOV_SCENE_RECORDS);
    const std::uint32_t end = sov_data_u32(file + 4 * SOV_SCENE_RECORDS + 4);
    if (start >= end || end > size || end - start < 4) return false;
    const std::uint8_t* section = file + start;
    const std::uint32_t span = end - start;
    const std::uint32_t count = sov_data_u32(section) / 4;
    if (count > span / 4) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t offset = sov_data_u32(section + 4 * i);
        const std::uint32_t next = i + 1 < count ? sov_data_u32(section + 4 * (i + 1)) : span;
        if (offset >= span || next > span || next < offset || next - offset < kNamesRecordBytes) continue;
        if (sov_data_u16(section + offset) != kNamesRecordTag) continue;
        *workshop = {section + offset + 4, file + size};
        return true;
    }
    return false;
}

// Name `index` of the record (types first, then materials) and its length without terminator.
const std::uint8_t* workshop_name(const Workshop& workshop, int index, std::size_t* length) {
    const std::uint8_t* name = workshop.names + sov_data_u16(workshop.names + 2 * index);
    *length = 0;
    if (name >= workshop.end) return nullptr;
    std::size_t n = static_cast<std::size_t>(remaster_text_ps1_length(name, workshop.end));
    if (n > 0 && (name[n - 1] == 0x00 || name[n - 1] == 0x06)) --n;
    *length = n;
    return n ? name : nullptr;
}

// French joins a type to a material with "d'" before a vowel.
bool elides(const char* material) {
    static constexpr const char* kAccented[] = {"À", "Â", "É", "È", "Ê", "Î", "Ô", "Û"};
    if (material[0] && std::strchr("AEIOUYaeiouy", material[0])) return true;
    for (const char* letter : kAccented)
        if (std::strncmp(material, letter, std::strlen(letter)) == 0) return true;
    return false;
}

// Words are at most 127 bytes, so a formed name never passes 299.
void form_name(int language, const char* material, const char* type, char* out, std::size_t room) {
    switch (language) {
        case SOV_REMASTER_TEXT_GERMAN: std::snprintf(out, room, "%.127s-%.127s", material, type); break;
        case SOV_REMASTER_TEXT_FRENCH:
            std::snprintf(out, room, "%.127s %s%.127s", type, elides(material) ? "d'" : "de ", material);
            break;
        case SOV_REMASTER_TEXT_SPANISH: std::snprintf(out, room, "%.127s %.127s", type, material); break;
        case SOV_REMASTER_TEXT_JAPANESE:
        case SOV_REMASTER_TEXT_CHINESE_SIMPLIFIED:
        case SOV_REMASTER_TEXT_CHINESE_TRADITIONAL: std::snprintf(out, room, "%.127s%.127s", material, type); break;
        default: std::snprintf(out, room, "%.127s %.127s", material, type); break;
    }
}

void add_made_items(ItemName* names, int language, const Workshop& workshop) {
    static char materials[kMaterials][kWordBytes];
    bool has_material[kMaterials] = {};
    char key[16];
    for (int m = 0; m < kMaterials; ++m) {
        std::snprintf(key, sizeof key, "mtr_%02x:", m);
        has_material[m] = remaster_word("name", key, materials[m]);
    }
    char type[kWordBytes];
    char formed[300];
    std::uint8_t disc_key[kDiscKeyBytes];
    for (int t = 0; t < kTypes; ++t) {
        std::size_t type_length = 0;
        const std::uint8_t* type_name = workshop_name(workshop, t, &type_length);
        std::snprintf(key, sizeof key, "%s_%02x:", groups[t / 16], t & 15);
        if (!type_name || !remaster_word("name", key, type)) continue;
        for (int m = 0; m < kMaterials; ++m) {
            std::size_t material_length = 0;
            const std::uint8_t* material_name = workshop_name(workshop, kTypes + m, &material_length);
            if (!material_name || !has_material[m] || material_length + type_length > kDiscKeyBytes) continue;
            std::memcpy(disc_key, material_name, material_length);
            std::memcpy(disc_key + material_length, type_name, type_length);
            form_name(language, materials[m], type, formed, sizeof formed);
            add_item_name(names, remaster_text_name_hash(disc_key, material_length + type_length), formed);
        }
    }
}

// Names the game spells as the English edition does get the chosen language's word.
void add_english_matches(ItemName* names) {
    char path[4096];
    const int n = std::snprintf(path, sizeof path, "%s/text/%s.psb.m", sov_native_remaster_root(),
                                remaster_text_languages[SOV_REMASTER_TEXT_ENGLISH]);
    if (n < 0 || static_cast<std::size_t>(n) >= sizeof path) return;
    std::size_t size = 0;
    void* data = sov_remaster_load(path, &size);
    SovPsb english = {};
    if (!data || sov_psb_open(&english, data, size) != 0) {
        std::free(data);
        return;
    }
    char word[kWordBytes];
    char chosen[kWordBytes];
    std::uint8_t converted[kStringBytes];
    std::uint8_t packed[kStringBytes];
    for (const char* group : groups) {
        std::size_t set = 0;
        if (sov_psb_member(&english, english.root, group, &set) != 0) continue;
        const std::size_t members = sov_psb_members(&english, set);
        for (std::size_t i = 0; i < members; ++i) {
            const char* name = nullptr;
            std::size_t member = 0;
            if (sov_psb_member_at(&english, set, i, &name, &member) != 0 || !word_of(&english, member, word)) continue;
            const int length = remaster_text_convert(word, converted, kStringBytes);
            if (length < 2 || !remaster_word(group, name, chosen)) continue;
            const std::size_t bytes = static_cast<std::size_t>(length) - 1;
            if (bytes <= kLongestName) add_item_name(names, remaster_text_name_hash(converted, bytes), chosen);
            // The game also runs some names together.
            std::size_t kept = 0;
            for (std::size_t b = 0; b < bytes; ++b)
                if (converted[b] != 0x20) packed[kept++] = converted[b];
            if (kept < bytes && kept <= kLongestName)
                add_item_name(names, remaster_text_name_hash(packed, kept), chosen);
        }
    }
    sov_psb_close(&english);
    std::free(data);
}

ItemName* build_item_names(int language) {
    if (!remaster_text_open(language)) return nullptr;
    auto* names = static_cast<ItemName*>(std::calloc(kSlots, sizeof(ItemName)));
    if (!names) return nullptr;
    add_fixed_items(names);
    char path[4096];
    const int n = std::snprintf(path, sizeof path, "%s/ANA/MAPINFO/MHM_ALC0.IMG", sov_native_cd_get_disc_root());
    const SovDiscFilesProvider* files = sov_disc_files_provider();
    std::size_t size = 0;
    auto* file = n > 0 && static_cast<std::size_t>(n) < sizeof path ? static_cast<std::uint8_t*>(files->read(files->context, path, &size))
                                                                     : nullptr;
    Workshop workshop = {};
    if (file && find_workshop(file, size, &workshop)) {
        add_made_items(names, language, workshop);
        add_english_matches(names);
    } else {
        std::fprintf(stderr, "[sov-native] The workshop's names of materials and types aren't readable, so made items "
                             "keep the PS1's names.\n");
    }
    std::free(file);
    return names;
}

}  // namespace

std::uint64_t remaster_text_name_hash(const std::uint8_t* bytes, std::size_t length) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (std::size_t i = 0; i < length; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3ull;
    return hash;
}

const char* sov_native_text_item_name(const char* name) {
    if (!name) return nullptr;
    const int language = sov_native_remaster_text_in_use();
    if (language < 1 || language >= SOV_REMASTER_TEXT_COUNT || !*name) return name;
    if (!s_item_names[language]) s_item_names[language] = build_item_names(language);
    const ItemName* names = s_item_names[language];
    const std::size_t length = std::strlen(name);
    if (!names || length > kLongestName) return name;
    const std::uint64_t hash = remaster_text_name_hash(reinterpret_cast<const std::uint8_t*>(name), length);
    for (std::size_t probe = 0; probe < kSlots; ++probe) {
        const ItemName& slot = names[(hash + probe) & (kSlots - 1)];
        if (!slot.text) break;
        if (slot.hash == hash) return reinterpret_cast<const char*>(slot.text);
    }
    return name;
}

int sov_native_text_type_first(void) {
    const int language = sov_native_remaster_text_in_use();
    return language == SOV_REMASTER_TEXT_FRENCH || language == SOV_REMASTER_TEXT_SPANISH ? 1 : 0;
}

void sov_remaster_use_item_templates(const SovRemasterItemTemplate* rows, std::size_t count) {
    s_item_templates = rows ? rows : kItemTemplates;
    s_item_template_count = rows ? count : std::size(kItemTemplates);
}

void sov_remaster_text_strings_reset(void) {
    for (ItemName*& names : s_item_names) {
        if (!names) continue;
        for (std::size_t i = 0; i < kSlots; ++i) std::free(names[i].text);
        std::free(names);
        names = nullptr;
    }
    remaster_text_tables_reset();
}
