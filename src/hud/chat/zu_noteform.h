// The system message window is declared with its window class.
#pragma once

#include "hud/chat/tzu_noteform.h"
