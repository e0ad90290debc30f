#pragma once
// The client's own windows wired into the frame: each game's table window, the community
// tools and the lobby with its pages. The program and the live scenes start the same client.
#include "shell/main_frame.h"

FrameParts MakeClientParts();
