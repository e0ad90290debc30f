#pragma once
// The server's answer to a profile save (174). The lobby's answer box and the profile page's
// saved values both read it here.

class CQZMessage;

// True when the profile was stored: "RESULT" present and not "ERROR".
bool ProfileSaveSucceeded(const CQZMessage& result);
