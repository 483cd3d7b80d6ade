// The strict JSON reader: RFC 8259 grammar, duplicate keys refused, nesting bounded so hostile
// input cannot exhaust the stack, and the first error reported with its byte position.
#include "common/json.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

namespace sov::launcher {
namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Accepts both letter cases; -1 marks a character that is not a hex digit, which parse_hex4 turns
// into an error.
int hex_value(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// What a correctly rounding strtod gives for a token outside the double range: infinity when the
// value's magnitude is at least one, zero otherwise (from_chars leaves its output untouched then).
double out_of_range_double(std::string_view token) {
    // After the scan, a non-zero value lies between 10^(lead + exponent - 1) and 10^(lead +
    // exponent), so a sum above zero means at least one. For 1e400 the sum is 1 + 400, giving
    // infinity; for 0.001e-400 it is -2 - 400, giving zero. The token must already have passed the
    // grammar checks in parse_number.
    std::size_t i = 0;
    const bool negative = !token.empty() && token[0] == '-';
    if (negative) {
        i = 1;
    }
    // Decimal exponent of the first significant digit, relative to the decimal point.
    std::int64_t lead = 0;
    bool seen_significant = false;
    bool in_fraction = false;
    std::int64_t exponent = 0;
    for (; i < token.size(); ++i) {
        const char c = token[i];
        if (c == '.') {
            in_fraction = true;
        } else if (c == 'e' || c == 'E') {
            ++i;
            bool exponent_negative = false;
            if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
                exponent_negative = token[i] == '-';
                ++i;
            }
            for (; i < token.size(); ++i) {
                // Saturate: any exponent this large already decides the outcome.
                if (exponent < 1'000'000'000) {
                    // The largest value this can reach is 999,999,999 * 10 + 9, far inside 64
                    // bits, however many digits follow.
                    exponent = exponent * 10 + (token[i] - '0');
                }
            }
            if (exponent_negative) {
                exponent = -exponent;
            }
            break;
        } else if (!seen_significant) {
            // A zero ahead of the first significant digit counts only after the point, where it
            // pushes that digit one place further down.
            if (c != '0') {
                seen_significant = true;
                if (!in_fraction) {
                    ++lead;
                }
            } else if (in_fraction) {
                --lead;
            }
        } else if (!in_fraction) {
            // Further integer digits raise the magnitude, while later fraction digits do not:
            // 123.4 ends with a lead of 3.
            ++lead;
        }
    }
    // The sign is applied afterwards, so a tiny negative number such as -1e-400 becomes negative
    // zero.
    const double magnitude =
        seen_significant && lead + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -magnitude : magnitude;
}

// A recursive descent reader over one shared cursor, `position_`. Each parse method moves the
// cursor past what it accepted, or records an error and returns false. Callers must return at once
// on false: a further report() would overwrite the first message and its position. An instance
// reads one text, which it only views, so the text must outlive it.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::optional<Json> document() {
        Json value;
        if (!parse_value(0, value)) {
            return std::nullopt;
        }
        skip_space();
        // Trailing white space is fine, but anything else is refused: "1 2" stops with the cursor
        // at byte 2.
        if (position_ != text_.size()) {
            report("unexpected text after the value");
            return std::nullopt;
        }
        return value;
    }

    const std::string& error() const { return error_; }

