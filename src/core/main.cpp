/*
 * Hands the command line to sov_program_main and returns its result as the exit code.
 */
#include "core/program_main.h"

int main(int argc, char** argv) { return sov_program_main(argc, argv); }
