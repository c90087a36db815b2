#pragma once
// Board: one cell of the play field. For now only its type: the object pool leaves the copies of a
// template that carries a Board in place when it takes every other copy back.

#include "host/core/Component.h"

class Board : public host::Component {};
