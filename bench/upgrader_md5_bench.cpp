// MD5 of a 200 MB tree by the upgrader's routine, beside OpenSSL's digest of the same bytes
// read whole, file by file, in the same run; prints the ratio (aim: at most 1.2).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <openssl/evp.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "upgrader/file_md5.h"

namespace {

constexpr size_t kFiles = 100;
constexpr size_t kFileSize = 2u << 20; // 100 x 2 MB

class Tree {
public:
    Tree()
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/fp-md5-bench-XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        m_folder = pattern;
        std::string data(kFileSize, '\0');
        uint32_t x = 12345;
        for (size_t f = 0; f < kFiles; ++f) {
            for (char& c : data) {
                x = x * 1103515245u + 12345u;
                c = static_cast<char>(x >> 24);
            }
            const std::string path = m_folder + "/sub" + std::to_string(f % 10) + "/file" + std::to_string(f);
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            std::ofstream(path, std::ios::binary) << data;
            m_paths.push_back(path);
        }
    }
    ~Tree() { std::filesystem::remove_all(m_folder); }
    const std::vector<std::string>& Paths() const { return m_paths; }

private:
    std::string m_folder;
    std::vector<std::string> m_paths;
};

const Tree& TheTree()
{
    static const Tree tree;
    return tree;
}

void UpgraderMd5(benchmark::State& state)
{
    for (auto _ : state) {
        for (const std::string& path : TheTree().Paths()) {
            std::string hex;
            if (!FileMd5(path, hex))
                state.SkipWithError("read failed");
            benchmark::DoNotOptimize(hex);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFiles * kFileSize));
}

void OpenSslOnePass(benchmark::State& state)
{
    std::vector<char> whole(kFileSize);
    for (auto _ : state) {
        for (const std::string& path : TheTree().Paths()) {
            const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
            size_t got = 0;
            while (got < whole.size()) {
                const ssize_t n = read(fd, whole.data() + got, whole.size() - got);
                if (n <= 0)
                    break;
                got += static_cast<size_t>(n);
            }
            close(fd);
            unsigned char digest[EVP_MAX_MD_SIZE];
            unsigned int length = 0;
            EVP_Digest(whole.data(), got, digest, &length, EVP_md5(), nullptr);
            benchmark::DoNotOptimize(digest);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFiles * kFileSize));
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(1) ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    double Time(const std::string& prefix) const
    {
        for (const auto& [name, time] : m_times)
            if (name.rfind(prefix, 0) == 0)
                return time;
        return 0.0;
    }

private:
    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char** argv)
{
    TheTree(); // written before any timing
    benchmark::RegisterBenchmark("md5_tree_200MB/upgrader", UpgraderMd5)->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("md5_tree_200MB/openssl_one_pass", OpenSslOnePass)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ours = reporter.Time("md5_tree_200MB/upgrader");
    const double base = reporter.Time("md5_tree_200MB/openssl_one_pass");
    if (ours > 0 && base > 0)
        std::printf("\nratio (upgrader / OpenSSL one pass, aim <= 1.20)\n  md5_tree_200MB %5.2f\n", ours / base);
    benchmark::Shutdown();
    return 0;
}
