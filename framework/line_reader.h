#pragma once
// The line reader that every reader of lines, header blocks and replies uses. A line that is
// not complete is never half-consumed: what was taken is put back and the read fails, so a
// socket reader can try again once more data has come.
#include <cstdint>
#include <ios>
#include <iosfwd>

#include "framework/tstring.h"

// Line-end modes of ReadLine.
enum LineMode : int {
    kLineDefault = 0, // 5 when the stream uses CR LF line ends, else 2
    kLineCr = 1, // CR ends the line
    kLineLf = 2, // LF ends the line
    kLineCrOrLf = 3, // CR or LF
    kLineLfDropCr = 4, // LF; a CR right before it is dropped
    kLineCrLf = 5, // CR LF only
    kLineCrLfFold = 6, // CR LF; a next line starting with blank or TAB continues after one blank
    kLineCrLfKeepFold = 7, // CR LF; such a continuation keeps the CR LF in the line
    kLineDelimiter = 8, // the delimiter; an LF before it leaves the line incomplete
};

inline constexpr uint32_t kNoLineLimit = 0xFFFFFFFFu;

// Appends one line, without its line end, to out (callers clear it first). The stream's width,
// when set, replaces the limit (characters stored, not counting the line end). On success
// gcount() is the number of characters taken, line end and escapes included. An incomplete or
// over-long line puts everything back, leaves out as it was, and sets eof and fail.
std::istream& ReadLine(TString& out, std::istream& in, int mode = kLineDefault, uint32_t limit = kNoLineLimit,
                       char delimiter = '\n');

// Clears out, then ReadLine.
std::istream& ReadUntil(TString& out, std::istream& in, int mode = kLineDefault, uint32_t limit = kNoLineLimit,
                        char delimiter = '\n');

// True when the last ReadLine on the stream failed because the line was longer than its limit
// (more input will not help, so protocol readers fail at once instead of waiting).
bool LineOverLimit(std::ios_base& stream);

// After a read: true when the stream is good. Otherwise the state is cleared, s and second
// (when given; read after s) are put back so that they are read again in that order, both are
// emptied, and the result is false. When nothing had to be put back, an end-of-input state is cleared to good.
[[nodiscard]] bool ReadCommitted(std::istream& in, TString& s, TString* second = nullptr);

// Puts [first, last) back into the stream, last character first; false when the stream
// refused one.
bool PutBack(std::istream& in, const char* first, const char* last);
