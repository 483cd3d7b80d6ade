/*
 * Reads type files, manifests and the image list line by line, works out console sizes and
 * offsets, and holds the manifests' row counts against the image list. In type files and manifests
 * a RecordReader collects record definitions, and a record's layout is known once its end line is
 * read. Manifest rows become globals and functions, which are laid out, sorted and checked after
 * the last line, because a relative or packed row depends on others. Errors leave through fail as
 * exceptions, so a caller gets a complete manifest or none.
 */
#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>

#include "unitgen.h"

namespace unitgen {

void fail(const std::string& path, int line, const std::string& message) {
    throw std::runtime_error(path + ":" + std::to_string(line) + ": " + message);
}

std::vector<std::string> split_words(const std::string& text) {
    std::vector<std::string> out;
    // Without a '#', find gives npos and substr keeps the whole text. A blank or comment-only line
    // gives no words, which the readers skip before they look at w[0].
    std::istringstream in(text.substr(0, text.find('#')));
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

std::uint32_t parse_number(const std::string& text, const std::string& path, int line) {
    try {
        std::size_t used = 0;
        // Base 0 lets the prefix choose: 0x10 is 16, 010 is 8 and 10 is ten. stoull stops at the
        // first character it can't use, so "12k" leaves used at 2 of 3 and is refused. The throw
        // lands in the handler below, which gives all failures the same message with file and
        // line.
        const unsigned long long v = std::stoull(text, &used, 0);
        if (used != text.size() || v > 0xFFFFFFFFull) throw std::out_of_range(text);
        return static_cast<std::uint32_t>(v);
    } catch (const std::exception&) {
        fail(path, line, "not a 32-bit number: " + text);
    }
}

std::int64_t parse_signed(const std::string& text, const std::string& path, int line) {
    if (text.empty()) fail(path, line, "not a number: " + text);
    const bool negative = text[0] == '-';
    const std::string magnitude = text[0] == '-' || text[0] == '+' ? text.substr(1) : text;
    // stoull accepts a sign of its own, so a second one has to be stopped here or "+-4" would get
    // through to it. "-0x20" gives -32; the 64-bit result has room for a full 32-bit magnitude of
    // either sign.
    if (magnitude.empty() || magnitude[0] == '-' || magnitude[0] == '+') fail(path, line, "not a number: " + text);
    const std::int64_t v = parse_number(magnitude, path, line);
    return negative ? -v : v;
}

// Characters in extra are allowed at any position, the first included; a leading digit is refused
// even so. The ranges are spelled out so that the result doesn't depend on the locale.
bool is_name(const std::string& text, const char* extra) {
    if (text.empty() || (text[0] >= '0' && text[0] <= '9')) return false;
    for (char c : text) {
        const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!word && std::string(extra).find(c) == std::string::npos) return false;
    }
    return true;
}

// The set's own records come first, so a manifest's record hides a shared one of the same name.
// Null means that neither this set nor its parents have it.
const Record* Types::find(const std::string& name) const {
    const auto found = records.find(name);
    if (found != records.end()) return found->second.get();
    return parent != nullptr ? parent->find(name) : nullptr;
}

namespace {

// No console global or record is larger than the console's RAM.
constexpr std::uint32_t k_max_bytes = 0x200000;

std::vector<std::string> split(const std::string& text) { return split_words(text); }
std::uint32_t number(const std::string& text, const std::string& path, int line) {
    return parse_number(text, path, line);
}

// The result refers to the argument. When that is a temporary, such as a substr, it has to be
// copied within the same statement, as the callers here do.
const std::string& identifier(const std::string& text, const char* extra, const std::string& path, int line) {
    if (!is_name(text, extra)) fail(path, line, "not a name: " + text);
    return text;
}

std::uint32_t checked_size(const TypeRef& t, const std::vector<std::uint32_t>& dims, const std::string& path, int line);

// Rounds up to a multiple of a, which must not be zero: 5 with 4 gives 8, and 8 stays 8.
std::uint32_t align_up(std::uint32_t v, std::uint32_t a) { return (v + a - 1) / a * a; }

// "name[3][9]" -> name and dimensions.
std::string take_dims(const std::string& text, std::vector<std::uint32_t>& dims, const std::string& path, int line) {
    const std::size_t open = text.find('[');
    const std::string base = text.substr(0, open);
    std::size_t at = open;
    while (at != std::string::npos && at < text.size()) {
        // For "name[3][9]" at starts at 4 and close is 6, giving 3; at moves to 7, close is 9,
        // giving 9; at is then 10, the length, and the loop ends. Text between or after the
        // brackets fails the '[' test.
        const std::size_t close = text.find(']', at);
        if (text[at] != '[' || close == std::string::npos) fail(path, line, "bad dimensions in " + text);
        const std::uint32_t n = number(text.substr(at + 1, close - at - 1), path, line);
        if (n == 0 || n > k_max_bytes) fail(path, line, "bad dimension in " + text);
        dims.push_back(n);
        at = close + 1;
    }
    if (base.empty()) fail(path, line, "missing name in " + text);
    // The colon is allowed because global rows pass type text through here, as in
    // "opaque:12:4[2]".
    return identifier(base, ":", path, line);
}

// Splits the text at colons; the first part picks the kind and the others are its arguments. The
// text must not be empty, since parts[0] is read unchecked. A record type keeps a pointer into
// types, so that set has to outlive the result.
TypeRef parse_type(const std::string& text, const Types& types, const std::string& path, int line) {
    TypeRef t;
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string p; std::getline(in, p, ':');) parts.push_back(p);
    const std::string& k = parts[0];
    struct IntKind {
        const char* name;
        std::uint32_t width;
        bool is_signed;
    };
    // f32 comes out exactly like s32: the same kind, width and sign.
    static const IntKind ints[] = {{"u8", 1, false},  {"s8", 1, true},  {"u16", 2, false}, {"s16", 2, true},
                                   {"u32", 4, false}, {"s32", 4, true}, {"f32", 4, true}};
    for (const IntKind& i : ints) {
        if (k == i.name && parts.size() == 1) {
            t.kind = Kind::Int;
            t.width = t.align = i.width;
            t.is_signed = i.is_signed;
            return t;
        }
    }
    // The count includes the keyword, so "label:x" has two parts. In the chain below the comma
    // operator runs this check before parts[1] is read.
    auto want = [&](std::size_t n) {
        if (parts.size() != n) fail(path, line, "bad type " + text);
    };
    if (k == "long") want(1), t.kind = Kind::Long;
    else if (k == "ulong") want(1), t.kind = Kind::ULong;
    else if (k == "ptr") want(1), t.kind = Kind::Ptr;
    else if (k == "uptr") want(1), t.kind = Kind::UPtr;
    else if (k == "nodeptr") want(1), t.kind = Kind::Ptr, t.node_markers = true;
    else if (k == "code") want(1), t.kind = Kind::Code;
    else if (k == "codesmall") want(1), t.kind = Kind::CodeSmall;
    else if (k == "label") want(2), t.kind = Kind::Label, t.label_first = identifier(parts[1], "", path, line);
    else if (k == "skip") want(2), t.kind = Kind::Skip, t.width = number(parts[1], path, line);
    else if (k == "opaque") {
        want(3);
        t.kind = Kind::Opaque;
        t.width = number(parts[1], path, line);
        t.align = number(parts[2], path, line);
    } else if (k == "blob") {
        // The first number is the size on the console, the second the size on the host;
        // checked_size holds the larger of the two against the memory limit.
        want(3);
        t.kind = Kind::Blob;
        t.width = number(parts[1], path, line);
        t.host = number(parts[2], path, line);
    } else {
        want(1);
        t.record = types.find(k);
        if (t.record == nullptr) fail(path, line, "unknown type " + k);
        t.kind = Kind::Record;
    }
    // Alignment 1 lets a skip start right where the member before it ends, without padding.
    if (t.kind == Kind::Skip) t.align = 1;
    if ((t.kind == Kind::Opaque || t.kind == Kind::Skip) && t.width == 0) fail(path, line, "empty type " + text);
    // A power of two has a single bit set, so it shares none with the number below it: 4 & 3 is 0,
    // but 12 & 11 is 8 and is refused.
    if (t.kind == Kind::Opaque && (t.align == 0 || (t.align & (t.align - 1)) != 0))
        fail(path, line, "bad alignment in " + text);
    return t;
}

// Gives each member its console offset and the record its size, alignment and plain flag; none of
// these can be relied on before. Members u8, u32 and u16 land at 0, 4 and 8 and end at 10, and
// with alignment 4 the size is 12. In a packet the first four bytes are kept free, so the same
// members start at 4.
void finish_record(Record& r, const std::string& path, int line) {
    std::uint32_t offset = r.packet ? 4 : 0;
    r.ps1_align = r.packet ? 4 : 1;
    r.plain = !r.packet;
    for (Member& m : r.members) {
        const std::uint32_t a = ps1_align(m.type);
        offset = align_up(offset, a);
        m.ps1_offset = offset;
        offset += checked_size(m.type, m.dims, path, line);
        if (offset > k_max_bytes) fail(path, line, "record " + r.name + " is too large");
        r.ps1_align = std::max(r.ps1_align, a);
        // One member that isn't plain makes the whole record not plain, and through is_plain also
        // any record that holds it.
        if (!is_plain(m.type)) r.plain = false;
        if (m.type.kind == Kind::Blob) fail(path, line, "a record member can't be a blob");
    }
    if (r.members.empty() && !r.packet) fail(path, line, "record " + r.name + " has no members");
    // Rounding the end up keeps the next element of an array aligned too.
    r.ps1_size = align_up(offset, r.ps1_align);
}

std::uint32_t checked_size(const TypeRef& t, const std::vector<std::uint32_t>& dims, const std::string& path, int line) {
    // 64 bits keep the product from wrapping before the test: a 32-bit size times a dimension of
    // at most 0x200000 stays below 2^53. The loop tests after each factor, so the next one starts
    // from a small value again.
    std::uint64_t size = std::max<std::uint32_t>(ps1_size(t), t.host);
    for (std::uint32_t d : dims) {
        size *= d;
        if (size > k_max_bytes) fail(path, line, "larger than the console's memory");
    }
    // The result is in console bytes, whatever the host size: u16[3][9] gives 2 * 27 = 54.
    return ps1_size(t) * element_count(dims);
}

}  // namespace

