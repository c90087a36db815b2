#pragma once
// StelePanel: a stele under the pieces of the cells it covers, revealed when its covers are gone; never hit by the
// layer burst. Its flags, hit points and pictures come with its template (PanelManager).

#include "board/layers/Panel.h"

class StelePanel : public Panel {};
