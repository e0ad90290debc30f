#pragma once
// The report of a hand shown with a card missing: which message, when, which seat, and the
// message's fields, appended to "CardErrorLog.txt" in the program folder beside the client's
// other logs. It never interrupts the table: a file that cannot be written is noted once in
// the client log.
#include <cstdint>
#include <string>

#include "platform/sys/system_time.h"
#include "protocol/message.h"

inline constexpr char kCardErrorLogName[] = "CardErrorLog.txt";

// The report's text for a message, a seat and a UTC time.
std::string CardErrorReport(const CQZMessage& message, int32_t seat, const platform::SystemTime& utc);

// Appends the report with the time now; false when the file could not be written.
bool WriteCardErrorLog(const CQZMessage& message, int32_t seat);