// Counts from dimension from inward: with [3][9], from 0 gives 27 and from 1 gives 9. With no
// dimensions left the product is 1, so a single value counts as one element.
std::uint32_t element_count(const std::vector<std::uint32_t>& dims, std::size_t from) {
    std::uint32_t n = 1;
    for (std::size_t i = from; i < dims.size(); ++i) n *= dims[i];
    return n;
}

// Kinds not listed, such as pointers, code slots, labels and longs, take four bytes on the
// console. A record's size is set by finish_record, so the record has to be ended first.
std::uint32_t ps1_size(const TypeRef& t) {
    switch (t.kind) {
    case Kind::Int:
    case Kind::Opaque:
    case Kind::Skip:
    case Kind::Blob: return t.width;
    case Kind::Record: return t.record->ps1_size;
    default: return 4;
    }
}

std::uint32_t ps1_align(const TypeRef& t) {
    switch (t.kind) {
    case Kind::Int:
    case Kind::Opaque:
    case Kind::Skip: return t.align;
    case Kind::Record: return t.record->ps1_align;
    // A blob lands here as well: its width is stated, but it is aligned to 4.
    default: return 4;
    }
}

// Pointers, code slots, labels, longs, skips and blobs are not plain. A record answers with the
// flag that finish_record left in it.
bool is_plain(const TypeRef& t) {
    if (t.kind == Kind::Int || t.kind == Kind::Opaque) return true;
    return t.kind == Kind::Record && t.record->plain;
}

