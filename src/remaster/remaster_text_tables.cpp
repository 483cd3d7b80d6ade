// The text tables rebuilt with the edition's strings. Each resource keeps one copy per language
// and source table, so the lookup before every string read costs a comparison; a rebuild happens
// once per language and overlay load.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "data/scene_file.h"
#include "remaster/remaster_internal.h"
#include "remaster/remaster_text.h"
#include "remaster/remaster_text_markup.h"
#include "remaster/remaster_text_strings.h"

namespace {

// Hands the game a heap copy of a text table in which the edition's strings stand in for the
// disc's, in the layout of the source. A request first checks the resource's cached copy; on a
// miss it opens the language's text, then build_archive walks the tables of an archive while
// build_table refills one table string by string. Strings and edition members are paired by rank
// through keyed_members. Running out of room abandons the whole resource, so the caller gets null
// and not a half-built table. The copies belong to s_resources.
constexpr std::size_t kOutputBytes = 0x40000;
// Four bytes short of the buffer, so rounding a rebuilt table's end up to a multiple of 4 stays
// inside it.
constexpr std::size_t kOutputEnd = 0x3FFFC;
constexpr std::size_t kMaxKeyed = 4096;
constexpr int kStringBytes = 2048;

/// One replaceable text resource: its sets by table and its last rebuilt copy.
struct TableResource {
    const char* label;
    int tables;  ///< 0: one bare table
    const char* const* names;
    std::uint8_t* copy;
    int language;
    // Compared by address, not by content, and not owned.
    const void* source;
};

/// One edition member while a table is built.
struct Keyed {
    std::uint32_t number;
    std::size_t value;
};

// Entry k - 1 names the set for table k of the archive; null means the edition has no set for it.
// The length has to match the count given in s_resources.
constexpr const char* kMenuSets[34] = {
    "menuhelp", "menucapt", nullptr,    "abname",   "artimhlp", "artiname", "deadhhlp", "deadname", "fairhlp",
    "fairname", "itemhlp",  "itemname", "locuhlp",  "locuname", "abhlp",    "mgchlp",   "mgcname",  "monhlp",
    "monname",  nullptr,    nullptr,    nullptr,    "mythname", "techhlp",  "techname", "typename", "quest",
    "gcolname", "syncname", "synchlp",  "lbsize",   "atype",    "questhlp", nullptr};
constexpr const char* kShopSets[4] = {"itemhlp", "itemname", "typename", "mgcname"};
constexpr const char* kGosubSets[12] = {"itemname", "itemhlp", "typename", "fairname", "fairhlp",  "glm_act",
                                        "glm_hlp",  "list",    "monname",  "atype",    "mgcname",  "gcolname"};
constexpr const char* kFieldSets[1] = {"field"};
constexpr const char* kCardSets[1] = {"cardmes"};
constexpr const char* kZukanSets[4] = {nullptr, nullptr, "jtcont", "jtname"};

// Indexed directly by SovRemasterTextTable, so the rows must keep that enumeration's order.
TableResource s_resources[SOV_REMASTER_TABLE_COUNT] = {
    {"the menus", 34, kMenuSets, nullptr, 0, nullptr},
    {"the shops", 4, kShopSets, nullptr, 0, nullptr},
    {"GOSUB's screens", 12, kGosubSets, nullptr, 0, nullptr},
    {"FIELD's own words", 0, kFieldSets, nullptr, 0, nullptr},
    {"the card screens", 0, kCardSets, nullptr, 0, nullptr},
    {"the encyclopedia's names", 4, kZukanSets, nullptr, 0, nullptr},
};

bool is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The number at the end of a member's name (one ':' after it allowed); false without one.
bool member_number(const char* name, std::uint32_t* number) {
    std::size_t end = std::strlen(name);
    if (end > 0 && name[end - 1] == ':') --end;
    // Stops at the first character that isn't a hex digit, so "x_1F:" gives 0x1F, or 31. Letters a
    // to f right before the number would be read as part of it.
    std::size_t begin = end;
    while (begin > 0 && is_hex(name[begin - 1])) --begin;
    if (begin == end) return false;
    std::uint32_t value = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const char c = name[i];
        // Setting bit 0x20 folds capitals to small letters: 'F' becomes 'f', and 'f' - 'a' + 10 is
        // 15.
        value = value * 16 + static_cast<std::uint32_t>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    }
    *number = value;
    return true;
}

