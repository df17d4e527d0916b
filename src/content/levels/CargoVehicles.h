#pragma once
#include "content/models/Palette.h"
#include "engine/core/Ref.h"
#include "engine/scene/Object.h"

/// The vehicles of the cargo levels: the tractor unit with its coupling and its own trailer, and trailers
/// that stand in a yard waiting to be backed onto.
namespace hy::content::cargo {

/// What a tractor pulls: a box van, a fuel tanker, or a double (a lead trailer with a second behind it).
enum class TrailerKind { Box, Tank, Double };

/// The player's tractor for cargo levels: the player tractor with a hitch trigger at its fifth wheel (it
/// hooks up a waiting trailer's coupling) and its own box trailer, made beside it, hidden, as its trigger
/// hub's `Trailer`. Shown, the trailer couples itself to the tractor, lined up with the trailer the tractor
/// has just backed onto (or straight behind it).
/// With a double, the second trailer is the trigger hub's `Trailer2` and couples to the lead's fifth wheel.
/// Copy-only, as the player's work vehicles are.
Ref<Object> tractorWithTrailerTemplate(TrailerKind kind = TrailerKind::Box);

/// A box trailer standing on its legs with its coupling: a trigger tagged "AttachTrailerPoint" under its
/// front, which the tractor's hitch trigger recognises. Hidden by a hook-up, when the tractor's own trailer
/// takes its place.
Object& parkedTrailer(Object& parent, Vec3 position, float yaw, Color paint = palette::paintWhite,
                      TrailerKind kind = TrailerKind::Box);

/// Where a trailer's king pin sits in its own space.
Vec3 trailerKingPin(TrailerKind kind);

}  // namespace hy::content::cargo
