#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "unitgen.h"

namespace unitgen {
namespace {

const char* const k_banner = "// generated, do not edit: written by unitgen from the unit manifests.\n";

const char* const k_helpers = R"(namespace {

// Console and host are both little-endian: words are copied, never swapped.
[[maybe_unused]] std::uint32_t rd32(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
[[maybe_unused]] void wr32(std::uint8_t* p, std::uint32_t v) { std::memcpy(p, &v, 4); }

template <class T>
void set_pointer(T& slot, void* p) {
    if constexpr (std::is_pointer_v<T>) slot = static_cast<T>(p);
    else slot = reinterpret_cast<T>(p);
}
template <class T>
const void* pointer_of(const T& slot) {
    if constexpr (std::is_pointer_v<T>) return slot;
    else return reinterpret_cast<const void*>(slot);
}
// A walk-mesh cursor: besides an address it holds one of two marks, 0xFFFFFFFF (unknown) and
// 0xFFFFFFFE (none), that stay numbers on both sides.
template <class T>
void set_node(T& slot, const SovUnitDecodeContext* context, std::uint32_t a, const char* where) {
    if (a >= 0xFFFFFFFEu) set_pointer(slot, reinterpret_cast<void*>(static_cast<std::uintptr_t>(a)));
    else set_pointer(slot, sov_unit_decode_pointer(context, a, where));
}
template <class T>
std::uint32_t node_word(const T& slot, const char* where) {
    const auto v = reinterpret_cast<std::uintptr_t>(pointer_of(slot));
    if (v == 0xFFFFFFFFu || v == 0xFFFFFFFEu) return static_cast<std::uint32_t>(v);
    return sov_unit_ps1_pointer(pointer_of(slot), where);
}
template <class T>
void set_code(T& slot, SovUnitCode code) { slot = reinterpret_cast<T>(code); }
template <class T>
SovUnitCode code_of(const T& slot) { return reinterpret_cast<SovUnitCode>(slot); }

// A primitive's tag word: length in the top byte, the low 24 bits of the next packet's address in
// the cached RAM segment below; 0xFFFFFF is the end-of-list mark and stays a number.
template <class T>
void set_tag(T& tag, const SovUnitDecodeContext* context, std::uint32_t a, const char* where) {
    std::uintptr_t v = a;
    if (a != 0 && a != 0xFFFFFFu) v = reinterpret_cast<std::uintptr_t>(sov_unit_decode_pointer(context, a + 0x80000000u, where));
    if constexpr (std::is_pointer_v<T>) tag = reinterpret_cast<T>(v);
    else tag = static_cast<T>(v);
}
template <class T, class L>
std::uint32_t join_tag(const T& tag, const L& len, const char* where) {
    std::uintptr_t v;
    if constexpr (std::is_pointer_v<T>) v = reinterpret_cast<std::uintptr_t>(tag);
    else v = static_cast<std::uintptr_t>(tag);
    const std::uint32_t a = v == 0xFFFFFFu ? 0xFFFFFFu : (sov_unit_ps1_pointer(reinterpret_cast<const void*>(v), where) & 0xFFFFFFu);
    return (static_cast<std::uint32_t>(len) & 0xFFu) << 24 | a;
}
// A union slot of a small number or a function: values up to 255 are numbers.
template <class T>
std::uint64_t small_value(const T& slot) {
    static_assert(sizeof(T) == 8, "a number-or-function slot is one native pointer");
    std::uint64_t v;
    std::memcpy(&v, &slot, 8);
    return v;
}

}  // namespace
)";

// Native element type and extra trailing dimension of generated storage.
std::string storage_type(const Global& g, std::string& extra_dim) {
    const TypeRef& t = g.type;
    // Plain globals are byte arrays of their size (run-time state buffers: of their native size),
    // unless the image's code declares their type.
    if (g.plain && !g.native.empty() && g.host_bytes == 0) return g.native;
    if (g.plain) {
        extra_dim = "[" + std::to_string(g.host_bytes != 0 ? g.host_bytes : g.size) + "]";
        return "std::uint8_t";
    }
    if (!g.native.empty()) return g.native;
    switch (t.kind) {
    case Kind::Int:
    case Kind::Opaque:
    case Kind::Skip: break;  // plain: handled above
    case Kind::Blob: extra_dim = "[" + std::to_string(t.host) + "]"; return "std::uint8_t";
    case Kind::Long: return "std::int32_t";
    case Kind::ULong: return "unsigned long";
    case Kind::Ptr: return "void*";
    case Kind::UPtr: return "std::uintptr_t";
    case Kind::Code: return "SovUnitCode";
    case Kind::Record: return t.record->cxx;
    case Kind::CodeSmall:
    case Kind::Label: break;
    }
    throw std::runtime_error(g.name + ": give the native type of this global (native=)");
}

class Writer {
public:
    Writer(std::ostringstream& out, bool decode) : out_(out), decode_(decode) {}

