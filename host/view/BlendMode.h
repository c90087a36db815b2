#pragma once
// BlendMode: how a drawn thing meets what is under it. Normal blends by its alpha; Additive adds its
// colour (times its alpha) to what is there, so glows brighten a dark floor and never darken.

#include <cstdint>

namespace host {

enum class BlendMode : std::uint8_t { Normal, Additive };

// Which sprite masks cut a sprite: None ignores every mask; VisibleInsideMask shows it only inside
// the masks that cover it; VisibleOutsideMask hides the parts the masks cover.
enum class SpriteMaskInteraction : std::uint8_t { None, VisibleInsideMask, VisibleOutsideMask };

}  // namespace host