// The members of set `name` ordered by their numbers; the count kept.
std::size_t keyed_members(const char* name, Keyed* keyed) {
    std::size_t set = 0;
    if (!name || sov_psb_member(&remaster_text_psb, remaster_text_psb.root, name, &set) != 0) return 0;
    const std::size_t members = sov_psb_members(&remaster_text_psb, set);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < members && kept < kMaxKeyed; ++i) {
        const char* member = nullptr;
        std::size_t value = 0;
        if (sov_psb_member_at(&remaster_text_psb, set, i, &member, &value) != 0) continue;
        // The slot is kept only when kept advances, so a member without a number is overwritten by
        // the next one.
        if (member_number(member, &keyed[kept].number)) keyed[kept++].value = value;
    }
    // Later code uses only the rank, not the number: members 3, 7 and 12 serve strings 0, 1 and 2.
    // The stable sort leaves equal numbers in the set's own order.
    std::stable_sort(keyed, keyed + kept, [](const Keyed& a, const Keyed& b) { return a.number < b.number; });
    return kept;
}

// Two game strings were empty on the disc yet have wording in the edition.
bool fills_empty(const char* name, int index) {
    return (index == 90 && std::strcmp(name, "menucapt") == 0) || (index == 109 && std::strcmp(name, "menuhelp") == 0);
}

// Rebuilds one table at `at`; the end offset, or 0 when it doesn't fit.
std::size_t build_table(std::uint8_t* out, std::size_t at, const std::uint8_t* table, const char* name,
                        Keyed* keyed, int* replaced, int* total) {
    // The first offset points just past the offset list and so gives its length too: 0x20 means 16
    // two-byte entries.
    const int n = sov_data_u16(table) / 2;
    std::size_t position = at + 2 * static_cast<std::size_t>(n);
    if (position > kOutputEnd) return 0;
    const std::size_t kept = keyed_members(name, keyed);
    std::uint8_t work[kStringBytes];
    for (int i = 0; i < n; ++i) {
        const std::uint8_t* game = table + sov_data_u16(table + 2 * i);
        const char* candidate = static_cast<std::size_t>(i) < kept ? sov_psb_string(&remaster_text_psb, keyed[i].value)
                                                                    : nullptr;
        // The disc's string stays when the edition's is absent, empty or opens with this
        // three-byte mark. An empty disc string also stays, apart from the two in fills_empty. The
        // candidate test must come first: a null name yields no candidates, and fills_empty would
        // hand that null to strcmp.
        const bool wanted = candidate && *candidate && std::strncmp(candidate, "\xE2\x96\xBC", 3) != 0 &&
                            (game[0] != 0 || fills_empty(name, i));
        const int converted = wanted ? remaster_text_convert(candidate, work, kStringBytes) : -1;
        const std::uint8_t* bytes = game;
        std::size_t size = static_cast<std::size_t>(remaster_text_ps1_length(game, game + kStringBytes));
        // A negative result keeps the disc's bytes for this one string; the rest of the table
        // carries on.
        if (converted >= 0) {
            bytes = work;
            size = static_cast<std::size_t>(converted);
            ++*replaced;
        }
        ++*total;
        // Offsets are 16-bit and count from the table's own start, so no string may begin 0x10000
        // bytes or more after it.
        if (position + size > kOutputEnd || position - at >= 0x10000) return 0;
        out[at + 2 * i] = static_cast<std::uint8_t>(position - at);
        out[at + 2 * i + 1] = static_cast<std::uint8_t>((position - at) >> 8);
        std::memcpy(out + position, bytes, size);
        position += size;
    }
    return position;
}

