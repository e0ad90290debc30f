#include "lobby/core/row_maps.h"

void RingGameRows::Clear()
{
    rows.clear();
    realCodes.clear();
    playCodes.clear();
    groups.clear();
    ++generation;
}
