#pragma once
// The process-wide exiting flag: set once the start has ended or the client is closing, so
// that no connection starts and the splash takes no more messages. Any thread.

bool IsAppExiting();
void SetAppExiting();
// Clears it again (tests).
void ResetAppExitingForTesting();
