// The JSON reader's errors and positions, number kinds, escapes, the writer's forms, and that
// hostile input (deep nesting, broken escapes, random bytes) only ever yields an error.
#include "common/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

using sov::launcher::Json;

namespace {

// Returns the message of a parse that must fail. The start value shows up in the comparison if the
// parser fails without setting a message.
std::string error_of(std::string_view text) {
    std::string error = "untouched";
    const auto value = Json::parse(text, &error);
    EXPECT_FALSE(value.has_value()) << text;
    return error;
}

// Returns the value of a parse that must succeed. EXPECT does not stop the test, so on failure a
// null value is returned and the empty optional is never dereferenced.
Json parsed(std::string_view text) {
    std::string error;
    auto value = Json::parse(text, &error);
    EXPECT_TRUE(value.has_value()) << text << ": " << error;
    return value ? *value : Json();
}

std::string nested_arrays(int levels, std::string_view inner) {
    return std::string(static_cast<std::size_t>(levels), '[') + std::string(inner) +
           std::string(static_cast<std::size_t>(levels), ']');
}

struct ErrorCase {
    std::string text;
    std::string error;
};

// The byte, counted from 0, is where the reader stood when it gave up, which can be past the
// fault. A leading zero is reported after the digits: 01 gives 2. A raw tab at byte 2 of a string
// gives 3, since it has already been consumed. A wrong literal is reported at its start, so tru
// gives 0. Blanks between tokens are skipped first, so [1 2] gives 3, the place of the 2.
TEST(JsonParse, ErrorsNameTheFirstFaultAndItsBytePosition) {
    const ErrorCase cases[] = {
        {"", "unexpected end of text at byte 0"},
        {"   ", "unexpected end of text at byte 3"},
        {"\xEF\xBB\xBF{}", "invalid value at byte 0"},
        {"01", "leading zero at byte 2"},
        {"-01", "leading zero at byte 3"},
        {"1.", "invalid fraction at byte 2"},
        {"1.e3", "invalid fraction at byte 2"},
        {"1e", "invalid exponent at byte 2"},
        {"1e+", "invalid exponent at byte 3"},
        {"1E-x", "invalid exponent at byte 3"},
        {"-", "invalid value at byte 1"},
        {"-x", "invalid value at byte 1"},
        {"+1", "invalid value at byte 0"},
        {".5", "invalid value at byte 0"},
        {"[1,]", "invalid value at byte 3"},
        {"{\"a\":1,}", "expected an object key at byte 7"},
        {"{\"a\":1,\"a\":2}", "duplicate object key at byte 12"},
        {"{\"a\":[],\"a\":{\"b\":1}}", "duplicate object key at byte 19"},
        {"nulll", "unexpected text after the value at byte 4"},
        {"tru", "invalid value at byte 0"},
        {"1 2", "unexpected text after the value at byte 2"},
        {"\"\\x\"", "invalid escape at byte 3"},
        {"\"\\uD83D\"", "invalid surrogate pair at byte 7"},
        {"\"\\uD83D\\n\"", "invalid surrogate pair at byte 8"},
        {"\"\\uD83D\\u0041\"", "invalid surrogate pair at byte 13"},
        {"\"\\uDE00\"", "unpaired surrogate at byte 7"},
        {"\"\\u12G4\"", "invalid \\u escape at byte 6"},
        {"\"\\u12\"", "invalid \\u escape at byte 3"},
        {"\"\\u", "invalid \\u escape at byte 3"},
        {"\"a\tb\"", "control character in string at byte 3"},
        {"\"a\nb\"", "control character in string at byte 3"},
        {"\"abc", "unterminated string at byte 4"},
        {"\"abc\\", "unterminated string at byte 5"},
        {"[1 2]", "expected ',' or ']' at byte 3"},
        {"[1", "expected ',' or ']' at byte 2"},
        {"{1:2}", "expected an object key at byte 1"},
        {"{\"a\" 1}", "expected ':' at byte 5"},
        {"{\"a\"", "expected ':' at byte 4"},
        {"{\"a\":1 \"b\":2}", "expected ',' or '}' at byte 7"},
        {"{\"a\":1", "expected ',' or '}' at byte 6"},
        {"{\"a\":}", "invalid value at byte 5"},
        {"{\"a\\q\":1}", "invalid escape at byte 5"},
        {"[\"\\u00e9\", 'x']", "invalid value at byte 11"},
        {"NaN", "invalid value at byte 0"},
        {"Infinity", "invalid value at byte 0"},
    };
    for (const ErrorCase& c : cases) {
        EXPECT_EQ(error_of(c.text), c.error) << "text: " << c.text;
    }
}

TEST(JsonParse, ErrorIsLeftUntouchedOnSuccessAndMayBeOmitted) {
    std::string error = "before";
    EXPECT_TRUE(Json::parse("[]", &error).has_value());
    // Success does not clear the string, so callers must test the returned optional and not
    // whether the message is empty.
    EXPECT_EQ(error, "before");
    EXPECT_FALSE(Json::parse("[", nullptr).has_value());
}

TEST(JsonParse, NestingIsBoundedAt64LevelsBelowTheOutermostValue) {
    // The outermost array is level 0, so 64 brackets put the 1 at level 64, the last one allowed,
    // and 65 brackets put it one too deep.
    EXPECT_EQ(parsed(nested_arrays(64, "1")).type(), Json::Type::Array);
    EXPECT_EQ(error_of(nested_arrays(65, "1")), "nesting too deep at byte 65");
    // An empty array holds no value, so 65 brackets reach only level 64; the 66th bracket is
    // itself the value at level 65.
    EXPECT_EQ(parsed(nested_arrays(65, "")).type(), Json::Type::Array);
    EXPECT_EQ(error_of(nested_arrays(66, "")), "nesting too deep at byte 65");
    // An array skips the blanks before its first element itself; a member value's leading blanks
    // are the value's own, and the error stands before them.
    EXPECT_EQ(error_of(nested_arrays(65, "  1")), "nesting too deep at byte 67");
    std::string objects;
    for (int i = 0; i < 65; ++i) {
        objects += "{\"k\": ";
    }
    objects += "1" + std::string(65, '}');
    // Each opening is 6 bytes with the colon fifth, so the last colon is byte 64 * 6 + 4 = 388 and
    // the member value starts at the blank after it, byte 389.
    EXPECT_EQ(error_of(objects), "nesting too deep at byte 389");

    // Hostile depth: a million openings must give an error, not a stack overflow.
    EXPECT_EQ(error_of(std::string(1'000'000, '[')), "nesting too deep at byte 65");
    // The second brace stands where a key must be, so this fails before depth matters.
    EXPECT_EQ(error_of(std::string(1'000'000, '{')), "expected an object key at byte 1");
}

TEST(JsonParse, NumbersReadAsIntegerUnlessFractionExponentOrOverflow) {
    struct NumberCase {
        const char* text;
        Json::Type type;
        double value;
    };
    // 2^63 - 1 and -2^63 are the ends of the integer range; one step past either becomes a Real,
    // not an error. Exponents outside a double's range are accepted too: too large gives infinity,
    // too small gives 0.
    const NumberCase cases[] = {
        {"0", Json::Type::Integer, 0},
        {"-0", Json::Type::Integer, 0},
        {"0.5", Json::Type::Real, 0.5},
        {"-0e0", Json::Type::Real, 0},
        {"1.0", Json::Type::Real, 1},
        {"1E2", Json::Type::Real, 100},
        {"25e-1", Json::Type::Real, 2.5},
        {"9223372036854775807", Json::Type::Integer, 9223372036854775807.0},
        {"-9223372036854775808", Json::Type::Integer, -9223372036854775808.0},
        {"9223372036854775808", Json::Type::Real, 9223372036854775808.0},
        {"-9223372036854775809", Json::Type::Real, -9223372036854775809.0},
        {"1e400", Json::Type::Real, std::numeric_limits<double>::infinity()},
        {"-1e400", Json::Type::Real, -std::numeric_limits<double>::infinity()},
        {"1e-400", Json::Type::Real, 0},
        {"0.0000000000000000000000000000000000000000001e-300", Json::Type::Real, 0},
        {"123456789012345678901234567890e99999999999999999999", Json::Type::Real,
         std::numeric_limits<double>::infinity()},
    };
    for (const NumberCase& c : cases) {
        const Json value = parsed(c.text);
        EXPECT_EQ(value.type(), c.type) << c.text;
        // The fallback of -1 is not an expected value, so a kind that as_real cannot read shows
        // up. Equality takes 0 and -0 as the same, so the sign of a zero is not checked.
        EXPECT_EQ(value.as_real(-1), c.value) << c.text;
    }
    // A double rounds 2^63 - 1 up to 2^63, so the table above cannot prove the exact value; as_int
    // does.
    EXPECT_EQ(parsed("9223372036854775807").as_int(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(parsed("-9223372036854775808").as_int(), std::numeric_limits<std::int64_t>::min());

    // A token of a hundred thousand digits is still one Real.
    const Json long_number = parsed("1" + std::string(100'000, '0'));
    EXPECT_EQ(long_number.type(), Json::Type::Real);
    EXPECT_TRUE(std::isinf(long_number.as_real()));
}

TEST(JsonParse, StringEscapesDecodeToUtf8AndOtherBytesPassUnchanged) {
    EXPECT_EQ(parsed("\"\\\"\\/\\\\\\b\\f\\n\\r\\t\"").as_string(), "\"/\\\b\f\n\r\t");
    // The pair combines to 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600, which takes four bytes in
    // UTF-8.
    EXPECT_EQ(parsed("\"\\uD83D\\uDE00\"").as_string(), "\xF0\x9F\x98\x80");
    EXPECT_EQ(parsed("\"\\ud83d\\ude00\"").as_string(), "\xF0\x9F\x98\x80");
    EXPECT_EQ(parsed("\"\\u0041\\u00e9\\u20AC\"").as_string(), "A\xC3\xA9\xE2\x82\xAC");
    // The length is passed because construction from a plain literal would stop at the zero byte.
    EXPECT_EQ(parsed("\"a\\u0000b\"").as_string(), std::string("a\0b", 3));
    // UTF-8 is not validated: stray continuation bytes, overlong forms and 0x7F pass through.
    EXPECT_EQ(parsed("\"\x80\xC0\xAF\xFF\x7F\"").as_string(), "\x80\xC0\xAF\xFF\x7F");
}

TEST(JsonParse, LiteralsContainersAndWhitespace) {
    const Json value = parsed(" \t\r\n{ \"b\" : [ true , false , null ] , \"a\" : { } , \"c\":[]}\n");
    ASSERT_EQ(value.type(), Json::Type::Object);
    const Json* b = value.find("b");
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->as_array().size(), 3u);
    EXPECT_TRUE(b->as_array()[0].as_bool(false));
    EXPECT_FALSE(b->as_array()[1].as_bool(true));
    EXPECT_EQ(b->as_array()[2].type(), Json::Type::Null);
    EXPECT_EQ(value.find("a")->type(), Json::Type::Object);
    EXPECT_EQ(value.find("c")->type(), Json::Type::Array);
    // A missing key gives nullptr, while a key that is present with null gives a pointer to a Null
    // value.
    EXPECT_EQ(value.find("d"), nullptr);
    // A literal only consumes its own bytes; the caller judges what follows.
    EXPECT_EQ(error_of("[truex]"), "expected ',' or ']' at byte 5");
    // Form feed and vertical tab are not whitespace.
    EXPECT_EQ(error_of("\f1"), "invalid value at byte 0");
}

TEST(JsonValue, AccessorsGiveFallbacksOnKindMismatch) {
    // Conversion goes one way: an Integer can be read as a real, but a Real gives the as_int
    // fallback even when it is integral.
    EXPECT_EQ(Json(2.0).as_int(7), 7);
    EXPECT_EQ(Json(2).as_real(7), 2.0);
    EXPECT_EQ(Json("x").as_bool(true), true);
    EXPECT_EQ(Json(true).as_string(), "");
    EXPECT_TRUE(Json(1).as_array().empty());
    EXPECT_TRUE(Json(Json::Array{Json(1)}).as_object().empty());
    EXPECT_EQ(Json(Json::Array{}).find("a"), nullptr);
    EXPECT_EQ(Json(std::int64_t{-5}).as_int(), -5);
    EXPECT_EQ(Json(std::string("moved")).as_string(), "moved");
}

TEST(JsonValue, MutatorsReplaceOtherKindsAndCopiesAreDeep) {
    Json value(Json::Array{Json(1), Json(2)});
    // Indexing alone changes the value: the array and its two elements are dropped, and the new
    // object gets the key with a null. Use find to look without changing.
    value["k"];
    ASSERT_EQ(value.type(), Json::Type::Object);
    ASSERT_EQ(value.as_object().size(), 1u);
    EXPECT_EQ(value.find("k")->type(), Json::Type::Null);
    EXPECT_TRUE(value.as_array().empty());

    Json list("text");
    list.push_back(Json(3));
    ASSERT_EQ(list.type(), Json::Type::Array);
    EXPECT_EQ(list.as_string(), "");
    EXPECT_EQ(list.as_array().size(), 1u);

    Json original;
    original["inner"]["n"] = Json(1);
    // If the copy shared the nested object, setting n to 2 below would change the original as
    // well.
    Json copy = original;
    copy["inner"]["n"] = Json(2);
    EXPECT_EQ(original.find("inner")->find("n")->as_int(), 1);
    EXPECT_EQ(copy.find("inner")->find("n")->as_int(), 2);
}

TEST(JsonDump, CompactAndPrettyForms) {
    Json value;
    value["b"] = Json(Json::Array{Json(1), Json(-2), Json(true), Json()});
    value["a"] = Json("x");
    value["empty_list"] = Json(Json::Array{});
    value["empty_map"] = Json(Json::Object{});
    value["Z"]["n"] = Json(0.5);
    // Members come out in key order, not in the order they were set: Z (0x5A) sorts before a
    // (0x61).
    EXPECT_EQ(value.dump(), "{\"Z\":{\"n\":0.5},\"a\":\"x\",\"b\":[1,-2,true,null],\"empty_list\":[],\"empty_map\":{}}");
    EXPECT_EQ(value.dump(true),
              "{\n"
              "  \"Z\": {\n"
              "    \"n\": 0.5\n"
              "  },\n"
              "  \"a\": \"x\",\n"
              "  \"b\": [\n"
              "    1,\n"
              "    -2,\n"
              "    true,\n"
              "    null\n"
              "  ],\n"
              "  \"empty_list\": [],\n"
              "  \"empty_map\": {}\n"
              "}\n");
    // The pretty form ends in a line feed, which the compact form lacks.
    EXPECT_EQ(Json().dump(true), "null\n");
    EXPECT_EQ(Json(Json::Array{}).dump(true), "[]\n");
}

// As a signed char 0xC3 would be negative and sort first; as an unsigned byte it is 195 and sorts
// last. A key that is a prefix of another comes before it.
TEST(JsonDump, KeysSortByUnsignedBytes) {
    Json value;
    value["\xC3\xA9"] = Json(1);
    value["b"] = Json(2);
    value["ab"] = Json(3);
    value["a"] = Json(4);
    value["B"] = Json(5);
    EXPECT_EQ(value.dump(), "{\"B\":5,\"a\":4,\"ab\":3,\"b\":2,\"\xC3\xA9\":1}");
}

TEST(JsonDump, NumbersAndStrings) {
    struct DumpCase {
        Json value;
        const char* text;
    };
    const DumpCase cases[] = {
        {Json(1.0), "1"},
        {Json(0.1), "0.10000000000000001"},
        {Json(-2.5), "-2.5"},
        {Json(1e300), "1.0000000000000001e+300"},
        {Json(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        {Json(std::numeric_limits<double>::infinity()), "null"},
        {Json(std::numeric_limits<double>::quiet_NaN()), "null"},
        {Json(std::string("a\0b", 3)), "\"a\\u0000b\""},
        {Json("\t\n\r\"\\/\x08\x0C\x1F\x7F\xC3\xA9"), "\"\\t\\n\\r\\\"\\\\/\\u0008\\u000c\\u001f\x7F\xC3\xA9\""},
    };
    for (const DumpCase& c : cases) {
        EXPECT_EQ(c.value.dump(), c.text);
    }
    // An integral real comes back as an Integer.
    EXPECT_EQ(Json::parse(Json(1.0).dump())->type(), Json::Type::Integer);
}

TEST(JsonDump, DumpedTextReadsBackToTheSameText) {
    // This text is already in the writer's own form, compact with sorted keys and 17-digit reals,
    // so it must come back byte for byte.
    const std::string text =
        "{\"list\":[0,-1,9223372036854775807,0.10000000000000001,9.3132257461547852e-10,\"\\u0001\\\"\"],"
        "\"nested\":{\"\":{\"x\":[[],{}]}},\"s\":\"\xF0\x9F\x98\x80\"}";
    const Json value = parsed(text);
    EXPECT_EQ(value.dump(), text);
    EXPECT_EQ(parsed(value.dump(true)).dump(), text);
}

// The fixed seed makes a failing round come back in the next run. Each round starts again from the
// valid text and makes 1 to 8 edits, so the input stays close to valid JSON.
TEST(JsonParse, RandomAndMutatedInputNeverCrashes) {
    const std::string seed_text =
        "{\"schema\":1,\"files\":[{\"path\":\"BIN/A.BIN\",\"bytes\":12,\"sha256\":\"00ff\"}],"
        "\"s\":\"\\uD83D\\uDE00\\n\",\"r\":-1.5e+3,\"t\":[true,false,null]}";
    ASSERT_TRUE(Json::parse(seed_text).has_value());
    const char alphabet[] = "{}[]\":,\\u0123456789abcdefABCDEF.eE+- \t\nnulltruefalse\x80\xFF";
    std::mt19937 random(12345);
    for (int round = 0; round < 20000; ++round) {
        std::string text = seed_text;
        const int edits = 1 + static_cast<int>(random() % 8);
        for (int i = 0; i < edits; ++i) {
            // The position may equal the size, which is valid for inserting at the end but not for
            // erasing or replacing, so those cases then skip the edit.
            const std::size_t at = random() % (text.size() + 1);
            // The minus 1 leaves out the zero byte that ends the literal.
            const char c = alphabet[random() % (sizeof alphabet - 1)];
            switch (random() % 3) {
            case 0:
                text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), c);
                break;
            case 1:
                if (at < text.size()) {
                    text.erase(at, 1);
                }
                break;
            default:
                if (at < text.size()) {
                    text[at] = c;
                }
                break;
            }
        }
        std::string error;
        const auto value = Json::parse(text, &error);
        if (value) {
            // Whatever reads must write text that reads back; after one round trip the text is
            // stable (a Real -0 or 1.0 comes back as an Integer, so the first round may differ).
            const std::string dumped = value->dump();
            const auto again = Json::parse(dumped);
            ASSERT_TRUE(again.has_value()) << dumped;
            // The seed's -1.5e+3 shows the path: read as a Real, written as -1500, read back as an
            // Integer and written the same from then on.
            const std::string second = again->dump();
            EXPECT_EQ(Json::parse(second)->dump(), second);
        } else {
            EXPECT_NE(error.find(" at byte "), std::string::npos);
        }
    }
}

}  // namespace
