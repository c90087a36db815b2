#pragma once
#include "board/layers/Panel.h"
class ConveyerBeltPanel : public Panel {};