// count_rows uses these names as keys and check_manifest looks them up in the image list, so a
// changed name has to change in all three places.
const char* shape_name(Shape s) {
    switch (s) {
    case Shape::Copy: return "copy";
    case Shape::Code: return "code";
    case Shape::Data: return "data";
    case Shape::Member: return "member";
    case Shape::Packet: return "packet";
    case Shape::State: return "state";
    case Shape::None: return "none";
    }
    return "?";
}

// Returns true when the line was used. False comes back only with no record open and a line that
// doesn't start one; the caller then tries its own rules. Inside a record a line that fits neither
// end nor a member is an error. Callers must skip empty lines, because w[0] is read unchecked
// while a record is open.
bool RecordReader::take(const std::vector<std::string>& w, int line_no) {
    if (open_ == nullptr) {
        if (w.empty() || (w[0] != "record" && w[0] != "packet")) return false;
        if (w.size() < 2) fail(path_, line_no, "expected record or packet");
        // The parent set is not asked, so a manifest may define a record whose name a type file
        // already uses.
        if (types_.records.count(w[1]) != 0) fail(path_, line_no, "record " + w[1] + " defined twice");
        auto r = std::make_unique<Record>();
        r->name = r->cxx = identifier(w[1], "", path_, line_no);
        r->packet = w[0] == "packet";
        for (std::size_t i = 2; i < w.size(); ++i) {
            // rfind with position 0 tests whether the word starts with the prefix. tag= is
            // accepted on packets alone; on a record it falls through to the error.
            if (w[i].rfind("cxx=", 0) == 0) r->cxx = identifier(w[i].substr(4), ":", path_, line_no);
            else if (w[i].rfind("tag=", 0) == 0 && r->packet) r->tag_member = identifier(w[i].substr(4), "", path_, line_no);
            else fail(path_, line_no, "unknown option " + w[i]);
        }
        // The pointer has to be taken before the move, which empties r. The record itself stays
        // where it is on the heap, so open_ remains good while the map grows.
        open_ = r.get();
        types_.records[w[1]] = std::move(r);
        return true;
    }
    if (w[0] == "end" && w.size() == 1) {
        finish_record(*open_, path_, line_no);
        open_ = nullptr;
        return true;
    }
    if (w.size() != 2 && !(w.size() == 3 && w[2].rfind("as=", 0) == 0))
        fail(path_, line_no, "expected a member: type name [as=name]");
    Member m;
    m.type = parse_type(w[0], types_, path_, line_no);
    m.name = take_dims(w[1], m.dims, path_, line_no);
    m.label = w.size() == 3 ? identifier(w[2].substr(3), "", path_, line_no) : m.name;
    // The record is in the map from its first line, so its own name is found here. Its size isn't
    // known until end, so it can't be a member of itself.
    if (m.type.record == open_) fail(path_, line_no, "record contains itself");
    open_->members.push_back(std::move(m));
    return true;
}

