#pragma once
// JamPanel: jam under the piece; Defence -1, so no burst ever hits it.
// Its flags, hit points and pictures come with its template (PanelManager).

#include "board/layers/Panel.h"

class JamPanel : public Panel {};
