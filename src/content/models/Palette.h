/*
 * Defines compile-time colours, grouped by where they are used, and two functions that derive
 * further colours from them. Related entries are independent numbers: editing grass leaves
 * grassDark as it was, so kin have to be adjusted together. shade does not clamp, so a channel of
 * 0.8 with a factor of 1.5 becomes 1.2 and leaves the 0..1 range. A channel of 0 stays 0 under any
 * factor.
 */
#pragma once
#include "engine/core/Math.h"

/// The one palette that every model and the world take their colours from: a bright afternoon model town.
/// Colours are linear 0..1 vertex colours; keep new ones here, next to their kin, so that the look stays one.
namespace hy::palette {

// Ground and roads.
inline constexpr Color asphalt = Color::hex(0x4a4e57);
inline constexpr Color asphaltDark = Color::hex(0x3d4049);
// The whites of this palette stay short of full white and lean warm: here blue (e6) is the lowest
// channel and red (f2) the highest.
inline constexpr Color laneWhite = Color::hex(0xf2f0e6);
inline constexpr Color laneYellow = Color::hex(0xf2c23c);
inline constexpr Color kerb = Color::hex(0xb9b6ad);
inline constexpr Color pavement = Color::hex(0xbdb6a8);
// Just 10 to 12 steps of 255 below pavement in each channel, which keeps the joints faint.
inline constexpr Color pavementJoint = Color::hex(0xb3ab9c);
inline constexpr Color concrete = Color::hex(0xb5b1a7);
inline constexpr Color yardConcrete = Color::hex(0xa9a598);
inline constexpr Color grass = Color::hex(0x7fb04e);
inline constexpr Color grassDark = Color::hex(0x679a3e);
inline constexpr Color soil = Color::hex(0x9b7b56);
inline constexpr Color verge = Color::hex(0x8d9a5e);
inline constexpr Color gravel = Color::hex(0xb4a58c);
inline constexpr Color wheat = Color::hex(0xd8c06a);
inline constexpr Color water = Color::hex(0x3f86a8);
inline constexpr Color rust = Color::hex(0x8a4b2e);

// Plants.
inline constexpr Color leaf = Color::hex(0x5d9e3c);
// leaf is the middle of three greens: the green channel runs 128 (leafDark), 158 (leaf), 191
// (leafLight).
inline constexpr Color leafLight = Color::hex(0x86bf4a);
inline constexpr Color leafDark = Color::hex(0x45803a);
inline constexpr Color bark = Color::hex(0x7a5a3e);
inline constexpr Color hedge = Color::hex(0x4f8f3c);

// Buildings.
inline constexpr Color brickRed = Color::hex(0xb8614a);
inline constexpr Color brickBrown = Color::hex(0x9a6a52);
inline constexpr Color plasterCream = Color::hex(0xeadcc0);
inline constexpr Color plasterPeach = Color::hex(0xe8b88e);
inline constexpr Color plasterMint = Color::hex(0xa9d4c0);
inline constexpr Color plasterSky = Color::hex(0x9cc2dc);
inline constexpr Color plasterWhite = Color::hex(0xf1ede4);
inline constexpr Color stoneGrey = Color::hex(0xa8a69f);
inline constexpr Color roofSlate = Color::hex(0x5a6270);
inline constexpr Color roofTile = Color::hex(0xb45a3c);
inline constexpr Color roofFlat = Color::hex(0x8d8a84);
inline constexpr Color trimWhite = Color::hex(0xf5f3ee);
inline constexpr Color trimDark = Color::hex(0x3c3f46);
// For buildings; vehicles use the far darker `glass` (blue 74 against 179 here).
inline constexpr Color windowGlass = Color::hex(0x6d93b3);
// A paler blue than windowGlass, not a warm lamp colour; lampGlass is the warm one.
inline constexpr Color windowLit = Color::hex(0xa9c7dc);
inline constexpr Color awningRed = Color::hex(0xd0473c);
inline constexpr Color awningGreen = Color::hex(0x3f9a6a);
inline constexpr Color awningBlue = Color::hex(0x3f74b8);
inline constexpr Color awningYellow = Color::hex(0xe8b23a);
inline constexpr Color shopSign = Color::hex(0xf6e7c6);
inline constexpr Color metalShed = Color::hex(0x8fa3b0);
// Each channel lies 31 or 32 steps below metalShed. That is an even step down, not the even
// scaling that shade gives, so shade cannot reproduce it exactly.
inline constexpr Color metalShedDark = Color::hex(0x6f8391);

// Street furniture.
inline constexpr Color poleGrey = Color::hex(0x5c6068);
inline constexpr Color poleGreen = Color::hex(0x35574a);
inline constexpr Color lampGlass = Color::hex(0xfff3cf);
inline constexpr Color signBlue = Color::hex(0x2f66b3);
inline constexpr Color signRed = Color::hex(0xc93a32);
inline constexpr Color signWhite = Color::hex(0xf4f4f0);
inline constexpr Color benchWood = Color::hex(0xa4744a);
inline constexpr Color binGreen = Color::hex(0x3c7a4f);
// Nearly paintYellow (3 steps apart in green, 8 in blue) but a separate entry, so repainting
// vehicles leaves the hazard markings alone.
inline constexpr Color hazardYellow = Color::hex(0xf0b429);
inline constexpr Color hazardBlack = Color::hex(0x2b2b2e);

// Vehicles.
inline constexpr Color paintRed = Color::hex(0xd23a32);
inline constexpr Color paintBlue = Color::hex(0x2f6fc4);
inline constexpr Color paintYellow = Color::hex(0xf0b731);
inline constexpr Color paintGreen = Color::hex(0x3f9b5a);
inline constexpr Color paintWhite = Color::hex(0xf0efe9);
inline constexpr Color paintSilver = Color::hex(0xb4bac0);
inline constexpr Color paintOrange = Color::hex(0xea7a2c);
inline constexpr Color paintTeal = Color::hex(0x2c9c9a);
inline constexpr Color paintBlack = Color::hex(0x2a2d33);
// The cool metals form a ladder by their red channel: paintSilver 180, tankSteel 197, rim 201,
// chrome 216. Blue is a little above red in each.
inline constexpr Color chrome = Color::hex(0xd8dde2);
inline constexpr Color plasticBlack = Color::hex(0x26282d);
// The darkest entry, yet above zero in every channel, so that light and shade still show on it.
inline constexpr Color rubber = Color::hex(0x222327);
inline constexpr Color rim = Color::hex(0xc9ced3);
inline constexpr Color rimDark = Color::hex(0x8a9097);
inline constexpr Color glass = Color::hex(0x2d3b4a);
inline constexpr Color interior = Color::hex(0x3a3b40);
inline constexpr Color seat = Color::hex(0x4a4b52);
inline constexpr Color chassis = Color::hex(0x33353b);
inline constexpr Color headLampOff = Color::hex(0xe8ecef);
inline constexpr Color headLampOn = Color::hex(0xfff6dc);
// The off colour keeps the lamp's hue, so an unlit tail lamp still reads as red; change both
// states together.
inline constexpr Color tailLampOff = Color::hex(0x8e2420);
inline constexpr Color tailLampOn = Color::hex(0xff3a2a);
inline constexpr Color indicatorOff = Color::hex(0xc9762a);
inline constexpr Color indicatorOn = Color::hex(0xffa21c);
// Blue is the strongest channel here, while headLampOn is strongest in red, which tells the two
// white lights apart.
inline constexpr Color reverseLampOn = Color::hex(0xf4f4ff);
inline constexpr Color plate = Color::hex(0xf3f1e6);
inline constexpr Color tankSteel = Color::hex(0xc5cbd0);
inline constexpr Color timber = Color::hex(0xa97c50);
// Lighter than timber by 48 steps in red, so that cut ends stand out from the sides.
inline constexpr Color timberEnd = Color::hex(0xd9b583);
inline constexpr Color tarp = Color::hex(0x3f6a8c);

/// Multiplies the colour's red, green and blue by `f` (alpha kept).
constexpr Color shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
/// Mixes toward `to` by t (0..1).
constexpr Color mix(Color a, Color b, float t) {
    // Alpha is mixed as well. Going from 0.2 to 0.6 with t = 0.25 gives 0.3; t is not clamped, so
    // 1.5 would overshoot to 0.8.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace hy::palette
