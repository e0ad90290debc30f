#pragma once
// The machine description the client reports after each log-in reply (type 105, one message
// per item), and the cookie reader of the start-up.
#include <cstdint>

#include "framework/tstring.h"

class CDict;

// Builds the item and device-capability tables; the frame calls it when it is created.
void InitDeviceCapsNames();
// Queues the item's type 105 message on the game link; nothing for a name outside the table.
// False when the name is unknown or the message was not queued.
bool SendSystemInfoItem(const char* longName);
// Every item the server asks for after the log-in, one message each.
void SendSystemInfoItems();

bool GetScreenResolution(TString& out);
bool GetColorDepth(TString& out);
bool GetOSName(TString& out);
bool GetSystemMemory(TString& out);
bool GetCPUOEM(TString& out);
bool GetCPUSpeed(TString& out);
bool GetCPUCount(TString& out);
bool GetHardDriveSize(TString& out);

// The texts as the items format them; the value functions above feed them.
TString FormatColorDepth(int colorResolution, int bitsPerPixel, long colorCount);
TString FormatSystemMemory(uint64_t totalBytes);
TString FormatCPUCount(int count);

// Measures the processor clock once, over 100 ms, on the calling thread; the start-up worker
// calls it. On the GUI thread it measures nothing. GetCPUSpeed gives "0 MHz" until then.
void MeasureCPUSpeed();

// The pairs of a cookie text ("name=value; name=value"), names lower-cased.
void ParseCookieText(const TString& text, CDict& out);
// The cookies the client's web profile holds for the address (the browser views' store);
// false when it holds none. The store tells its cookies once the engine runs a page, in the
// background: a read before any page showed finds none, and starts no engine.
bool GetCookieText(const TString& address, TString& out);
bool ReadCookies(const TString& address, CDict& out);
