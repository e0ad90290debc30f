#pragma once
// Closing of system handles (file descriptors here); 0 and below mean "no handle".

// Closes the handle when it is above 0; true when it was closed without error.
bool CloseHandleIfValid(int handle);
// Closes the handle in the holder when it is above 0 and clears the holder.
void CloseHeldHandle(int& holder);
