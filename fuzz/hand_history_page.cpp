// Arbitrary bytes as the hand-history page. Whatever loads is written and loaded again: the same
// keys and the same page. A page that does not load is moved aside, never lost. Finding a hand
// stays inside the page.
#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <string>
#include <unistd.h>

#include "shared/html_logger.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/scratch_folder.h"
#include "platform/sys/file_io.h"

namespace {

const std::string& Folder()
{
    static const std::string folder = MakeScratchFolder("fp-hand-history");
    return folder;
}

void EmptyFolder()
{
    DIR* dir = ::opendir(Folder().c_str());
    Check(dir != nullptr);
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..")
            ::unlink((Folder() + "/" + name).c_str());
    }
    ::closedir(dir);
}

std::string Read(const std::string& path)
{
    std::string text;
    Check(platform::ReadFile(path, text) == 0);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        CHtmlLogger::CreateInstance();
        CHtmlLogger::SetClock([] { return std::string("Jan 5 13:04:09"); }, [] { return platform::SystemTime{}; });
        CHtmlLogger::SetPageWriter(WriteScratchFile);
        CHtmlLogger::SetOption(4);
        Folder(); // made before the clean-up is registered, so it is still there when that runs
        std::atexit([] {
            EmptyFolder();
            ::rmdir(Folder().c_str());
        });
        return true;
    }();
    (void)ready;
    EmptyFolder();
    const std::string page = Folder() + "/CurrentHandHistory.html";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Check(WriteScratchFile(page, bytes) == 0);

    std::string link;
    (void)CHtmlLogger::FindLinkInFile(page, std::string(bytes.substr(0, 8)), link); // any page: only that it survives

    if (!CHtmlLogger::Load(page)) {
        Check(Read(Folder() + "/Jan_5_13-04-09.html") == bytes);
        return 0;
    }
    const auto keys = CHtmlLogger::Keys();
    Check(CHtmlLogger::AddEntry(page, false));
    const std::string written = Read(page);
    Check(CHtmlLogger::Load(page));
    Check(CHtmlLogger::Keys() == keys);
    Check(CHtmlLogger::AddEntry(page, false));
    Check(Read(page) == written);
    CHtmlLogger::ClearEntries();
    return 0;
}
