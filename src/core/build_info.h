#pragma once

// The build's identity, written by the build into a generated source.
extern const char sov_build_revision[];  ///< 40 hexadecimal digits
extern const char sov_build_dirty[];     ///< "" for a clean tree
extern const char sov_build_type[];
extern const char sov_ruze_pin[];  ///< tree revision of the SDK layer the build was made with
