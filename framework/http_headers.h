#pragma once
// HTTP version numbers, method words, the shared header names and the header-block reader
// and writer of the HTTP client.
#include <cstdint>
#include <iosfwd>

#include "framework/dict.h"
#include "framework/tstring.h"

// Shared header names and values.
namespace http_names {
inline constexpr char kHost[] = "Host";
inline constexpr char kContentLength[] = "Content-Length";
inline constexpr char kContentType[] = "Content-Type";
inline constexpr char kFormUrlEncoded[] = "application/x-www-form-urlencoded";
inline constexpr char kConnection[] = "Connection";
inline constexpr char kKeepClose[] = "Keep-Close";
inline constexpr char kClose[] = "Close";
inline constexpr char kTransferEncoding[] = "Transfer-Encoding";
inline constexpr char kChunked[] = "chunked";
} // namespace http_names

// Methods by their index in the method table.
enum HttpMethod : int32_t {
    kHttpNone = 0,
    kHttpPost = 1,
    kHttpGet = 2,
    kHttpHead = 3,
    kHttpPut = 4,
    kHttpLink = 5,
    kHttpDelete = 6,
    kHttpUnlink = 7,
};

// "(none)" for an index outside the table.
const char* HttpMethodName(int32_t method);

// Versions as major * 1000 + minor; 1010 is the client's own spelling of HTTP/1.1.
class HttpVersion {
public:
    static constexpr int32_t k10 = 1000;
    static constexpr int32_t k11 = 1010;

    // 0 unless the text begins with "HTTP/"; numbers that overflow give 0 as well.
    static int32_t Parse(const TString& text);
    static TString Format(int32_t version);
};

class HttpHeaders {
public:
    // Name modes.
    static constexpr int kNameAsIs = 0;
    static constexpr int kNameLower = 1;
    static constexpr int kNameUpper = 2;
    static constexpr int kNameCapital = 3;
    static constexpr int kNameCanonical = 4;

    static constexpr uint32_t kMaxName = 10000;
    static constexpr uint32_t kMaxLine = 20000; // name and value together

    enum class Result {
        kEnded, // the empty line, or a line that is not a header, ended the block
        kOverLimit, // the block, or one of its lines, is longer than allowed
        kFailed, // the stream ended or failed before the block did
    };

    // Clears the set, then reads header lines into it until the block ends. limit bounds the
    // bytes of the block (-1: none); the entry that would cross it is not added. Values lose
    // their leading blanks and, unless valueMode is 7, their trailing blanks and the CR of
    // each CR LF inside them.
    static Result Read(std::istream& in, CDeck& set, int valueMode, int nameMode, int64_t limit);

    // Name mode 4: lower case, then upper case at the start and after blank, '-', '_', ':',
    // '\', '/', TAB, CR, LF ("content-length" gives "Content-Length").
    static TString NormalizeName(const TString& name);
    static TString Normalize(const TString& name, int nameMode);

    // One "name: value" line per entry in insertion order, then the empty line; nothing is
    // escaped. False, with nothing written, when a name is empty or holds a character outside
    // 33..126 or a ':', or a value holds CR, LF or NUL.
    static bool Write(std::ostream& out, const CDeck& set);
    static bool IsWritable(const CDeck& set);
};
