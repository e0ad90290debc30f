// MD5 of a tree by the upgrader's routine, beside OpenSSL's digest of the same bytes read
// whole, file by file, in the same run; prints the ratio (aim: at most 1.2) for a tree of
// large files and for one of many small ones, where per-file costs show.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <openssl/evp.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "upgrader/file_md5.h"
#include "bench/ratio_reporter.h"

namespace {

// A temporary folder of generated files, all of one size, that lasts as long as the object. Pass
// it by reference: a copy would delete the original's files when it is destroyed.
class Tree {
public:
    Tree(size_t files, size_t fileSize) : m_fileSize(fileSize)
    {
        const char* base = std::getenv("TMPDIR");
        // TMPDIR counts only when it is set and not empty. mkdtemp writes the final name over the
        // X's in place, so it needs a writable string, and m_folder is taken from pattern
        // afterwards.
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/fp-md5-bench-XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        m_folder = pattern;
        std::string data(fileSize, '\0');
        uint32_t x = 12345;
        for (size_t f = 0; f < files; ++f) {
            for (char& c : data) {
                // The unsigned product wraps modulo 2^32 and the top byte is kept: from 12345 the
                // first x is 3554416254, giving the byte 211. x is not reset between files, so
                // their contents differ, yet each run writes the same bytes.
                x = x * 1103515245u + 12345u;
                c = static_cast<char>(x >> 24);
            }
            // Files are dealt over ten subfolders by the last digit of their number, so file 37
            // lands in sub7.
            const std::string path = m_folder + "/sub" + std::to_string(f % 10) + "/file" + std::to_string(f);
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            std::ofstream(path, std::ios::binary) << data;
            m_paths.push_back(path);
        }
    }
    ~Tree() { std::filesystem::remove_all(m_folder); }
    const std::vector<std::string>& Paths() const { return m_paths; }
    size_t FileSize() const { return m_fileSize; }
    int64_t Bytes() const { return static_cast<int64_t>(m_paths.size() * m_fileSize); }

private:
    size_t m_fileSize;
    std::string m_folder;
    std::vector<std::string> m_paths;
};

// The hex string is made afresh for each file and so is part of the measured time.
void UpgraderMd5(benchmark::State& state, const Tree& tree)
{
    for (auto _ : state) {
        for (const std::string& path : tree.Paths()) {
            std::string hex;
            if (!FileMd5(path, hex))
                state.SkipWithError("read failed");
            benchmark::DoNotOptimize(hex);
        }
    }
    state.SetBytesProcessed(state.iterations() * tree.Bytes());
}

void OpenSslOnePass(benchmark::State& state, const Tree& tree)
{
    // Allocated once, outside the timed loop, and reused; it fits because the files of a tree
    // share one size.
    std::vector<char> whole(tree.FileSize());
    for (auto _ : state) {
        for (const std::string& path : tree.Paths()) {
            const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
            size_t got = 0;
            // read may return fewer bytes than asked for, so this repeats until the buffer is
            // full. Zero (end of file) or an error stops it, and only the first got bytes are
            // hashed.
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
    state.SetBytesProcessed(state.iterations() * tree.Bytes());
}

} // namespace

int main(int argc, char** argv)
{
    // Written before any timing.
    const Tree large(100, 2u << 20); // 100 x 2 MB
    // 4u << 10 is 4096, so one pass over this tree covers 20,480,000 bytes in 5000 opens.
    const Tree small(5000, 4u << 10); // 5000 x 4 KB
    const struct {
        const char* name;
        const Tree& tree;
    } cases[] = {{"md5_tree_200MB", large}, {"md5_tree_5000x4KB", small}};
    for (const auto& c : cases) {
        const Tree& tree = c.tree;
        // The lambda runs only later, in RunSpecifiedBenchmarks; it refers to the tree in main,
        // which is still alive then. Real time is used so that waiting for file reads counts too.
        benchmark::RegisterBenchmark((std::string(c.name) + "/upgrader").c_str(),
                                     [&tree](benchmark::State& state) { UpgraderMd5(state, tree); })
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string(c.name) + "/openssl_one_pass").c_str(),
                                     [&tree](benchmark::State& state) { OpenSslOnePass(state, tree); })
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
    // Reads the benchmark flags from the command line, so it must precede the run.
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The ratios need the times gathered by the run, and the two names must match the registered
    // ones: 120 ms against 100 ms would give 1.20, just within the aim.
    for (const auto& c : cases)
        reporter.PrintRatioLine("ratio (upgrader / OpenSSL one pass, aim <= 1.20)", c.name,
                                std::string(c.name) + "/upgrader", std::string(c.name) + "/openssl_one_pass");
    benchmark::Shutdown();
    return 0;
}