    void value(const TypeRef& t, const std::vector<std::uint32_t>& dims, std::size_t dim, const std::string& off,
               const std::string& lv, const std::string& where, int depth) {
        if (dim < dims.size()) {
            if (is_plain(t) && t.kind != Kind::Record) {
                copy(off, lv, ps1_size(t) * element_count(dims, dim), depth);
                return;
            }
            // Named by nesting depth: arrays inside elements of arrays need their own index.
            const std::string i = "i" + std::to_string(depth);
            const std::uint32_t stride = ps1_size(t) * element_count(dims, dim + 1);
            line(depth, "for (std::size_t " + i + " = 0; " + i + " < " + std::to_string(dims[dim]) + "; ++" + i + ") {");
            value(t, dims, dim + 1, off + " + " + i + " * " + std::to_string(stride), lv + "[" + i + "]", where, depth + 1);
            line(depth, "}");
            return;
        }
        const std::string src = "source + " + off;
        const std::string w = "\"" + where + "\"";
        switch (t.kind) {
        case Kind::Int:
        case Kind::Opaque: copy(off, lv, t.width, depth); break;
        case Kind::Skip: line(depth, "// " + where + ": converted in neither direction"); break;
        case Kind::Long:
        case Kind::ULong: {
            const bool is_long = t.kind == Kind::Long;
            line(depth, std::string("static_assert(sizeof(") + lv + ") == " + (is_long ? "4" : "8") + ");");
            if (decode_)
                line(depth, lv + " = static_cast<std::remove_reference_t<decltype(" + lv + ")>>(" +
                                (is_long ? "static_cast<std::int32_t>(rd32(" + src + "))" : "rd32(" + src + ")") + ");");
            else line(depth, "wr32(" + src + ", static_cast<std::uint32_t>(" + lv + "));");
            break;
        }
        case Kind::Ptr:
        case Kind::UPtr:
            line(depth, "static_assert(sizeof(" + lv + ") == 8);");
            if (t.node_markers) {
                if (decode_) line(depth, "set_node(" + lv + ", context, rd32(" + src + "), " + w + ");");
                else line(depth, "wr32(" + src + ", node_word(" + lv + ", " + w + "));");
            } else if (decode_) {
                line(depth, "set_pointer(" + lv + ", sov_unit_decode_pointer(context, rd32(" + src + "), " + w + "));");
            } else {
                line(depth, "wr32(" + src + ", sov_unit_ps1_pointer(pointer_of(" + lv + "), " + w + "));");
            }
            break;
        case Kind::Code:
            line(depth, "static_assert(sizeof(" + lv + ") == 8);");
            if (decode_)
                line(depth, "set_code(" + lv + ", sov_unit_decode_code(context, rd32(" + src + "), " + kind(lv) + ", " +
                                w + "));");
            else line(depth, "wr32(" + src + ", sov_unit_ps1_code_address(code_of(" + lv + "), " + w + "));");
            break;
        case Kind::CodeSmall:
            if (decode_) {
                line(depth, "{");
                line(depth + 1, "const std::uint32_t word = rd32(" + src + ");");
                line(depth + 1, "std::memset(&" + lv + ", 0, sizeof " + lv + ");");
                line(depth + 1, "if (word <= 255) " + lv + ".animation = word;");
                line(depth + 1, "else set_code(" + lv + ".function, sov_unit_decode_code(context, word, " +
                                    kind(lv + ".function") + ", " + w + "));");
                line(depth, "}");
            } else {
                line(depth, "if (small_value(" + lv + ") < 256) wr32(" + src + ", static_cast<std::uint32_t>(small_value(" + lv + ")));");
                line(depth, "else wr32(" + src + ", sov_unit_ps1_code_address(code_of(" + lv + ".function), " + w + "));");
            }
            break;
        case Kind::Label: {
            const std::string first = lv + "." + t.label_first;
            const std::string wf = "\"" + where + "." + t.label_first + "\"";
            if (decode_) line(depth, "set_pointer(" + first + ", sov_unit_decode_pointer(context, rd32(" + src + "), " + wf + "));");
            else line(depth, "wr32(" + src + ", sov_unit_ps1_pointer(pointer_of(" + first + "), " + wf + "));");
            break;
        }
        case Kind::Record: {
            const Record& r = *t.record;
            if (r.packet) {
                const std::string tag = lv + "." + r.tag_member;
                const std::string wt = "\"" + where + ".tag\"";
                if (decode_) {
                    line(depth, "{");
                    line(depth + 1, "const std::uint32_t word = rd32(" + src + ");");
                    line(depth + 1, lv + ".len = word >> 24;");
                    line(depth + 1, "set_tag(" + tag + ", context, word & 0xFFFFFFu, " + wt + ");");
                    line(depth, "}");
                } else {
                    line(depth, "wr32(" + src + ", join_tag(" + tag + ", " + lv + ".len, " + wt + "));");
                }
            }
            // A global's calls= types its own slots; a record's code members have their own types.
            const std::string calls = calls_;
            calls_.clear();
            for (const Member& m : r.members)
                value(m.type, m.dims, 0, off + " + " + std::to_string(m.ps1_offset), lv + "." + m.name, where + "." + m.label,
                      depth);
            calls_ = calls;
            break;
        }
        case Kind::Blob: throw std::runtime_error(where + ": a blob has no codec");
        }
    }

