#pragma once
// WireGame: joins the running game's parts where a lower layer asks an upper one through a hook:
// the board's sound, analytics, achievement, map and state hooks; the frame object's ads, game
// services and stage start; the clock's retention event and its count of interstitials. The scene
// builder calls it once the frame object, the map and the windows exist; calling it again is
// harmless. The windows set their own hooks.

void WireGame();
