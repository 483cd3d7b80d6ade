#pragma once

/// Starts session recording when the environment asks for it.
void sov_native_session_record_start(const char* disc_root);
/// Closes the session recording with its end reason.
void sov_native_session_finish(const char* end_reason);
