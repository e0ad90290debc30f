#pragma once
// The information text of a multi-table tourney on the tables page, built from its row.
#include <string>

#include "lobby/core/tourney_row.h"
#include "lobby/tourney/start_time.h"

// localStartTime: the start already in local time (empty when it could not be converted);
// used when the "Local Time" setting is on, else the row's server time is shown as it is.
std::string MttInfoText(const CLobbyRow& row, bool localTime, const std::string& localStartTime);