// To be called after the last line; otherwise a record without its end would stay in the set with
// no size or offsets.
void RecordReader::finish(int line_no) const {
    if (open_ != nullptr) fail(path_, line_no, "record " + open_->name + " is not ended");
}

void parse_types(const std::string& path, Types& types) {
    std::ifstream in(path);
    if (!in) fail(path, 0, "can't read the file");
    RecordReader reader(types, path);
    int line_no = 0;
    for (std::string line; std::getline(in, line);) {
        ++line_no;
        const std::vector<std::string> w = split(line);
        if (w.empty()) continue;
        if (w[0] == "include" && w.size() == 2) {
            types.includes.push_back(identifier(w[1], "./-", path, line_no));
            continue;
        }
        if (!reader.take(w, line_no)) fail(path, line_no, "expected record or packet");
    }
    reader.finish(line_no);
}

namespace {

// A row counts under its family and, with the prefix shape_, under its shape. A record that holds
// a code slot may thus add one to "code" and one to "shape_member". order_and_check must have set
// both fields first.
std::map<std::string, long> count_rows(const Manifest& m) {
    std::map<std::string, long> got;
    got["globals"] = static_cast<long>(m.globals.size());
    got["functions"] = static_cast<long>(m.functions.size());
    for (const Global& g : m.globals) {
        got["plain"] += g.plain ? 1 : 0;
        got[shape_name(g.family)] += 1;
        got[std::string("shape_") + shape_name(g.shape)] += 1;
        got["decoders"] += g.shape != Shape::None ? 1 : 0;
    }
    for (const Function& f : m.functions) got["unbuilt"] += f.build == Build::None ? 1 : 0;
    return got;
}

}  // namespace

