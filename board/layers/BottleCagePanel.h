#pragma once
// BottleCagePanel: a bottle cage, opened only by keys; never hit by the layer burst.
// Its flags, hit points and pictures come with its template (PanelManager).

#include "board/layers/Panel.h"

class BottleCagePanel : public Panel {};
