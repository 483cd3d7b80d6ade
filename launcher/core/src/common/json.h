#pragma once
// The launcher's one JSON document type: a value tree with a strict reader and a sorted-key writer.
// Standard library only: the game program links this file for its mod manifests.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sov::launcher {

class Json {
public:
    enum class Type { Null = 0, Bool = 1, Integer = 2, Real = 3, String = 4, Array = 5, Object = 6 };
    using Array = std::vector<Json>;
    using Object = std::map<std::string, Json, std::less<>>;  // byte-wise key order

    /// Deepest container nesting the reader accepts below the outermost value.
    static constexpr int max_depth = 64;

    Json() = default;
    Json(bool value);
    Json(std::int64_t value);
    Json(int value);
    Json(double value);
    Json(std::string value);
    Json(const char* value);
    Json(Array value);
    Json(Object value);

    /// Reads one document; on failure gives nothing and, when `error` is given, "<message> at byte N".
    static std::optional<Json> parse(std::string_view text, std::string* error = nullptr);
    /// Compact text, or two-space indented text ending in a line feed when `pretty`.
    std::string dump(bool pretty = false) const;

    Type type() const { return type_; }
    /// The payload when this is a Bool, else `fallback`.
    bool as_bool(bool fallback = false) const;
    /// The payload when this is an Integer (a Real is not converted), else `fallback`.
    std::int64_t as_int(std::int64_t fallback = 0) const;
    /// The payload when Real, the integer widened when Integer, else `fallback`.
    double as_real(double fallback = 0.0) const;
    /// The text when String, else a shared empty text.
    const std::string& as_string() const;
    /// The elements when Array, else a shared empty list.
    const Array& as_array() const;
    /// The members when Object, else a shared empty map.
    const Object& as_object() const;
    /// The member called `key` of an Object, or null.
    const Json* find(std::string_view key) const;

    /// Turns this into an Object when it is not one and gives the member `key` (added as Null).
    Json& operator[](const std::string& key);
    /// Turns this into an Array when it is not one and appends `value`.
    void push_back(Json value);

private:
    Type type_ = Type::Null;
    bool bool_ = false;
    std::int64_t integer_ = 0;
    double real_ = 0.0;
    std::string string_;
    Array array_;
    Object object_;
};

}  // namespace sov::launcher
