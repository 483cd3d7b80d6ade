// The lines of preferences.ini: one table of keys drives both reading and writing, so it also
// fixes the order of the lines in the file.
#include <cstdint>
#include <optional>

#include "settings/preferences.h"

namespace sov::settings {

namespace {

// Starts with "#", so it matches no key: apply_preference_line returns false for it and changes
// nothing.
constexpr std::string_view file_heading = "# Song of Veyl native preferences\n";
constexpr std::string_view keyboard_prefix = "key";
constexpr std::string_view gamepad_prefix = "pad";
constexpr std::string_view mod_option_prefix = "mod_option:";
// Exclusive, as in Field: 0 to 511 pass parse_value, and valid_key then has the last word in
// apply_binding.
constexpr int key_limit = 512;
constexpr int pad_limit = 29;  // pad codes -1..27 are written plus one

// One row of the table: apply_preference_line parses the text after `key` and passes it to `set`,
// compose_preferences writes what `get` returns. Both are plain function pointers, so the lambdas
// in the rows must not capture anything.
struct Field {
    std::string_view key;  // with its "="
    int limit;             // values 0..limit-1 are accepted
    int (*get)(const Preferences&);
    void (*set)(Preferences&, int);
};

// The member is a template argument because the lambdas can use it without capturing it; as a
// function argument it would have to be captured, and they would no longer convert to function
// pointers.
template <bool Preferences::*Member>
constexpr Field flag(std::string_view key) {
    return {key, 2, [](const Preferences& p) { return p.*Member ? 1 : 0; },
            [](Preferences& p, int v) { p.*Member = v != 0; }};
}

// Which < 0 is the master level, else an audio category.
template <int Which, class P>
auto& level(P& p) {
    // P is deduced as const or non-const Preferences, so the getters and setters share this one
    // function. The `if constexpr` drops the other branch, so the master level's -1 never becomes
    // an array index.
    if constexpr (Which < 0) return p.audio.master;
    else return p.audio.categories[Which];
}

template <int Which>
constexpr Field volume(std::string_view key) {
    // The limit is exclusive, hence the plus one: 100 is accepted and 101 is refused.
    return {key, AudioLevel::maximum_volume + 1, [](const Preferences& p) { return level<Which>(p).volume; },
            [](Preferences& p, int v) { level<Which>(p).volume = v; }};
}

template <int Which>
constexpr Field mute(std::string_view key) {
    return {key, 2, [](const Preferences& p) { return level<Which>(p).muted ? 1 : 0; },
            [](Preferences& p, int v) { level<Which>(p).muted = v != 0; }};
}

// A row matches when the line starts with its key. The "=" in each key keeps "remaster=" from also
// taking a "remaster_music=" line, so it must stay when a row is added.
constexpr Field fields[] = {
    {"filter=", 4, [](const Preferences& p) { return p.display.filter; },
     [](Preferences& p, int v) { p.display.filter = v; }},
    {"resolution=", 3, [](const Preferences& p) { return p.display.resolution; },
     [](Preferences& p, int v) { p.display.resolution = v; }},
    {"fullscreen=", 2, [](const Preferences& p) { return p.display.fullscreen ? 1 : 0; },
     [](Preferences& p, int v) { p.display.fullscreen = v != 0; }},
    {"widescreen=", 2, [](const Preferences& p) { return p.display.widescreen ? 1 : 0; },
     [](Preferences& p, int v) { p.display.widescreen = v != 0; }},
    flag<&Preferences::pause_unfocused>("pause_unfocused="),
    flag<&Preferences::remaster>("remaster="),
    flag<&Preferences::hd_backgrounds>("hd_backgrounds="),
    flag<&Preferences::hd_faces>("hd_faces="),
    flag<&Preferences::hd_encyclopedia>("hd_encyclopedia="),
    flag<&Preferences::hd_title>("hd_title="),
    flag<&Preferences::hd_name_entry>("hd_name_entry="),
    flag<&Preferences::hd_world_select>("hd_world_select="),
    flag<&Preferences::hd_world_map>("hd_world_map="),
    flag<&Preferences::hd_menu>("hd_menu="),
    flag<&Preferences::hd_saves>("hd_saves="),
    flag<&Preferences::hd_hero_select>("hd_hero_select="),
    flag<&Preferences::hd_dialog>("hd_dialog="),
    flag<&Preferences::hd_shop>("hd_shop="),
    flag<&Preferences::hd_movies>("hd_movies="),
    flag<&Preferences::remaster_music>("remaster_music="),
    flag<&Preferences::arranged_music>("arranged_music="),
    flag<&Preferences::remaster_effects>("remaster_sound_effects="),
    flag<&Preferences::remaster_text>("remaster_text="),
    // 0 is the disc's own text, which the file cannot choose.
    {"text_language=", 9, [](const Preferences& p) { return p.text_language; },
     [](Preferences& p, int v) {
         // A 0 is within the limit, so the line still counts as applied, but the language already
         // in `p` stays.
         if (v != 0) p.text_language = v;
     }},
    volume<-1>("master_volume="),
    mute<-1>("mute="),
    volume<audio_music>("music_volume="),
    mute<audio_music>("music_mute="),
    volume<audio_effects>("sfx_volume="),
    mute<audio_effects>("sfx_mute="),
};
// Adding or removing a row means changing this number too.
static_assert(std::size(fields) == 30);

// Keys of earlier versions: read, never written.
struct OldField {
    std::string_view key;
    int limit;
    void (*set)(Preferences&, int);
};

constexpr OldField old_fields[] = {
    {"hd_pictures=", 2,
     [](Preferences& p, int v) {
         // One old value sets eleven flags; hd_backgrounds and hd_movies are left alone. Lines
         // take effect in file order, so an "hd_menu=" line further down overrides this for its
         // own flag.
         for (bool* part : {&p.hd_faces, &p.hd_encyclopedia, &p.hd_title, &p.hd_name_entry, &p.hd_world_select,
                            &p.hd_world_map, &p.hd_menu, &p.hd_saves, &p.hd_hero_select, &p.hd_dialog, &p.hd_shop})
             *part = v != 0;
     }},
    {"soundtrack=", 3,
     [](Preferences& p, int v) {
         // 0 leaves both flags as they were, 1 gives remastered music without the arrangement, and
         // 2 turns both on.
         if (v == 0) return;
         p.remaster_music = true;
         p.arranged_music = v == 2;
     }},
    {"remaster_effects=", 2,
     [](Preferences& p, int v) {
         if (v == 1) p.remaster_effects = true;
     }},
    {"text=", 9,
     [](Preferences& p, int v) {
         // 0 changes neither value; 3, for example, turns the remastered text on and selects
         // language 3.
         if (v == 0) return;
         p.remaster_text = true;
         p.text_language = v;
     }},
};

bool leading_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// A base-10 number after its key: leading white space and a sign are allowed; only spaces, tabs
// and carriage returns may follow. Refused when it does not fit 32 bits, is negative or not below
// `limit`.
std::optional<int> parse_value(std::string_view text, int limit) {
    std::size_t at = 0;
    while (at < text.size() && leading_space(text[at])) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    // Remembers where the digits should begin, so that an empty value or a lone sign is told apart
    // from a real 0.
    const std::size_t digits = at;
    std::int64_t value = 0;
    bool fits = true;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = value * 10 + (text[at] - '0');
        // Held at 2^31 once it is too large, so a digit string of any length cannot overflow the
        // 64-bit value. `fits` stays false even though the loop goes on through the remaining
        // digits.
        if (value > INT32_MAX + std::int64_t{1}) {
            fits = false;
            value = INT32_MAX + std::int64_t{1};
        }
    }
    if (at == digits || !fits) return std::nullopt;
    if (negative) value = -value;
    // "-0" passes as 0, while "-5" is refused here.
    if (value < 0 || value > INT32_MAX || value >= limit) return std::nullopt;
    // "75\r" from a file with CRLF line ends is accepted; "7 5" and "75%" are not.
    for (; at < text.size(); ++at)
        if (text[at] != ' ' && text[at] != '\t' && text[at] != '\r') return std::nullopt;
    return static_cast<int>(value);
}

// False means either another key or a refused value, and `value` is untouched in both cases.
bool take_value(std::string_view line, std::string_view key, int limit, int& value) {
    if (!line.starts_with(key)) return false;
    const std::optional<int> v = parse_value(line.substr(key.size()), limit);
    if (v) value = *v;
    return v.has_value();
}

// "key1_0=" to "pad2_15=": the prefix, the player 1 or 2, "_", the button 0..15 without leading
// zeros and "=". Gives the value text after the "=".
bool binding_key(std::string_view line, std::string_view prefix, int& player, int& button, std::string_view& rest) {
    if (!line.starts_with(prefix)) return false;
    line.remove_prefix(prefix.size());
    // The shortest valid remainder is "1_0=", four characters, which also makes reading line[3]
    // below safe.
    if (line.size() < 4 || (line[0] != '1' && line[0] != '2') || line[1] != '_') return false;
    player = line[0] - '1';
    const char d0 = line[2];
    if (d0 < '0' || d0 > '9') return false;
    std::size_t eq = 3;
    button = d0 - '0';
    // "1_15=" gives button 15 with the "=" expected at index 4. After a first digit of 0 no second
    // digit is taken, so "1_05=" fails the "=" test.
    if (d0 != '0' && line[3] >= '0' && line[3] <= '9') {
        button = button * 10 + (line[3] - '0');
        eq = 4;
    }
    // The button test keeps the caller's array index in range, and the size test catches "1_15"
    // with nothing after it. `player` and `button` may already be changed when this returns false.
    if (button >= button_count || eq >= line.size() || line[eq] != '=') return false;
    rest = line.substr(eq + 1);
    return true;
}

bool apply_binding(std::string_view line, Preferences& p, BindingPresence& keys_read, BindingPresence& pads_read) {
    int player = 0;
    int button = 0;
    std::string_view rest;
    if (binding_key(line, keyboard_prefix, player, button, rest)) {
        const std::optional<int> v = parse_value(rest, key_limit);
        if (!v || !valid_key(*v)) return false;
        // Stored only after both checks, so a refused line leaves the slot and its presence mark
        // alone. PreferenceStore::load passes the marks to normalize_bindings after the last line.
        p.controls.keys[player][button] = *v;
        keys_read[player][button] = true;
        return true;
    }
    if (binding_key(line, gamepad_prefix, player, button, rest)) {
        const std::optional<int> v = parse_value(rest, pad_limit);
        // Undoes the plus one of the file: 0 becomes -1 and 28 becomes 27.
        if (!v || !valid_pad(*v - 1)) return false;
        p.controls.pads[player][button] = *v - 1;
        pads_read[player][button] = true;
        return true;
    }
    return false;
}

// "mod_option:<mod id>:<option id>=<choice id>"; the map key keeps the colon, further colons belong
// to the option id, and the value loses trailing spaces and carriage returns.
bool apply_mod_option(std::string_view rest, Preferences& p) {
    // The first "=" ends the option id, so a choice id may contain "=" but an option id may not.
    const std::size_t eq = rest.find('=');
    const std::size_t colon = rest.find(':');
    // "m:o=c" passes with the colon at 1 and the "=" at 3. A missing separator, a colon found only
    // in the value, and an empty mod id, option id or value are refused.
    if (eq == std::string_view::npos || colon == std::string_view::npos || colon > eq || colon == 0 ||
        eq == colon + 1 || eq + 1 == rest.size())
        return false;
    std::string_view value = rest.substr(eq + 1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\r')) value.remove_suffix(1);
    if (value.empty()) return false;
    // When an option appears twice, the later line wins.
    p.mod_options.insert_or_assign(std::string(rest.substr(0, eq)), std::string(value));
    return true;
}

}  // namespace

bool apply_preference_line(std::string_view line, Preferences& preferences, BindingPresence& keys_read,
                           BindingPresence& pads_read) {
    int value = 0;
    for (const Field& f : fields)
        if (take_value(line, f.key, f.limit, value)) {
            f.set(preferences, value);
            return true;
        }
    // Also reached when a current key matched but its value was refused; such a line matches
    // nothing further on and ends as false.
    for (const OldField& f : old_fields)
        if (take_value(line, f.key, f.limit, value)) {
            f.set(preferences, value);
            return true;
        }
    if (line.starts_with(mod_option_prefix)) return apply_mod_option(line.substr(mod_option_prefix.size()), preferences);
    return apply_binding(line, preferences, keys_read, pads_read);
}

std::string compose_preferences(const Preferences& preferences) {
    std::string text;
    text.reserve(2048);
    text += file_heading;
    for (const Field& f : fields) {
        text += f.key;
        text += std::to_string(f.get(preferences));
        text += '\n';
    }
    // The map is sorted by key, so equal preferences always give the same text.
    for (const auto& [key, choice] : preferences.mod_options) {
        text += mod_option_prefix;
        text += key;
        text += '=';
        text += choice;
        text += '\n';
    }
    for (int p = 0; p < player_count; ++p)
        for (int i = 0; i < button_count; ++i) {
            // Players are counted from 0 in the arrays and from 1 in the file: p = 1, i = 15 gives
            // "2_15=", which binding_key turns back into the same indices.
            const std::string slot = std::to_string(p + 1) + "_" + std::to_string(i) + "=";
            text += keyboard_prefix;
            text += slot;
            text += std::to_string(preferences.controls.keys[p][i]);
            text += '\n';
            text += gamepad_prefix;
            text += slot;
            // Plus one keeps the number from being negative, which parse_value would refuse: -1 is
            // written as 0.
            text += std::to_string(preferences.controls.pads[p][i] + 1);
            text += '\n';
        }
    return text;
}

}  // namespace sov::settings