// The loop only collects rows, in file order; addresses are settled after it. Type files must be
// parsed before this call, since type names are looked up as each row is read.
Manifest parse_manifest(const std::string& path, const Types& global_types, const Images* images) {
    std::ifstream in(path);
    if (!in) fail(path, 0, "can't read the file");
    Manifest m;
    m.path = path;
    m.records = std::make_unique<Types>();
    // This keeps the address of global_types, and rows keep pointers to its records, so it has to
    // outlive the returned manifest.
    m.records->parent = &global_types;
    const Types& types = *m.records;
    RecordReader records(*m.records, path);
    std::unique_ptr<ScriptBlock> scripts;
    std::set<std::string> names;
    VariantRows variant(images, path);
    // A layout line moves the packing cursors from the next auto row on.
    std::optional<std::uint32_t> code_cursor, data_cursor;
    bool have_layout = false;
    int line_no = 0;
    int order = 0;

    // Handles one line outside records and script blocks. The rows that a scripts block produces
    // go through it as well, so they meet the same checks as written ones.
    auto row = [&](const std::vector<std::string>& w) {
        const std::string& key = w[0];
        if (key == "unit" && w.size() == 2) {
            m.unit = identifier(w[1], "", path, line_no);
            variant.unit(m.unit, line_no);
        } else if (key == "vram" && w.size() == 2) {
            m.vram = variant.vram(number(w[1], path, line_no));
        } else if (key == "image_size" && w.size() == 2) {
            m.image_size = variant.image_size(number(w[1], path, line_no));
        } else if (key == "include" && w.size() == 2) {
            m.includes.push_back(identifier(w[1], "./-", path, line_no));
        } else if (key == "layout") {
            for (std::size_t i = 1; i < w.size(); ++i) {
                if (w[i].rfind("code=", 0) == 0) code_cursor = number(w[i].substr(5), path, line_no);
                else if (w[i].rfind("data=", 0) == 0) data_cursor = number(w[i].substr(5), path, line_no);
                else fail(path, line_no, "unknown layout option " + w[i]);
            }
            have_layout = true;
        } else if (key == "complete" && w.size() == 2 && (w[1] == "globals" || w[1] == "functions")) {
            (w[1] == "globals" ? m.complete_globals : m.complete_functions) = true;
        } else if (key == "sizes" && w.size() == 4) {
            // The console size is compared at once; the host size is just kept with the record in
            // m.sizes.
            SizeCheck c;
            c.record = types.find(w[1]);
            if (c.record == nullptr) fail(path, line_no, "unknown type " + w[1]);
            c.ps1 = number(w[2], path, line_no);
            c.host = number(w[3], path, line_no);
            if (c.record->ps1_size != c.ps1)
                fail(path, line_no, w[1] + " is " + std::to_string(c.record->ps1_size) + " console bytes, not " + w[2]);
            m.sizes.push_back(c);
        } else if ((key == "global" && w.size() >= 4) || (key == "table" && w.size() == 4)) {
            Global g;
            g.line = line_no;
            // Globals and functions draw from one counter. sort_rows uses it to keep rows at the
            // same address in file order.
            g.order = order++;
            g.table = key == "table";
            g.name = identifier(w[1], "", path, line_no);
            if (g.name.rfind("g_", 0) != 0) fail(path, line_no, "global names start with g_: " + g.name);
            if (!names.insert(g.name).second) fail(path, line_no, g.name + " is listed twice");
            // In these rows the dimensions follow the type, as in "u16[4]", not the name as in a
            // record member.
            const std::string type_text = take_dims(w[3], g.dims, path, line_no);
            g.type = parse_type(type_text, types, path, line_no);
            if (g.table && !is_plain(g.type)) fail(path, line_no, g.name + ": a table holds plain values only");
            for (std::size_t i = 4; i < w.size(); ++i) {
                if (w[i] == "extern") g.is_extern = true;
                else if (w[i] == "state") g.state = true;
                else if (w[i] == "elements") g.elements = true;
                else if (w[i] == "overlap") g.overlap = true;
                else if (w[i].rfind("native=", 0) == 0) g.native = identifier(w[i].substr(7), ":*", path, line_no);
                else if (w[i].rfind("host=", 0) == 0) g.host_bytes = number(w[i].substr(5), path, line_no);
                else if (w[i].rfind("calls=", 0) == 0)
                    g.calls = identifier(w[i].substr(6), ":", path, line_no);
                else fail(path, line_no, "unknown option " + w[i]);
            }
            // The decoder lets a code slot hold only functions of the slot's own type: storage that
            // doesn't give it (untyped, or generated as SovUnitCode) names it.
            const bool code_slot = g.type.kind == Kind::Code;
            if (!g.calls.empty() && !code_slot) fail(path, line_no, "calls= is for code slots");
            if (code_slot && g.calls.empty() && (g.native.empty() || g.native == "void*" || g.native == "SovUnitCode"))
                fail(path, line_no,
                     g.name + ": an untyped code slot names the type of the functions it calls (calls=TYPE)");
            // The size has to be known before lay_out, which packs the rows by it.
            g.size = checked_size(g.type, g.dims, path, line_no);
            g.plain = is_plain(g.type);
            // Zero means that no host size was given. A stated one may be larger than the console
            // size but not smaller.
            if (g.host_bytes != 0 && (!g.plain || !g.state || g.is_extern || g.host_bytes < g.size))
                fail(path, line_no, "host= is for generated plain run-time state buffers");
            if (g.elements && (g.dims.size() != 1 || g.type.kind != Kind::Record || g.state))
                fail(path, line_no, "element codecs are for one-dimensional arrays of records");
            const std::string& at = w[2];
            // In "g_table+0x10" the sign is at 7, so the base is "g_table" and the offset 16. A
            // sign at position 0 has no name before it; such text goes on to number() as a plain
            // address.
            const std::size_t sign = at.find_first_of("+-");
            if (at == "auto") {
                if (!have_layout) fail(path, line_no, "auto addresses need a layout line");
                g.place = Place::Auto;
                // Packing happens later in lay_out, so the row itself carries the new start.
                // Emptying the optional hands it to one row; the auto rows after it continue from
                // where that one ends.
                if (data_cursor) g.reset_cursor = true, g.cursor = *data_cursor, data_cursor.reset();
            } else if (sign != std::string::npos && sign > 0) {
                // NAME+N: N bytes past another row of the image.
                g.place = Place::Relative;
                // The base is kept as a name here. lay_out looks it up and refuses one that has no
                // address by the time this row is placed.
                g.base = identifier(at.substr(0, sign), "", path, line_no);
                g.offset = parse_signed(at.substr(sign), path, line_no);
            } else {
                g.place = Place::Fixed;
                g.address = number(at, path, line_no);
            }
            // Zero doubles as "not given yet", so a load address of 0 can't be used. image_size is
            // tested after the last line.
            if (m.vram == 0) fail(path, line_no, "vram and image_size come before the rows");
            m.globals.push_back(std::move(g));
        } else if (key == "function" && w.size() == 4) {
            Function f;
            f.order = order++;
            f.name = identifier(w[1], ":", path, line_no);
            if (w[2] == "auto") {
                if (!have_layout) fail(path, line_no, "auto addresses need a layout line");
                // Functions have a cursor of their own, so code= and data= are used up
                // independently of each other.
                if (code_cursor) f.reset_cursor = true, f.cursor = *code_cursor, code_cursor.reset();
            } else {
                f.fixed = true;
                f.address = number(w[2], path, line_no);
            }
            if (w[3] == "native") f.build = Build::Native;
            else if (w[3] == "pending") f.build = Build::Pending;
            else if (w[3] == "none") f.build = Build::None;
            else fail(path, line_no, "a function is native, pending or none");
            m.functions.push_back(std::move(f));
        } else if (key == "scripts") {
            scripts = std::make_unique<ScriptBlock>(path, line_no, w);
        } else {
            fail(path, line_no, "unknown line");
        }
    };

    for (std::string line; std::getline(in, line);) {
        ++line_no;
        const std::vector<std::string> w = split(line);
        if (w.empty()) continue;
        // An open block sees the line before the record reader does. When take returns false the
        // block is over and that line is used up. Errors in the produced rows carry the number of
        // this closing line.
        if (scripts) {
            if (scripts->take(w, line_no)) continue;
            // The block's rows take the place of the block, with the addresses it comes to.
            for (const std::vector<std::string>& r : scripts->global_rows()) row(r);
            for (const std::vector<std::string>& r : scripts->function_rows()) row(r);
            scripts.reset();
            continue;
        }
        // The reader comes before row() so that a member line isn't mistaken for a keyword.
        if (records.take(w, line_no)) continue;
        row(w);
    }
    records.finish(line_no);
    if (scripts) fail(path, line_no, "a scripts block is not ended");
    if (m.unit.empty() || m.image_size == 0) fail(path, 0, "unit, vram and image_size are required");
    // The order matters: lay_out gives the rows their addresses, variant.finish works on the
    // placed rows, and order_and_check then sorts again and checks the final addresses.
    lay_out(m);
    variant.finish(m);
    order_and_check(m);
    // Table rows took their places among the globals; they are not globals of the unit.
    const auto table = [](const Global& g) { return g.table; };
    // The copy has to come before remove_if, which leaves unspecified values behind the rows it
    // keeps. Both keep the relative order, so each list stays sorted by address.
    std::copy_if(m.globals.begin(), m.globals.end(), std::back_inserter(m.tables), table);
    m.globals.erase(std::remove_if(m.globals.begin(), m.globals.end(), table), m.globals.end());
    return m;
}

