#pragma once
// The process-wide exiting flag: set once the start has ended or the client is closing, so
// that no connection starts and the splash takes no more messages. Any thread.
class CEvtM;

bool IsAppExiting();
void SetAppExiting();
// Signalled together with the flag, for threads that wait on sockets and must stop then.
const CEvtM& AppExitEvent();
// Clears it again (tests).
void ResetAppExitingForTesting();