    void line(int depth, const std::string& text) { out_ << std::string(4 * depth, ' ') << text << '\n'; }
    /// The function pointer type of the global's own code slots when its storage is untyped.
    void calls(const std::string& type) { calls_ = type; }

private:
    // The kind of function a code slot may hold: its stated type, or the slot's own.
    std::string kind(const std::string& slot) const {
        return "sov_unit_code_kind<" + (calls_.empty() ? "decltype(" + slot + ")" : calls_) + ">()";
    }

    void copy(const std::string& off, const std::string& lv, std::uint32_t bytes, int depth) {
        line(depth, "static_assert(sizeof(" + lv + ") == " + std::to_string(bytes) + ");");
        if (decode_) line(depth, "std::memcpy(&" + lv + ", source + " + off + ", " + std::to_string(bytes) + ");");
        else line(depth, "std::memcpy(source + " + off + ", &" + lv + ", " + std::to_string(bytes) + ");");
    }

    std::ostringstream& out_;
    bool decode_;
    std::string calls_;
};

std::string hex(std::uint32_t v) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%08Xu", v);
    return buffer;
}

// Codecs of one element of an array global, with the whole-array codec's member layout and names,
// for native views that reach elements beyond the array through console bytes.
void emit_element_codecs(std::ostringstream& out, const Manifest& m) {
    for (const Global& g : m.globals) {
        if (!g.elements) continue;
        const std::string type = g.type.record->cxx;
        const std::string size = std::to_string(ps1_size(g.type));
        const std::string decode = "sov_unit_decode_element_" + g.name;
        const std::string encode = "sov_unit_encode_element_" + g.name;
        out << "void " << decode << "(const std::uint8_t* source, void* destination);\n";
        out << "void " << encode << "(const void* element_source, std::uint8_t* source);\n\n";
        for (bool decoding : {true, false}) {
            Writer w(out, decoding);
            if (decoding) {
                out << "void " << decode << "(const std::uint8_t* source, void* destination) {\n";
                w.line(1, "[[maybe_unused]] const SovUnitDecodeContext* context = nullptr;");
                w.line(1, "auto& element = *static_cast<" + type + "*>(destination);");
            } else {
                out << "void " << encode << "(const void* element_source, std::uint8_t* source) {\n";
                w.line(1, "const auto& element = *static_cast<const " + type + "*>(element_source);");
            }
            if (g.plain) {
                w.line(1, "static_assert(sizeof(" + type + ") == " + size + ");");
                if (decoding) w.line(1, "std::memcpy(&element, source, " + size + ");");
                else w.line(1, "std::memcpy(source, &element, " + size + ");");
            } else {
                w.value(g.type, {}, 0, "0", "element", g.name, 1);
            }
            out << "}\n\n";
        }
    }
}

}  // namespace

