#pragma once
// Recorded message sequences as text, one message per line, for people to read and write:
// the room records the hands it deals in it, the table tests and benchmarks play them back.
//
//   # a comment; blank lines are skipped too
//   <type> <name> [<key>=<value> ...]
//   22 "Local Hold'em" N=bob M="Raise to $2" _D=""
//
// Tokens are separated by blanks or tabs. A token is bare (printable ASCII without blanks,
// '"' and '\'; a key also ends at '=', a bare name may not hold it) or quoted, where \\ \"
// \n \r \t and \xHH (two hex digits) stand for their bytes. An empty name or value is "".
// The writer quotes every token that is not plainly bare, so any message reads back the same.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/tstring.h"
#include "protocol/message.h"

// One message as one line, without the line end.
TString WriteMessageLine(const CQZMessage& message);
// False for a bad line (and for a blank or comment line); the message is then left as it was.
[[nodiscard]] bool ParseMessageLine(std::string_view line, CQZMessage& message);

struct MessageLines {
    std::vector<CQZMessage> messages;
    std::vector<uint32_t> badLines; // numbered from 1; skipped, the rest still read
};

// Every line of a text; LF or CR LF line ends.
MessageLines ParseMessageLines(std::string_view text);
TString WriteMessageLines(const std::vector<CQZMessage>& messages);
// A recorded file; false (and nothing read) when it cannot be read.
[[nodiscard]] bool ReadMessageFile(const std::string& path, MessageLines& lines);
