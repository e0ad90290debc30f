#include "lobby/core/profile_save_result.h"

#include "protocol/message.h"

bool ProfileSaveSucceeded(const CQZMessage& result)
{
    TString value;
    // The server names only a failure: any other answer, "OK" or "1", is a save.
    return result.Get("RESULT", value) && value != TString("ERROR");
}
