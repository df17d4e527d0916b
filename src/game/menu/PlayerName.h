#pragma once
// The player's name, as every screen reads it.
#include <string>

namespace playerName {

/// The stored name as the top bar, the profile and the customiser show it. A stored name that is not text
/// (a damaged or hand-edited preference), or that is nothing once cleaned, is replaced at once by a made-up
/// one, and one with control characters or beyond the length by its cleaned text, so that every screen
/// shows the same name from the first frame. No name at all reads empty: choosing the driver makes one up.
std::string shown();
/// A name for a new player: "User_" and a number.
std::string madeUp();

}  // namespace playerName
