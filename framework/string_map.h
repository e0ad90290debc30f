#pragma once
// The map from string to string that dictionaries are built on.
#include "framework/tmap.h"
#include "framework/tstring.h"

using TStringMap = TMap<TString, TString>;
