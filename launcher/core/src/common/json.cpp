// Json values: construction, accessors and mutators.
#include "common/json.h"

#include <utility>

namespace sov::launcher {
namespace {

// Read accessors hand these out on a kind mismatch; they are never written. Function-local so that
// a static initialiser elsewhere never sees them before they are built.
const std::string& empty_string() {
    static const std::string value;
    return value;
}

const Json::Array& empty_array() {
    static const Json::Array value;
    return value;
}

const Json::Object& empty_object() {
    static const Json::Object value;
    return value;
}

}  // namespace

Json::Json(bool value) : type_(Type::Bool), bool_(value) {}
Json::Json(std::int64_t value) : type_(Type::Integer), integer_(value) {}
// Without this overload, a plain int argument would be ambiguous between the bool, 64-bit and
// double constructors.
Json::Json(int value) : type_(Type::Integer), integer_(value) {}
Json::Json(double value) : type_(Type::Real), real_(value) {}
Json::Json(std::string value) : type_(Type::String), string_(std::move(value)) {}
// Without this overload, a string literal would pick the bool constructor, because pointer to bool
// is a built-in conversion and std::string is not. `value` must not be null, since std::string is
// built from it.
Json::Json(const char* value) : type_(Type::String), string_(value) {}
Json::Json(Array value) : type_(Type::Array), array_(std::move(value)) {}
Json::Json(Object value) : type_(Type::Object), object_(std::move(value)) {}

bool Json::as_bool(bool fallback) const {
    return type_ == Type::Bool ? bool_ : fallback;
}

std::int64_t Json::as_int(std::int64_t fallback) const {
    return type_ == Type::Integer ? integer_ : fallback;
}

double Json::as_real(double fallback) const {
    if (type_ == Type::Real) {
        return real_;
    }
    // Integers beyond 2^53 may be rounded here, as a double cannot hold all of them exactly.
    if (type_ == Type::Integer) {
        return static_cast<double>(integer_);
    }
    return fallback;
}

const std::string& Json::as_string() const {
    return type_ == Type::String ? string_ : empty_string();
}

const Json::Array& Json::as_array() const {
    return type_ == Type::Array ? array_ : empty_array();
}

const Json::Object& Json::as_object() const {
    return type_ == Type::Object ? object_ : empty_object();
}

const Json* Json::find(std::string_view key) const {
    if (type_ != Type::Object) {
        return nullptr;
    }
    // The map's transparent comparator lets the string_view be compared directly, with no
    // temporary std::string for each lookup. The pointer given back refers to the stored member,
    // so it dangles once this object is reassigned or destroyed.
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &it->second;
}

Json& Json::operator[](const std::string& key) {
    // Any other kind loses its payload: indexing a String drops the text and starts an empty
    // object.
    if (type_ != Type::Object) {
        *this = Json(Object{});
    }
    return object_[key];
}

void Json::push_back(Json value) {
    // As with operator[], a value of another kind is discarded first, so a Null or an Object ends
    // up as a one-element list.
    if (type_ != Type::Array) {
        *this = Json(Array{});
    }
    array_.push_back(std::move(value));
}

}  // namespace sov::launcher
