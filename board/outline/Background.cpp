#include "board/outline/Background.h"

#include "host/view/SpriteRenderer.h"

void Background::Awake() { m_Renderer = GetComponent<host::SpriteRenderer>(); }
