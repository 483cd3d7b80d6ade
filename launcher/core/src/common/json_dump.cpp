// The JSON writer: compact or two-space indented text, object keys in byte order.
#include "common/json.h"

#include <charconv>
#include <cmath>

namespace sov::launcher {
namespace {

// Quotes and escapes one string, used for both values and object keys. Bytes from 0x20 up,
// including those of multi-byte UTF-8 sequences, are copied unchanged and are not validated.
void dump_string(std::string& out, const std::string& text) {
    static constexpr char hex[] = "0123456789abcdef";
    out.push_back('"');
    for (const char c : text) {
        switch (c) {
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative
            // there and would be escaped as a control character.
            if (static_cast<unsigned char>(c) < 0x20) {
                out += "\\u00";
                out.push_back(hex[(c >> 4) & 0xF]);
                out.push_back(hex[c & 0xF]);
            } else {
                out.push_back(c);
            }
            break;
        }
    }
    out.push_back('"');
}

void dump_real(std::string& out, double value) {
    // Nothing stores infinity or NaN; JSON has no text for them, so they are written as null to keep
    // the output readable by any reader.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // Same text as printf's "%.17g" in the C locale, whatever locale a GUI has set.
    char buffer[32];
    // Seventeen significant digits are enough to read the same double back. The longest results,
    // such as -1.7976931348623157e+308, take 24 characters, so the buffer has room. A whole value
    // such as 2.0 is written as 2, which the reader returns as an Integer; as_real() gives 2.0 for
    // either kind.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
    // to_chars writes no terminating zero, so the end pointer marks the length.
    out.append(buffer, result.ptr);
}

// `indent` is the column of the line on which this value starts, and the caller has already
// written that line's spaces. In compact mode the newline text is empty and both widths are zero,
// so the same statements add no layout.
void dump_value(std::string& out, const Json& value, bool pretty, int indent) {
    const char* newline = pretty ? "\n" : "";
    const std::size_t outer = pretty ? static_cast<std::size_t>(indent) : 0;
    const std::size_t inner = pretty ? outer + 2 : 0;
    switch (value.type()) {
    case Json::Type::Null:
        out += "null";
        return;
    case Json::Type::Bool:
        out += value.as_bool() ? "true" : "false";
        return;
    case Json::Type::Integer:
        out += std::to_string(value.as_int());
        return;
    case Json::Type::Real:
        dump_real(out, value.as_real());
        return;
    case Json::Type::String:
        dump_string(out, value.as_string());
        return;
    case Json::Type::Array: {
        const Json::Array& elements = value.as_array();
        // Returning early keeps an empty list on one line; the general path would break the line
        // between the brackets when pretty.
        if (elements.empty()) {
            out += "[]";
            return;
        }
        out += '[';
        out += newline;
        for (std::size_t i = 0; i < elements.size(); ++i) {
            out.append(inner, ' ');
            dump_value(out, elements[i], pretty, indent + 2);
            if (i + 1 < elements.size()) {
                out += ',';
            }
            out += newline;
        }
        out.append(outer, ' ');
        out += ']';
        return;
    }
    case Json::Type::Object: {
        const Json::Object& members = value.as_object();
        if (members.empty()) {
            out += "{}";
            return;
        }
        out += '{';
        out += newline;
        // Map iteration has no index, so a countdown tells which member is last and gets no comma.
        std::size_t left = members.size();
        for (const auto& [key, member] : members) {
            out.append(inner, ' ');
            dump_string(out, key);
            out += pretty ? ": " : ":";
            dump_value(out, member, pretty, indent + 2);
            if (--left > 0) {
                out += ',';
            }
            out += newline;
        }
        out.append(outer, ' ');
        out += '}';
        return;
    }
    }
}

}  // namespace

std::string Json::dump(bool pretty) const {
    std::string out;
    dump_value(out, *this, pretty, 0);
    // Added here and not in dump_value, which calls itself for nested values and would repeat it.
    if (pretty) {
        out += '\n';
    }
    return out;
}

}  // namespace sov::launcher
