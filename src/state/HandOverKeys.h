// The keys that carry a route from one scene to the next: written just before a scene load, read
// when the next scene starts. Each is declared once here, with the text it is saved under, its
// default and who writes and reads it; the game uses these, never the raw text, so a typo cannot
// lose a route. The saved texts never change: they are what existing save files hold.
#pragma once

#include "engine/PrefStore.h"

namespace ws {

struct HandOverKey {
    const char* name;       // the stored key, exactly as saved
    int fallback;           // what a read of an absent key yields
    const char* writtenBy;  // the behaviours that write it
    const char* readBy;     // the behaviours that read it

    int read(const PrefStore& prefs) const { return prefs.getInt(name, fallback); }
    // A read with a default of its own, for the one test that tells "never written" apart.
    int read(const PrefStore& prefs, int absent) const { return prefs.getInt(name, absent); }
    void write(PrefStore& prefs, int value) const { prefs.setInt(name, value); }
};

namespace keys {

inline constexpr HandOverKey LevelType{
    "LevelType", 0, "level selection's launch; the gun shop's tutorial path (0); the designer's test mission",
    "the loading router, the mission's set-up, the bullets read-out, the mode level selection opens on"};
inline constexpr HandOverKey CurrentLevel{"CurrentLevel", 0,
                                          "level selection's launch; the designer's test mission",
                                          "the loading router, the mission's set-up, the bullets read-out"};
inline constexpr HandOverKey Points{
    "Points", 0, "level selection's launch; the designer's test mission (1500)", "the mission's set-up"};
inline constexpr HandOverKey P_Type{
    "P_Type", 0,
    "the gun shop's play (the shown gun); its tutorial path (2); level selection's launch for modes 2 and "
    "above (the required gun)",
    "the mission's set-up (weapon slot P_Type + 1), level selection"};
inline constexpr HandOverKey P_Level{
    "P_Level", 0,
    "the gun shop's play (the shown skin); its tutorial path (0); level selection's launch for modes 2 "
    "and above (the required skin)",
    "the mission's set-up, level selection"};
inline constexpr HandOverKey G_Type{
    "G_Type", 0, "level selection's gun check and launch; the launch reset (0)", "the gun shop"};
inline constexpr HandOverKey G_Lvl{"G_Lvl", 0, "level selection's gun check and launch; the launch reset (0)",
                                   "the gun shop"};
inline constexpr HandOverKey S_Name{
    "S_Name", 0,
    "level selection's shop button (1); every other route to the main menu (0); the launch reset (0)",
    "the gun shop's entry and play"};
inline constexpr HandOverKey GameType{"GameType", 0, "the mission's \"next\"; the launch reset (0)",
                                      "level selection"};
inline constexpr HandOverKey FromGame{
    "FromGame", 0,
    "the mission's \"next\" (1); its home route and start (0); level selection, which consumes it (0); "
    "the launch reset (0)",
    "level selection"};

}  // namespace keys
}  // namespace ws
