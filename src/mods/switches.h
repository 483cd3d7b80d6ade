#pragma once

/// The gameplay switches' count; ids and stable record numbers run 0 to 14.
constexpr int sov_switch_count = 15;

/// The value the game sees for switch id: the held value while holds are in force, else the
/// wanted value; 0 above 14.
int sov_native_switch(int id);
int sov_native_switch_wanted(int id);
void sov_native_switch_hold(int id, int on);
void sov_native_switch_release(void);
int sov_native_switch_record_number(int id);
int sov_native_switch_from_record_number(int number);
/// "always_run" … "battle_rewards_feed"; nullptr above 14.
const char* sov_native_switch_name(int id);

int sov_native_mod_toggles_count(void);
int sov_native_mod_toggles_wanted(int index);
void sov_native_mod_toggles_hold(int index, int on);
void sov_native_mod_toggles_release(void);
