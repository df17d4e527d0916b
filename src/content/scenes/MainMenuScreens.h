#pragma once
// The main menu's dialogues: settings, profile, free coins and the exit question.
class MenuManager;
namespace hy {
class Object;
}

namespace hy::content::scenes::menuscreens {
/// The settings screen with its five tabs (graphics, traffic, controls, other, language); hidden.
Object& settings(Object& safe, MenuManager& menu);
/// The profile panel with the name field; hidden.
Object& profile(Object& safe, MenuManager& menu);
/// The free-coins dialogue (hourly coins and two videos); hidden. `opener` is the top bar's free-coins
/// button, which gets the badge shown while the hourly coins wait.
Object& freeCoins(Object& safe, MenuManager& menu, Object& opener);
/// The exit question; hidden.
Object& exitQuestion(Object& safe, MenuManager& menu);
}  // namespace hy::content::scenes::menuscreens
