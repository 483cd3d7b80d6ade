#pragma once
// The disc edition this program is built for: SOV_JP builds the program for the NTSC-J disc.

#if SOV_JP
/// The disc's catalogue number, as mod manifests name it.
inline constexpr char sov_edition_catalogue_number[] = "SLPS-03958";
/// The boot executable in the extracted disc folder.
inline constexpr char sov_edition_boot_executable[] = "SLPS_039.58";
#else
inline constexpr char sov_edition_catalogue_number[] = "SLUS-04729";
inline constexpr char sov_edition_boot_executable[] = "SLUS_047.29";
#endif
