#pragma once
// Small facts about the machine that the settings and the hand-history tools ask for.
#include <cstdint>

#include "framework/tstring.h"

// The user's application-data folder (created when missing) and a closing "/"; false, with
// out untouched, when it cannot be had.
bool GetAppDataPath(TString& out);

// Free space of the current folder's file system in whole megabytes, less the free swap in
// whole megabytes; -9999 when the free space cannot be read.
int32_t GetSystemResourceInfo();
