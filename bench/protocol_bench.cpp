// Decoding cost of the two wire forms against what the bytes cost to touch at all: a full
// table state in text form, and a 5000-row compressed ring list in binary form, each beside
// zlib's own uncompress of the same body and a memchr scan of the same bytes. Prints the ratios.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/list_bodies.h"
#include "bench/ratio_reporter.h"
#include "protocol/binary_form.h"
#include "protocol/message.h"

namespace {

// The state of a nine-seat table as the game server sends it after a seat is taken.
TString TableStateBody()
{
    CQZMessage m(7, "Table 1234567");
    m.Set("H", "4123456789");
    m.Set("RB", "1");
    m.Set("ST", "r");
    m.Set("U", "0.50");
    m.Set("D", "4");
    m.Set("R", "$0.75");
    m.Set("Q", "Waiting for the big blind");
    m.Set("QT", "8000");
    m.Set("A", "6");
    for (int i = 0; i < 5; ++i) {
        TString key, value;
        key.Format("C%d", i);
        value.Format("%d", i < 3 ? 10 + i : 53);
        m.Set(key, value);
    }
    for (int i = 0; i < 3; ++i) {
        TString key, value;
        key.Format("P%d", i);
        value.Format("%d", 1250 * (i + 1));
        m.Set(key, value);
    }
    const char* letters[] = {"N", "I", "B", "F", "L", "A", "S", "D", "M"};
    for (int seat = 0; seat < 9; ++seat) {
        for (const char* letter : letters) {
            TString key, value;
            key.Format("U%d%s", seat, letter);
            value.Format("%s-value-%d", letter, seat * 37);
            m.Set(key, value);
        }
        for (int c = 0; c < 2; ++c) {
            TString key, value;
            key.Format("U%dC%d", seat, c);
            value.Format("%d", (seat * 7 + c) % 52);
            m.Set(key, value);
        }
    }
    return m.SerializeText();
}

const benchlists::ListFixture& Ring()
{
    static const benchlists::ListFixture f =
        benchlists::MakeFixture(msgtype::kRingList, benchlists::RingListBody(5000));
    return f;
}

size_t CountZeros(const char* p, size_t n)
{
    size_t zeros = 0;
    const char* end = p + n;
    while (const void* z = std::memchr(p, 0, size_t(end - p))) {
        ++zeros;
        p = static_cast<const char*>(z) + 1;
    }
    return zeros;
}

void TextTableStateDecode(benchmark::State& state)
{
    const TString body = TableStateBody();
    for (auto _ : state) {
        CQZMessage m;
        m.ParseText(body);
        benchmark::DoNotOptimize(m.Fields().size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * body.length());
}

void TextTableStateMemchr(benchmark::State& state)
{
    const TString body = TableStateBody();
    for (auto _ : state)
        benchmark::DoNotOptimize(CountZeros(body.c_str(), body.length()));
    state.SetBytesProcessed(int64_t(state.iterations()) * body.length());
}

// Frame bytes to rows a merge can read: the dictionary of every key is built only when a
// reader asks for it (RingListDictionary), so it stays out of this loop.
void RingListDecode(benchmark::State& state)
{
    const benchlists::ListFixture& r = Ring();
    const TString frame(r.frame);
    for (auto _ : state) {
        TString buffer = frame;
        CQZMessage m;
        if (m.ParseBinary(buffer) != FrameResult::kMessage || !m.Rows())
            state.SkipWithError("ring list not decoded");
        benchmark::DoNotOptimize(m.Rows());
    }
}

// The dictionary of every key of a decoded list, for readers that walk Fields(); the decode
// itself is done before the loop, on a fresh copy each time (building it changes the message).
void RingListDictionary(benchmark::State& state)
{
    const benchlists::ListFixture& r = Ring();
    const TString frame(r.frame);
    for (auto _ : state) {
        state.PauseTiming();
        TString buffer = frame;
        auto m = std::make_unique<CQZMessage>();
        if (m->ParseBinary(buffer) != FrameResult::kMessage)
            state.SkipWithError("ring list not decoded");
        state.ResumeTiming();
        benchmark::DoNotOptimize(m->Fields().size());
        state.PauseTiming();
        m.reset();
        state.ResumeTiming();
    }
}

void RingListUncompress(benchmark::State& state)
{
    const benchlists::ListFixture& r = Ring();
    std::vector<Bytef> out(r.plain.size());
    for (auto _ : state) {
        uLongf size = uLongf(out.size());
        uncompress(out.data(), &size, reinterpret_cast<const Bytef*>(r.packed.data()), uLong(r.packed.size()));
        benchmark::DoNotOptimize(out.data());
    }
}

void RingListMemchr(benchmark::State& state)
{
    const benchlists::ListFixture& r = Ring();
    for (auto _ : state)
        benchmark::DoNotOptimize(CountZeros(r.plain.data(), r.plain.size()));
}

BENCHMARK(TextTableStateDecode);
BENCHMARK(TextTableStateMemchr);
BENCHMARK(RingListDecode)->Unit(benchmark::kMicrosecond);
BENCHMARK(RingListDictionary)->Unit(benchmark::kMicrosecond);
BENCHMARK(RingListUncompress)->Unit(benchmark::kMicrosecond);
BENCHMARK(RingListMemchr)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* a, const char* b) {
        if (const double r = reporter.Ratio(a, b); r > 0)
            std::printf("%-22s / %-22s = %6.2f\n", a, b, r);
    };
    const benchlists::ListFixture& r = Ring();
    std::printf("\nring list: 5000 rows, %zu bytes plain, %zu compressed; table state: %u bytes\n", r.plain.size(),
                r.packed.size(), TableStateBody().length());
    ratio("TextTableStateDecode", "TextTableStateMemchr");
    ratio("RingListDecode", "RingListUncompress");
    ratio("RingListDictionary", "RingListUncompress");
    ratio("RingListDecode", "RingListMemchr");
    ratio("RingListUncompress", "RingListMemchr");
    benchmark::Shutdown();
    return 0;
}
