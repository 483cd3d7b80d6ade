/*
 * Setters turn their arguments into a text line, append it to one shared log and then update the
 * matching public field, which the getters read back without logging. A test prepares a state by
 * writing the fields directly, which leaves no trace in the log, then drives the menu and compares
 * the drained log with the lines it expects. Some commands, such as resume and restoring bindings,
 * are only logged and change no field.
 */
#pragma once
// A menu backend over plain fields that records every command it is given, in order, as one line
// each, and applies it to its fields the way the game does.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "ui/menu_backend.h"

namespace sov::settings::testing {

// One row behind the mod_toggle methods, whose index is the position in the toggles vector;
// set_mod_toggle changes only the on flag.
struct FakeToggle {
    std::string id;
    std::string name;
    std::string description;
    bool on = false;
};

class FakeMenuBackend final : public MenuBackend {
public:
    DisplaySettings display_values;
    std::string display_failure;
    AudioLevel master;
    std::array<AudioLevel, 2> categories{};
    bool pause = false;
    bool found = true;
    std::array<bool, 18> switches{};
    // Switch numbers reported as not available; empty means that all of them are.
    std::vector<int> unavailable;
    int language = 1;
    std::vector<FakeToggle> toggles;
    std::vector<ModOptionView> options;
    std::string seed;  ///< empty: no seed
    bool confirming = false;
    std::string quit_failure;
    // Set by begin_binding and not cleared by any method here, so a test ends a capture by
    // resetting it directly.
    bool capturing = false;
    int capture_port = 0;
    int capture_button = 0;
    bool capture_pad = false;
    std::string bind_message;
    std::map<int, std::string> pads;  ///< gamepad name per port
    std::vector<std::string> calls;

    /// The calls so far, one line each, and forgets them.
    std::string take_calls() {
        // Every line ends in a newline, the last one included: set_pause_unfocused(true) followed
        // by resume() gives "set_pause_unfocused 1\nresume\n", and a second take right after gives
        // an empty string.
        std::string text;
        for (const std::string& call : calls) text += call + "\n";
        calls.clear();
        return text;
    }

    DisplaySettings display() const override { return display_values; }
    void set_display(const DisplaySettings& d) override {
        record("set_display " + num(d.filter) + " " + num(d.resolution) + " " + num(d.fullscreen) + " " + num(d.widescreen));
        display_values = d;
    }
    std::string display_error() const override { return display_failure; }
    AudioLevel audio() const override { return master; }
    void set_audio(const AudioLevel& level) override {
        record("set_audio " + num(level.volume) + " " + num(level.muted));
        master = level;
    }
    AudioLevel category_audio(int category) const override { return categories.at(category); }
    void set_category_audio(int category, const AudioLevel& level) override {
        // Logged before the bounds-checked write, so a category other than 0 or 1 leaves its line
        // in the log and then throws std::out_of_range.
        record("set_category_audio " + num(category) + " " + num(level.volume) + " " + num(level.muted));
        categories.at(category) = level;
    }
    bool pause_unfocused() const override { return pause; }
    void set_pause_unfocused(bool value) override {
        record("set_pause_unfocused " + num(value));
        pause = value;
    }
    bool remaster_found() const override { return found; }
    bool remaster_switch_available(int which) const override {
        for (int missing : unavailable)
            if (missing == which) return false;
        return true;
    }
    bool remaster_switch(int which) const override { return switches.at(which); }
    void set_remaster_switch(int which, bool on) override {
        record("set_remaster_switch " + num(which) + " " + num(on));
        // Availability isn't consulted here: a switch listed in unavailable still changes and is
        // still logged.
        switches.at(which) = on;
    }
    int text_language() const override { return language; }
    void set_text_language(int value) override {
        record("set_text_language " + num(value));
        language = value;
    }
    int mod_toggle_count() const override { return static_cast<int>(toggles.size()); }
    std::string mod_toggle_id(int index) const override { return toggles.at(index).id; }
    std::string mod_toggle_name(int index) const override { return toggles.at(index).name; }
    std::string mod_toggle_description(int index) const override { return toggles.at(index).description; }
    bool mod_toggle_on(int index) const override { return toggles.at(index).on; }
    void set_mod_toggle(int index, bool on) override {
        record("set_mod_toggle " + num(index) + " " + num(on));
        toggles.at(index).on = on;
    }
    int mod_option_count() const override { return static_cast<int>(options.size()); }
    ModOptionView mod_option(int index) const override { return options.at(index); }
    void choose_mod_option(int index, int choice) override {
        record("choose_mod_option " + num(index) + " " + num(choice));
        // The choice is stored as given, with no check against the option's choices; only the
        // index is bounds-checked.
        options.at(index).chosen = choice;
    }
    bool game_seed(std::string& text) const override {
        // With no seed the caller's text is left untouched, so only the return value tells the two
        // cases apart.
        if (seed.empty()) return false;
        text = seed;
        return true;
    }
    void resume() override { record("resume"); }
    void request_quit() override {
        record("request_quit");
        confirming = true;
    }
    bool confirming_quit() const override { return confirming; }
    bool confirm_quit() override {
        // Accepting succeeds unconditionally and leaves confirming set; only cancel_quit clears
        // it.
        record("confirm_quit");
        return true;
    }
    void cancel_quit() override {
        record("cancel_quit");
        confirming = false;
    }
    std::string quit_error() const override { return quit_failure; }
    std::string binding_name(int port, int button, bool pad) const override {
        // Port 1, button 4 reads "pad1.4" for a gamepad and "key1.4" for the keyboard, so the
        // label shows which arguments were passed.
        return (pad ? "pad" : "key") + num(port) + "." + num(button);
    }
    void begin_binding(int port, int button, bool pad) override {
        record("begin_binding " + num(port) + " " + num(button) + " " + num(pad));
        capturing = true;
        capture_port = port;
        capture_button = button;
        capture_pad = pad;
    }
    bool binding_active() const override { return capturing; }
    int binding_port() const override { return capture_port; }
    int binding_button() const override { return capture_button; }
    bool binding_pad() const override { return capture_pad; }
    void restore_bindings(int port) override { record("restore_bindings " + num(port)); }
    std::string binding_message() const override { return bind_message; }
    std::string gamepad_name(int port) const override {
        // A lookup with find keeps the method const and adds no entry for an unknown port, which
        // yields an empty name.
        const auto found_pad = pads.find(port);
        return found_pad == pads.end() ? "" : found_pad->second;
    }

private:
    // Flags convert to int on the way in, so true is logged as 1 and false as 0.
    static std::string num(int value) { return std::to_string(value); }
    void record(std::string call) { calls.push_back(std::move(call)); }
};

}  // namespace sov::settings::testing
