/*
 * Holds each wording of the play flow as a constant, which PlayFlow::text hands to the window as a
 * key with its English fallback. The flow then fills the numbered markers with QString::arg, so a
 * translation may move %1 and %2 around but has to keep their meaning. Texts that start with blank
 * lines are appended to another body and are not shown alone.
 */
#pragma once
// The catalogue texts of the play flow: key and English wording; the window translates them.

namespace sov::launcher::play_text {

// Both pointers refer to string literals, so a Text can be copied freely and never dangles.
struct Text {
    const char* key;
    const char* english;
};

inline constexpr Text mods_clash_title{"mods_clash_title", "Some mods can't be on together"};
// %1 takes the finished list of clashing pairs, one per line, built from mods_clash_pair.
inline constexpr Text mods_clash_body{"mods_clash_body",
                                      "%1\n\nTurn one of each pair off in Mods, then press Play again."};
inline constexpr Text mods_clash_pair{"mods_clash_pair", "%1 and %2"};
// Label of the button that leads from the clash page to the mods.
inline constexpr Text mods{"mods", "Mods"};
inline constexpr Text back{"back", "Back"};
inline constexpr Text retry{"retry", "Try again"};
inline constexpr Text choose_folder{"choose_folder", "Choose folder..."};
inline constexpr Text save_missing_title{"save_missing_title", "Your save folder is not available"};
// %1 is the save folder's path, set on a line of its own because it can be long.
inline constexpr Text save_missing_body{
    "save_missing_body",
    "The save folder\n%1\ncould not be found. Connect the drive and try again, or choose another folder."};
inline constexpr Text launch_failed_title{"launch_failed_title", "The game could not start"};
// %1 is the reason for the failure and %2 the log's path; used both when a start is refused and
// when the process fails later.
inline constexpr Text launch_failed_body{"launch_failed_body", "%1\n\nDetails were written to:\n%2"};
inline constexpr Text game_crashed_title{"game_crashed_title", "The game stopped unexpectedly"};
// %1 is the exit code and %2 the log's path, the reverse of a guess from the body above, where %1
// is a sentence.
inline constexpr Text game_crashed_body{"game_crashed_body",
                                        "The game exited with an error (code %1).\n\nDetails were written to:\n%2"};
inline constexpr Text graphics_unavailable_title{"graphics_unavailable_title", "The game could not start its graphics"};
#if defined(_WIN32)
// The constant has one name on every platform, so the flow needs no condition of its own. The keys
// differ, which lets each platform's advice be translated separately. %1 is the log's path in all
// three, and a change to the markers has to be made in each.
inline constexpr Text graphics_unavailable_body{
    "graphics_unavailable_body_windows",
    "It needs a graphics card and driver that support Direct3D 12. Updating your graphics driver usually fixes "
    "this.\n\nDetails were written to:\n%1"};
#elif defined(__APPLE__)
inline constexpr Text graphics_unavailable_body{
    "graphics_unavailable_body_mac",
    "It needs Metal, which every Apple Silicon Mac has.\n\nDetails were written to:\n%1"};
#else
inline constexpr Text graphics_unavailable_body{
    "graphics_unavailable_body_linux",
    "It needs a graphics card and driver that support Vulkan. Updating your graphics driver usually fixes "
    "this.\n\nDetails were written to:\n%1"};
#endif
inline constexpr Text report_this_bug{"report_this_bug", "Report this bug"};
inline constexpr Text show_report{"show_report", "Show report"};
inline constexpr Text busy_title{"busy_title", "The game is running"};
// Shown in place of a report while a run is still writing its logs.
inline constexpr Text report_while_running{"report_while_running", "Close the game first, so its logs are complete."};
inline constexpr Text bug_report_saved_title{"bug_report_saved_title", "Bug report saved"};
inline constexpr Text bug_report_saved_body{"bug_report_saved_body", "Everything needed to look into it is in:\n%1"};
// %1 arrives already rounded to one decimal, such as "30.0".
inline constexpr Text bug_report_too_big{
    "bug_report_too_big",
    "\n\nThe zip is %1 MB, over GitHub's 25 MB limit for attachments. Share it another way, like a file sharing "
    "link, and put the link in the issue."};
// Added just when an issue repository is set, together with opening the browser, so the text and
// the action stay in step.
inline constexpr Text bug_report_issue{
    "bug_report_issue",
    "\n\nYour browser is opening a new issue on GitHub. Drag the zip into it and say what you were doing when it "
    "happened. Nothing is sent until you submit the issue."};
inline constexpr Text bug_report_failed_title{"bug_report_failed_title", "The bug report could not be saved"};
// %1 is the error that the report's builder gave back.
inline constexpr Text bug_report_failed_body{"bug_report_failed_body", "This file could not be written:\n%1"};
inline constexpr Text nothing_to_report_title{"nothing_to_report_title", "There's nothing to report yet"};
inline constexpr Text nothing_to_report_body{
    "nothing_to_report_body",
    "A bug report is made from a game run. Play the game, and if something goes wrong, come back here."};

}  // namespace sov::launcher::play_text
