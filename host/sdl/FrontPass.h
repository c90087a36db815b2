#pragma once
// FrontPass: the renderer's last pass, which draws the objects lifted in front (host/view/InFront.h)
// over everything the cameras drew: their sprite renderers through the camera that sees them and
// their widgets as the UI toolkit draws them. It costs nothing while no object is lifted.

namespace host::sdl {

class Renderer;

void DrawInFront(Renderer& renderer);

}  // namespace host::sdl
