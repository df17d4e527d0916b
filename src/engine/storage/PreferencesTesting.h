#pragma once
// What tests learn of the preference store: the keys the game used.
#include <map>
#include <string>

namespace hy::prefs::testing {

/// The type a key was read or written as: 'i', 'f' or 's'.
using KeyTypes = std::map<std::string, char, std::less<>>;
/// Starts (or stops) noting every key the game reads or writes, with its type, for tests that fill each one
/// with hostile values.
void noteKeys(bool on);
/// The keys noted since noteKeys(true).
const KeyTypes& keysNoted();

}  // namespace hy::prefs::testing
