#pragma once
#include "board/layers/Panel.h"
class RingPanel : public Panel {};