std::string emit_unit(const Manifest& m, const Types& types, const std::set<std::string>& shared) {
    std::ostringstream out;
    out << k_banner << "// Program image \"" << m.unit << "\": storage, codecs and unit descriptor.\n";
    out << "#include <cstdint>\n#include <cstring>\n#include <type_traits>\n\n#include \"core/unit.h\"\n";
    for (const std::string& h : types.includes) out << "#include \"" << h << "\"\n";
    for (const std::string& h : m.includes) out << "#include \"" << h << "\"\n";
    out << '\n';

    // Storage the image's native code doesn't define, under the globals' own linker names; a local
    // global (a name that another image has too) keeps its storage to this file.
    for (const Global& g : m.globals) {
        if (g.is_extern) continue;
        std::string extra;
        const std::string type = storage_type(g, extra);
        std::string dims;
        if (!g.plain || !g.native.empty())
            for (std::uint32_t d : g.dims) dims += "[" + std::to_string(d) + "]";
        const std::string link = shared.count(g.name) != 0 ? "sov_unit_" + m.unit + "_" + g.name : g.name;
        out << "alignas(8) " << type << " sov_unit_storage_" << g.name << dims << extra << " __asm__(\"" << link
            << "\");\n";
    }
    if (!m.globals.empty()) out << '\n';

    for (const SizeCheck& c : m.sizes)
        out << "static_assert(sizeof(" << c.record->cxx << ") == " << c.host << ", \"" << c.record->cxx
            << ": native size\");\n";

    for (const Global& g : m.globals) {
        if (!g.is_extern) continue;
        if (g.plain && g.host_bytes == 0 && g.shape != Shape::None)
            out << "static_assert(sizeof(" << g.name << ") == " << g.size << ", \"" << g.name
                << ": native and console sizes differ\");\n";
    }

    out << '\n' << k_helpers << "\nnamespace {\n";
    for (const Global& g : m.globals) {
        if (g.shape == Shape::None) continue;
        const std::string host = g.is_extern ? g.name : "sov_unit_storage_" + g.name;
        const std::string size = std::to_string(g.size);
        for (bool decode : {true, false}) {
            out << '\n';
            if (decode)
                out << "void decode_" << g.name
                    << "(const std::uint8_t* source, [[maybe_unused]] const SovUnitDecodeContext* context) {\n";
            else out << "void encode_" << g.name << "(std::uint8_t* source) {\n";
            Writer w(out, decode);
            w.calls(g.calls);
            if (g.shape == Shape::State) {
                if (decode) {
                    w.line(1, "sov_unit_expect_zero(source, " + size + ", \"" + g.name + "\");");
                    w.line(1, "std::memset(&" + host + ", 0, sizeof " + host + ");");
                } else {
                    w.line(1, "std::memset(source, 0, " + size + ");");
                }
            } else if (g.plain) {
                w.line(1, "static_assert(sizeof(" + host + ") == " + size + ");");
                if (decode) w.line(1, "std::memcpy(&" + host + ", source, " + size + ");");
                else w.line(1, "std::memcpy(source, &" + host + ", " + size + ");");
            } else {
                w.value(g.type, g.dims, 0, "0", host, g.name, 1);
            }
            out << "}\n";
        }
    }

    out << '\n';
    if (!m.globals.empty()) {
        out << "const SovUnitGlobal k_globals[] = {\n";
        for (const Global& g : m.globals) {
            const std::string host = g.is_extern ? g.name : "sov_unit_storage_" + g.name;
            const bool array = !g.dims.empty() && !g.plain;
            const std::uint32_t ps1_stride = array ? ps1_size(g.type) * element_count(g.dims, 1) : 0;
            const bool codecs = g.shape != Shape::None;
            out << "    {\"" << g.name << "\", " << hex(g.address) << ", " << g.size << "u, static_cast<void*>(&" << host
                << "), sizeof " << host << ", " << (g.plain ? 1 : 0) << ", " << ps1_stride << "u, "
                << (array ? "sizeof " + host + "[0]" : std::string("0u")) << ", "
                << (codecs ? "decode_" + g.name : "nullptr") << ", " << (codecs ? "encode_" + g.name : "nullptr")
                << "},\n";
        }
        out << "};\n";
    }
    if (!m.functions.empty()) {
        out << "const SovUnitFunction k_functions[] = {\n";
        for (const Function& f : m.functions) {
            const bool native = f.build == Build::Native;
            out << "    {" << hex(f.address) << ", "
                << (native ? "reinterpret_cast<SovUnitCode>(&" + f.name + ")" : std::string("nullptr")) << ", \""
                << f.name << "\", "
                << (native ? "sov_unit_code_kind<decltype(&" + f.name + ")>()" : std::string("nullptr")) << "},\n";
        }
        out << "};\n";
    }
    out << "\n}  // namespace\n\n";
    emit_element_codecs(out, m);
    out << "extern const SovUnit sov_unit_" << m.unit << ";\n";
    out << "const SovUnit sov_unit_" << m.unit << " = {\"" << m.unit << "\", " << hex(m.vram) << ", "
        << hex(m.image_size) << ", " << (m.globals.empty() ? "nullptr" : "k_globals") << ", " << m.globals.size()
        << "u, " << (m.functions.empty() ? "nullptr" : "k_functions") << ", " << m.functions.size() << "u};\n";
    if (!m.tables.empty()) out << "\n// Tables the game reads from the loaded image itself.\n";
    for (const Global& t : m.tables) {
        const std::string name = "sov_unit_" + m.unit + "_table_" + t.name.substr(2);
        out << "extern const SovUnitTable " << name << ";\n";
        out << "const SovUnitTable " << name << " = {&sov_unit_" << m.unit << ", \"" << t.name << "\", "
            << hex(t.address) << ", " << t.size << "u};\n";
    }
    return out.str();
}

std::string emit_index(const std::vector<Manifest>& manifests) {
    std::ostringstream out;
    out << k_banner << "// The program images of this build.\n#include \"core/unit.h\"\n\n";
    for (const Manifest& m : manifests) out << "extern const SovUnit sov_unit_" << m.unit << ";\n";
    out << "\nextern const SovUnit* const sov_unit_images[];\nconst SovUnit* const sov_unit_images[] = {";
    for (const Manifest& m : manifests) out << "&sov_unit_" << m.unit << ", ";
    if (manifests.empty()) out << "nullptr";
    out << "};\nextern const std::size_t sov_unit_image_count;\nconst std::size_t sov_unit_image_count = "
        << manifests.size() << ";\n";
    return out.str();
}

}  // namespace unitgen
