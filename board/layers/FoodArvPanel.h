#pragma once
#include "board/layers/Panel.h"
class FoodArvPanel : public Panel {};
