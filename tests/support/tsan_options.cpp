// ThreadSanitizer settings of the programs built by sov_tsan_test: stop at the first report, and
// show both stacks of a lock-order report.
extern "C" const char* __tsan_default_options() { return "halt_on_error=1:second_deadlock_stack=1"; }