namespace {

// Reads from word from on, after the fixed words of the line: "code=12" gives counts["code"] = 12.
// If a key is repeated, the last value stands.
std::map<std::string, long> parse_counts(const std::vector<std::string>& w, std::size_t from, const std::string& path,
                                         int line) {
    std::map<std::string, long> counts;
    for (std::size_t i = from; i < w.size(); ++i) {
        const std::size_t eq = w[i].find('=');
        if (eq == std::string::npos) fail(path, line, "expected key=count: " + w[i]);
        counts[w[i].substr(0, eq)] = number(w[i].substr(eq + 1), path, line);
    }
    return counts;
}

void compare(const std::string& path, const std::string& what, const std::map<std::string, long>& want,
             const std::map<std::string, long>& got, bool complete, const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        const auto e = want.find(key);
        if (e == want.end()) fail(path, 0, what + " has no count " + key);
        const auto g = got.find(key);
        const long have = g == got.end() ? 0 : g->second;
        // A manifest marked complete has to match exactly; until then it may have fewer rows but
        // not more. With 12 in the image and 9 in the manifest, the test passes while incomplete
        // and fails once complete. A key missing from got counts as 0, while one missing from want
        // is an error.
        if (complete ? have != e->second : have > e->second)
            fail(path, 0, what + ": " + key + ": the manifest has " + std::to_string(have) + ", the image has " +
                              std::to_string(e->second));
    }
}

}  // namespace

