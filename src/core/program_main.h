#pragma once

/// What a final game status means to whoever started the program.
struct SovExitMapping {
    const char* end_reason;  ///< given to the session recording
    int exit_code;
};

constexpr int maximum_argument_count = 2;
constexpr int usage_exit_code = 2;
constexpr int unsupported_exit_code = 3;
constexpr int graphics_unavailable_exit_code = 4;

/// End reason and exit code of a final status; statuses outside -3..1 are errors.
SovExitMapping sov_native_exit_mapping(int status);

/// The game program: checks the command line, starts the services, steps the game until it ends
/// and returns the process exit code.
int sov_program_main(int argc, char** argv);