private:
    bool parse_value(int depth, Json& out) {
        // The outermost value has depth 0 and each container adds one, so depth 64 passes and 65
        // fails. Scalars count too: 65 nested arrays are accepted when the innermost is empty, but
        // not when it holds a number.
        if (depth > Json::max_depth) {
            return report("nesting too deep");
        }
        skip_space();
        if (position_ >= text_.size()) {
            return report("unexpected end of text");
        }
        switch (text_[position_]) {
        case '"': {
            std::string text;
            // parse_string expects the cursor on the opening quote, which the switch has just
            // seen. The array and object branches rely on the same for their brackets.
            if (!parse_string(text)) {
                return false;
            }
            out = Json(std::move(text));
            return true;
        }
        case '[':
            return parse_array(depth, out);
        case '{':
            return parse_object(depth, out);
        default:
            break;
        }
        // Only the prefix is compared, so "trueish" yields true here and is refused by the caller,
        // which finds neither a separator nor the end of the text.
        const std::string_view rest = text_.substr(position_);
        if (rest.starts_with("true")) {
            position_ += 4;
            out = Json(true);
            return true;
        }
        if (rest.starts_with("false")) {
            position_ += 5;
            out = Json(false);
            return true;
        }
        if (rest.starts_with("null")) {
            position_ += 4;
            out = Json();
            return true;
        }
        // Whatever matched nothing above lands here too, and is reported as "invalid value" when
        // it does not begin like a number.
        return parse_number(out);
    }

    bool parse_object(int depth, Json& out) {
        ++position_;
        Json::Object members;
        skip_space();
        // An empty object is recognised only before the first key. After a comma the loop insists
        // on another key, so {"a":1,} is refused.
        if (consume('}')) {
            out = Json(std::move(members));
            return true;
        }
        for (;;) {
            skip_space();
            if (position_ >= text_.size() || text_[position_] != '"') {
                return report("expected an object key");
            }
            std::string key;
            if (!parse_string(key)) {
                return false;
            }
            skip_space();
            if (!consume(':')) {
                return report("expected ':'");
            }
            Json value;
            if (!parse_value(depth + 1, value)) {
                return false;
            }
            if (!members.try_emplace(std::move(key), std::move(value)).second) {
                return report("duplicate object key");
            }
            skip_space();
            if (consume(',')) {
                continue;
            }
            if (consume('}')) {
                break;
            }
            return report("expected ',' or '}'");
        }
        out = Json(std::move(members));
        return true;
    }

    bool parse_array(int depth, Json& out) {
        ++position_;
        Json::Array elements;
        skip_space();
        // As with objects, only a bracket right after the opening one closes an empty list. In
        // [1,] the bracket after the comma is read as a value and fails at byte 3.
        if (consume(']')) {
            out = Json(std::move(elements));
            return true;
        }
        for (;;) {
            Json element;
            if (!parse_value(depth + 1, element)) {
                return false;
            }
            elements.push_back(std::move(element));
            skip_space();
            if (consume(',')) {
                continue;
            }
            if (consume(']')) {
                break;
            }
            return report("expected ',' or ']'");
        }
        out = Json(std::move(elements));
        return true;
    }

    // Appends the unescaped text to `out`, so callers pass an empty string. On success the cursor
    // is just past the closing quote; on failure `out` may hold part of the text.
    bool parse_string(std::string& out) {
        ++position_;
        while (position_ < text_.size()) {
            const char c = text_[position_++];
            if (c == '"') {
                return true;
            }
            // The cast keeps UTF-8 bytes from 0x80 up from looking negative, and thus like control
            // characters, where char is signed. Those bytes are copied as they are, without a
            // check of their encoding.
            if (static_cast<unsigned char>(c) < 0x20) {
                return report("control character in string");
            }
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            // A backslash as the last byte has nothing to escape and ends as an unterminated
            // string.
            if (position_ >= text_.size()) {
                break;
            }
            const char escape = text_[position_++];
            switch (escape) {
            case '"':
            case '/':
            case '\\':
                out.push_back(escape);
                break;
            case 'b':
                out.push_back('\x08');
                break;
            case 'f':
                out.push_back('\x0C');
                break;
            case 'n':
                out.push_back('\x0A');
                break;
            case 'r':
                out.push_back('\x0D');
                break;
            case 't':
                out.push_back('\x09');
                break;
            case 'u': {
                std::uint32_t unit = 0;
                if (!parse_hex4(unit)) {
                    return false;
                }
                // A low half may only follow a high half, which consumes it below; met on its own
                // it has no partner.
                if (unit >= 0xDC00 && unit <= 0xDFFF) {
                    return report("unpaired surrogate");
                }
                if (unit >= 0xD800 && unit <= 0xDBFF) {
                    if (!consume('\\') || !consume('u')) {
                        return report("invalid surrogate pair");
                    }
                    std::uint32_t low = 0;
                    if (!parse_hex4(low)) {
                        return false;
                    }
                    if (low < 0xDC00 || low > 0xDFFF) {
                        return report("invalid surrogate pair");
                    }
                    unit = 0x10000 + (unit - 0xD800) * 0x400 + (low - 0xDC00);
                }
                append_utf8(out, unit);
                break;
            }
            default:
                return report("invalid escape");
            }
        }
        position_ = text_.size();
        return report("unterminated string");
    }

    bool parse_hex4(std::uint32_t& out) {
        // The cursor never passes the end of the text, so the subtraction cannot wrap. This one
        // check covers the four unchecked reads below.
        if (text_.size() - position_ < 4) {
            return report("invalid \\u escape");
        }
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = hex_value(text_[position_++]);
            if (digit < 0) {
                return report("invalid \\u escape");
            }
            value = value * 16 + static_cast<std::uint32_t>(digit);
        }
        out = value;
        return true;
    }

    // The lead byte tells the sequence length and each following byte carries six bits: 0x20AC
    // becomes E2 82 AC. Surrogates have been refused or combined by the caller. Code point zero is
    // stored as a real zero byte inside the string.
    static void append_utf8(std::string& out, std::uint32_t code_point) {
        if (code_point < 0x80) {
            out.push_back(static_cast<char>(code_point));
        } else if (code_point < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code_point >> 6)));
            out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
        } else if (code_point <= 0xFFFF) {
            out.push_back(static_cast<char>(0xE0 | (code_point >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (code_point >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code_point >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
        }
    }

    // Walks the JSON grammar by hand before converting, because from_chars alone would take forms
    // that JSON forbids, such as 01 or inf.
    bool parse_number(Json& out) {
        const std::size_t start = position_;
        consume('-');
        if (position_ >= text_.size()) {
            return report("invalid value");
        }
        const std::size_t digits = skip_digits();
        if (digits == 0) {
            return report("invalid value");
        }
        // The cursor stands after the digits, so going back by their count finds the first one. In
        // -012 that is the 0 at index 1, which is refused; 0 and 0.5 have a single integer digit
        // and pass.
        if (digits >= 2 && text_[position_ - digits] == '0') {
            return report("leading zero");
        }
        bool integral = true;
        if (consume('.')) {
            integral = false;
            if (skip_digits() == 0) {
                return report("invalid fraction");
            }
        }
        if (consume('e') || consume('E')) {
            integral = false;
            // At most one sign is taken; a second one leaves no digits to skip and fails below.
            if (!consume('+')) {
                consume('-');
            }
            if (skip_digits() == 0) {
                return report("invalid exponent");
            }
        }
        const std::string_view token = text_.substr(start, position_ - start);
        const char* first = token.data();
        const char* last = token.data() + token.size();
        if (integral) {
            std::int64_t value = 0;
            // A whole number outside the 64-bit range fails here and is read again as a double, so
            // 9223372036854775808 becomes a Real. Anything with a fraction or exponent is a Real
            // even when whole, such as 1e3.
            const auto result = std::from_chars(first, last, value);
            if (result.ec == std::errc() && result.ptr == last) {
                out = Json(value);
                return true;
            }
        }
        // from_chars always reads '.' whatever the C locale says, which matters once a GUI has set it.
        double value = 0.0;
        const auto result = std::from_chars(first, last, value);
        // Integral tokens can arrive here as well, for example one of 400 digits.
        if (result.ec == std::errc::result_out_of_range) {
            value = out_of_range_double(token);
        }
        out = Json(value);
        return true;
    }

    std::size_t skip_digits() {
        const std::size_t start = position_;
        while (position_ < text_.size() && is_digit(text_[position_])) {
            ++position_;
        }
        return position_ - start;
    }

    void skip_space() {
        while (position_ < text_.size()) {
            const char c = text_[position_];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
                return;
            }
            ++position_;
        }
    }

    // Takes one expected character and leaves the cursor alone on a mismatch. It does not skip
    // white space, so callers do that first where the grammar allows it.
    bool consume(char expected) {
        if (position_ < text_.size() && text_[position_] == expected) {
            ++position_;
            return true;
        }
        return false;
    }

    // Returns false so that callers can record the error and fail in one statement. The position
    // counts bytes from zero and is wherever the cursor stands, which may be just past the
    // offending character.
    bool report(const char* message) {
        error_ = std::string(message) + " at byte " + std::to_string(position_);
        return false;
    }

    std::string_view text_;
    std::size_t position_ = 0;
    std::string error_;
};

}  // namespace

std::optional<Json> Json::parse(std::string_view text, std::string* error) {
    Parser parser(text);
    std::optional<Json> value = parser.document();
    // On success the caller's `error` is left untouched.
    if (!value && error != nullptr) {
        *error = parser.error();
    }
    return value;
}

}  // namespace sov::launcher
