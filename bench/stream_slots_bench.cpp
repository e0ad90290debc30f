// Reading a header set, an FTP reply and a text dictionary, each from a fresh stream as the
// client does, with the stream slots handed out by the library against the fixed slot numbers
// the streams used before (0x1234 and 0x1235, which made every stream grow its slot array to
// 4,662 entries). The old scheme is kept here as the baseline: touching the higher slot first
// grows the array once, the least the old code ever paid per stream.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "framework/dict.h"
#include "framework/ftp_reply.h"
#include "framework/http_headers.h"
#include "framework/string_stream.h"

namespace {

constexpr int kOldLineStatusSlot = 0x1235;

TString HeaderSet()
{
    TString text;
    const char* const lines[] = {
        "Date: Sun, 13 Dec 2026 11:48:58 GMT",
        "Server: room/1.0",
        "Content-Type: text/plain; charset=ISO-8859-1",
        "Content-Length: 4096",
        "Connection: Keep-Close",
        "Cache-Control: no-cache, no-store, must-revalidate",
        "Last-Modified: Sat, 12 Dec 2026 09:00:00 GMT",
        "ETag: \"5a17e2c4-1000-3f2b9a\"",
    };
    for (int round = 0; text.length() < 1000; ++round) {
        for (const char* line : lines) {
            TString one;
            one.Format("X-%d-%s\r\n", round, line);
            text.Append(one);
        }
    }
    text.Append("\r\n");
    return text;
}

TString FtpReplyText()
{
    return TString("150 Opening BINARY mode data connection for upgrade/list.txt (4096 bytes).\r\n"
                   "226-Transfer complete.\r\n"
                   " Total bytes: 4096\r\n"
                   "226 Closing data connection.\r\n");
}

TString DictText()
{
    CDict dict;
    for (int i = 0; i < 12; ++i) {
        TString key;
        TString value;
        key.Format("key%d", i);
        value.Format("value %d: a line of text", i * 7919);
        dict.Set(key, value);
    }
    TStringStream<char> out;
    dict.Write(out);
    return out.str();
}

template <bool kOldSlots>
void Prepare(TStringStream<char>& in, const TString& text)
{
    in.str(text);
    if constexpr (kOldSlots)
        in.iword(kOldLineStatusSlot) = 0;
}

template <bool kOldSlots>
void Headers(benchmark::State& state)
{
    const TString text = HeaderSet();
    for (auto _ : state) {
        TStringStream<char> in;
        Prepare<kOldSlots>(in, text);
        CDeck set;
        benchmark::DoNotOptimize(HttpHeaders::Read(in, set, 0, HttpHeaders::kNameAsIs, -1));
        benchmark::DoNotOptimize(set.size());
    }
}

template <bool kOldSlots>
void Ftp(benchmark::State& state)
{
    const TString text = FtpReplyText();
    for (auto _ : state) {
        TStringStream<char> in;
        Prepare<kOldSlots>(in, text);
        TString last;
        benchmark::DoNotOptimize(ReadFtpReply(in, last).code);
        benchmark::DoNotOptimize(ReadFtpReply(in, last).code);
    }
}

template <bool kOldSlots>
void Dict(benchmark::State& state)
{
    const TString text = DictText();
    for (auto _ : state) {
        TStringStream<char> in;
        Prepare<kOldSlots>(in, text);
        CDict dict;
        dict.Read(in);
        benchmark::DoNotOptimize(dict.size());
    }
}

BENCHMARK(Headers<true>)->Name("HeadersOldSlots");
BENCHMARK(Headers<false>)->Name("Headers");
BENCHMARK(Ftp<true>)->Name("FtpReplyOldSlots");
BENCHMARK(Ftp<false>)->Name("FtpReply");
BENCHMARK(Dict<true>)->Name("DictOldSlots");
BENCHMARK(Dict<false>)->Name("Dict");

} // namespace

int main(int argc, char** argv)
{
    std::vector<char*> args = bench::InterleavedByDefault(argc, argv);
    int count = static_cast<int>(args.size()) - 1;
    benchmark::Initialize(&count, args.data());
    bench::RatioReporter reporter(bench::RatioReporter::Clock::kCpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nold slots / slots from xalloc (aim >= 1.3)\n");
    for (const char* name : {"Headers", "FtpReply", "Dict"})
        std::printf("  %-10s %6.2f\n", name, reporter.Ratio(std::string(name) + "OldSlots", name));
    benchmark::Shutdown();
    return 0;
}
