// The upgrader's install of a downloaded file: the gzip stream is inflated beside the target
// while its MD5 is checked, then put in the target's place, or the target stays as it was. Also
// the upgrader's command line. The input: a flags byte, the listed digest when the flags ask
// for one (32 characters), then the download.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "fuzz/scratch_folder.h"
#include "platform/sys/atomic_file.h"
#include "platform/sys/file_io.h"
#include "upgrader/command_line.h"
#include "upgrader/file_install.h"
#include "upgrader/file_md5.h"

namespace {

// A bound on what one input may unpack to: a small stream can claim gigabytes.
constexpr uint64_t kMaxUnpacked = 256u << 10;
const std::string kOldContents = "the installed file\n";

std::string Lower(std::string text)
{
    for (char& c : text)
        c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    return text;
}

std::string Md5Of(const std::string& bytes)
{
    Md5Digest digest;
    digest.Update(bytes.data(), bytes.size());
    return digest.HexFinal();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = MakeScratchFolder("fp-upgrade");
    if (size < 1)
        return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const uint8_t flags = data[0];
    size_t at = 1;
    std::string digest;
    if ((flags & 1) && size >= 33) {
        digest = input.substr(1, 32);
        at = 33;
    }
    const std::string download = folder + "/download.gz";
    const std::string target = folder + "/installed";
    Check(platform::WriteFileAtomically(download, std::string_view(input).substr(at), 0600, platform::FileMode::Set) ==
          0);
    const bool existed = (flags & 2) != 0;
    if (existed)
        Check(platform::WriteFileAtomically(target, kOldContents, 0600, platform::FileMode::Set) == 0);
    else
        ::unlink(target.c_str());

    const InstallResult result = InstallGzip(download, target, digest, kMaxUnpacked);
    std::string installed;
    const int read = platform::ReadFile(target, installed);
    if (result == InstallResult::kDone) {
        Check(read == 0 && installed.size() <= kMaxUnpacked);
        if (!digest.empty())
            Check(IsMd5Text(digest) && Md5Of(installed) == Lower(digest));
    } else if (existed) {
        Check(read == 0 && installed == kOldContents); // a failed install leaves the old file whole
    } else {
        Check(read != 0);
    }

    const UpgraderCommandLine line = ParseUpgraderCommandLine(input.substr(at));
    Check(Lower(line.clientInfo) == line.clientInfo);
    Check(line.clientInfo.empty() || (line.clientInfo.front() != ' ' && line.clientInfo.front() != '\t'));
    return 0;
}