// Rebuilds an archive of `tables` tables into `out`; false when it doesn't fit.
bool build_archive(const TableResource& resource, const std::uint8_t* source, std::uint8_t* out, Keyed* keyed,
                   int* replaced, int* total) {
    const std::size_t count = static_cast<std::size_t>(resource.tables);
    std::memcpy(out, source, 4);
    std::size_t position = 4 + 4 * count;
    for (std::size_t k = 1; k <= count; ++k) {
        // Each table starts on a multiple of 4: an end at 142 moves the next start to 144. The gap
        // stays zero because the buffer came from calloc.
        position = (position + 3) & ~std::size_t(3);
        for (int i = 0; i < 4; ++i) out[4 * k + i] = static_cast<std::uint8_t>(position >> (8 * i));
        const std::uint32_t offset = sov_data_u32(source + 4 * k);
        const char* name = resource.names[k - 1];
        // The last table has no following offset to mark its end, so when unnamed it goes through
        // build_table, which copies its strings one by one.
        if (!name && k < count) {
            // A table the edition doesn't replace is copied whole: it ends where the next begins.
            const std::uint32_t next = sov_data_u32(source + 4 * (k + 1));
            // Testing the order first keeps the unsigned subtraction from wrapping to a huge size.
            if (next < offset || position + (next - offset) > kOutputBytes) return false;
            std::memcpy(out + position, source + offset, next - offset);
            position += next - offset;
            continue;
        }
        position = build_table(out, position, source + offset, name, keyed, replaced, total);
        if (!position) return false;
    }
    return true;
}

}  // namespace

const void* sov_remaster_text_table(SovRemasterTextTable table, const void* source, int language) {
    if (table < 0 || table >= SOV_REMASTER_TABLE_COUNT || !source) return nullptr;
    TableResource& resource = s_resources[table];
    // A null copy forces a rebuild whatever the other two fields hold, which is why the reset may
    // leave language at 0.
    if (resource.copy && resource.language == language && resource.source == source) return resource.copy;
    if (!remaster_text_open(language)) return nullptr;
    const auto* bytes = static_cast<const std::uint8_t*>(source);
    // The archive's first word is its table count. A mismatch would pair tables with the wrong
    // sets, so such a source is refused.
    if (resource.tables && sov_data_u32(bytes) != static_cast<std::uint32_t>(resource.tables)) return nullptr;
    auto* out = static_cast<std::uint8_t*>(std::calloc(kOutputBytes, 1));
    auto* keyed = static_cast<Keyed*>(std::malloc(kMaxKeyed * sizeof(Keyed)));
    int replaced = 0;
    int total = 0;
    bool built = out && keyed;
    if (built && resource.tables) built = build_archive(resource, bytes, out, keyed, &replaced, &total);
    else if (built) built = build_table(out, 0, bytes, resource.names[0], keyed, &replaced, &total) != 0;
    std::free(keyed);
    // A failed build leaves the previous copy and its key untouched, and the next request tries
    // again.
    if (!built) {
        std::free(out);
        return nullptr;
    }
    // Pointers handed out earlier for this resource die here, so a caller must ask again after a
    // change of language or source.
    std::free(resource.copy);
    resource.copy = out;
    resource.language = language;
    resource.source = source;
    std::fprintf(stderr, "[sov-native] The Remaster's %s text for %s, %d of %d strings.\n",
                 remaster_text_languages[language], resource.label, replaced, total);
    return out;
}

void remaster_text_tables_reset(void) {
    for (TableResource& resource : s_resources) {
        std::free(resource.copy);
        resource.copy = nullptr;
        resource.source = nullptr;
        resource.language = 0;
    }
}
