#pragma once
// Preference keys of the open world, each written once here.

namespace OpenWorldPrefKeys {
/// The house-construction job's level.
inline constexpr const char* openWorldHC = "openWorldHC";
}  // namespace OpenWorldPrefKeys
