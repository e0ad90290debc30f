#pragma once
// Where the protocol layer's diagnostics go. The layers above install the writers: the network
// log ("network.log" while the setting asks for it) and the developer's debug output. Until a
// writer is installed, network log lines are dropped and debug lines go to stderr when
// FP_DEBUG_OUTPUT is set. Safe to call and to install from any thread.
#include <functional>

#include "framework/tstring.h"

using DiagnosticsWriter = std::function<void(const TString& text)>;

void NetworkLog(const TString& text);
void DebugOutput(const TString& text);

// Each returns the writer it replaces; an empty writer restores the default.
DiagnosticsWriter SetNetworkLogWriter(DiagnosticsWriter writer);
DiagnosticsWriter SetDebugOutputWriter(DiagnosticsWriter writer);
