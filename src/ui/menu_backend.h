#pragma once
// What the menu asks of the game and tells it, behind one interface, so that the menu depends on
// none of the game's modules.
#include <string>

#include "settings/preferences.h"

namespace sov::settings {

/// One mod option as the Mods rows show it; absent texts are empty.
struct ModOptionView {
    std::string mod;
    std::string mod_name;
    std::string name;
    std::string description;
    std::string choice;
    std::string choice_description;
    int chosen = 0;
    int choices = 0;
    bool per_game = false;
    std::string game_choice;  ///< the running game's choice; empty when it keeps none
};

/// Audio categories are 0 music and 1 sound effects; remaster switches 0-17; ports 0 and 1;
/// buttons the pad button indices 0-15. The order of the operations is part of the interface.
class MenuBackend {
public:
    virtual ~MenuBackend() = default;
    virtual DisplaySettings display() const = 0;
    virtual void set_display(const DisplaySettings& display) = 0;
    virtual std::string display_error() const = 0;
    virtual AudioLevel audio() const = 0;
    virtual void set_audio(const AudioLevel& level) = 0;
    virtual AudioLevel category_audio(int category) const = 0;
    virtual void set_category_audio(int category, const AudioLevel& level) = 0;
    virtual bool pause_unfocused() const = 0;
    virtual void set_pause_unfocused(bool value) = 0;
    virtual bool remaster_found() const = 0;
    virtual bool remaster_switch_available(int which) const = 0;
    virtual bool remaster_switch(int which) const = 0;
    virtual void set_remaster_switch(int which, bool on) = 0;
    virtual int text_language() const = 0;
    virtual void set_text_language(int language) = 0;
    virtual int mod_toggle_count() const = 0;
    virtual std::string mod_toggle_id(int index) const = 0;
    virtual std::string mod_toggle_name(int index) const = 0;
    virtual std::string mod_toggle_description(int index) const = 0;
    virtual bool mod_toggle_on(int index) const = 0;
    virtual void set_mod_toggle(int index, bool on) = 0;
    virtual int mod_option_count() const = 0;
    virtual ModOptionView mod_option(int index) const = 0;
    virtual void choose_mod_option(int index, int choice) = 0;
    /// The running game's seed in decimal; false (and `seed` untouched) when there is none.
    virtual bool game_seed(std::string& seed) const = 0;
    virtual void resume() = 0;
    virtual void request_quit() = 0;
    virtual bool confirming_quit() const = 0;
    virtual bool confirm_quit() = 0;
    virtual void cancel_quit() = 0;
    virtual std::string quit_error() const = 0;
    virtual std::string binding_name(int port, int button, bool pad) const = 0;
    virtual void begin_binding(int port, int button, bool pad) = 0;
    virtual bool binding_active() const = 0;
    virtual int binding_port() const = 0;
    virtual int binding_button() const = 0;
    virtual bool binding_pad() const = 0;
    virtual void restore_bindings(int port) = 0;
    virtual std::string binding_message() const = 0;
    virtual std::string gamepad_name(int port) const = 0;
};

/// The backend of the program: each operation forwards to one module of the game.
class GameBackend final : public MenuBackend {
public:
    DisplaySettings display() const override;
    void set_display(const DisplaySettings& display) override;
    std::string display_error() const override;
    AudioLevel audio() const override;
    void set_audio(const AudioLevel& level) override;
    AudioLevel category_audio(int category) const override;
    void set_category_audio(int category, const AudioLevel& level) override;
    bool pause_unfocused() const override;
    void set_pause_unfocused(bool value) override;
    bool remaster_found() const override;
    bool remaster_switch_available(int which) const override;
    bool remaster_switch(int which) const override;
    void set_remaster_switch(int which, bool on) override;
    int text_language() const override;
    void set_text_language(int language) override;
    int mod_toggle_count() const override;
    std::string mod_toggle_id(int index) const override;
    std::string mod_toggle_name(int index) const override;
    std::string mod_toggle_description(int index) const override;
    bool mod_toggle_on(int index) const override;
    void set_mod_toggle(int index, bool on) override;
    int mod_option_count() const override;
    ModOptionView mod_option(int index) const override;
    void choose_mod_option(int index, int choice) override;
    bool game_seed(std::string& seed) const override;
    void resume() override;
    void request_quit() override;
    bool confirming_quit() const override;
    bool confirm_quit() override;
    void cancel_quit() override;
    std::string quit_error() const override;
    std::string binding_name(int port, int button, bool pad) const override;
    void begin_binding(int port, int button, bool pad) override;
    bool binding_active() const override;
    int binding_port() const override;
    int binding_button() const override;
    bool binding_pad() const override;
    void restore_bindings(int port) override;
    std::string binding_message() const override;
    std::string gamepad_name(int port) const override;

    /// True when the Circle-position button confirms (the Japanese edition).
    bool circle_confirms() const;
};

}  // namespace sov::settings
