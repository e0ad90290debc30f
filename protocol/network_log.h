#pragma once
// "network.log": while the setting "networklog" is on, every NetworkLog line (diagnostics.h)
// is appended to the file as the local time, ": ", the text and CR LF. Three threads write to
// it; each line goes out whole, in one append under one lock, so lines never interleave.
#include <string>

#include "framework/tstring.h"

inline constexpr char kNetworkLogName[] = "network.log";

// The setting "networklog": on installs the file as the network log's writer, off removes
// it (nothing is written and no file is created).
void SetNetworkLogEnabled(bool on);

// Where the file goes; by default "network.log" in the program folder.
void SetNetworkLogPath(const std::string& path);
std::string NetworkLogPath();

// Appends one line to the file now, whatever the setting says. False when it cannot be
// opened or written.
bool AppendNetworkLogLine(const TString& text);

// "Last error: " and the thread's last error code, as one network log line.
void NetworkLogLastError();