void parse_images(const std::string& path, Images& images) {
    std::ifstream in(path);
    if (!in) fail(path, 0, "can't read the file");
    images.path = path;
    int line_no = 0;
    for (std::string line; std::getline(in, line);) {
        ++line_no;
        const std::vector<std::string> w = split(line);
        if (w.empty()) continue;
        // Variant lines get the first try; a line they decline has to be an image or total line.
        if (parse_variant_line(w, images, line_no)) continue;
        if (w[0] == "image" && w.size() >= 5) {
            Image image;
            image.name = w[1];
            image.vram = number(w[3], path, line_no);
            image.image_size = number(w[4], path, line_no);
            image.counts = parse_counts(w, 5, path, line_no);
            images.images.push_back(std::move(image));
        } else if (w[0] == "total") {
            images.totals = parse_counts(w, 1, path, line_no);
        } else {
            fail(path, line_no, "expected an image or total line");
        }
    }
}

// Expects a manifest from parse_manifest, where the table rows are already out of globals and so
// aren't counted.
void check_manifest(const Manifest& m, const Images& images) {
    const Image* image = nullptr;
    for (const Image& i : images.images)
        if (i.name == m.unit) image = &i;
    if (image == nullptr) fail(m.path, 0, "no image " + m.unit + " in " + images.path);
    if (image->vram != m.vram || image->image_size != m.image_size)
        fail(m.path, 0, "load address or size differ from the image's in " + images.path);
    const std::map<std::string, long> got = count_rows(m);
    compare(m.path, m.unit, image->counts, got, m.complete_globals,
            {"globals", "plain", "copy", "code", "data", "packet", "state", "member", "none"});
    // Functions have their own complete flag, so one list can be held to exact counts while the
    // other is still being filled.
    compare(m.path, m.unit, image->counts, got, m.complete_functions, {"functions", "unbuilt"});
}

void check_totals(const std::vector<Manifest>& manifests, const Images& images) {
    std::map<std::string, long> got;
    for (const Image& image : images.images) {
        const Manifest* m = nullptr;
        for (const Manifest& candidate : manifests)
            if (candidate.unit == image.name) m = &candidate;
        // The sums mean something only when each image has a manifest with complete globals, so
        // the first one without ends the check quietly.
        if (m == nullptr || !m->complete_globals) return;
        for (const auto& [key, value] : count_rows(*m)) got[key] += value;
    }
    std::vector<std::string> keys;
    // The total line chooses what is compared: a count it doesn't name is left alone, and those it
    // names must match exactly.
    for (const auto& [key, value] : images.totals) keys.push_back(key);
    compare(images.path, "all images", images.totals, got, true, keys);
}

}  // namespace unitgen
