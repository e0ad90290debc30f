// A notes file as found on disk, opened, searched and changed the way the editor does.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "community/core/note_file.h"
#include "community/core/note_lookup.h"
#include "fuzz/scratch_folder.h"

namespace {

// One folder for the whole run, removed at its end.
struct Scratch {
    Scratch() : folder(MakeScratchFolder("fuzz-notes")), path(folder + "/fuzz.pnt") {}
    ~Scratch()
    {
        ::unlink(path.c_str());
        ::rmdir(folder.c_str());
    }
    std::string folder;
    std::string path;
};

const std::string& FilePath()
{
    static const Scratch scratch;
    return scratch.path;
}

// In one read: a stream iterator takes the file a byte at a time.
std::string OnDisk(const std::string& path)
{
    std::string text;
    platform::ReadFile(path, text);
    return text;
}

UtcClock Fixed()
{
    return [] { return platform::SystemTime{2026, 1, 1, 5, 13, 4, 9, 0}; };
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = FilePath();
    const std::string input(reinterpret_cast<const char*>(data), size);
    Check(WriteScratchFile(path, input) == 0);

    CPlayerNoteFile file(Fixed());
    Check(file.Open(path));
    const std::string opened = OnDisk(path);
    const std::vector<std::string> names = file.ListNames();
    NoteLookup lookup(path);
    for (size_t i = 0; i < names.size() && i < 8; ++i) {
        int64_t offset = 0;
        PlayerNoteRecord found, looked;
        // Every listed name is found, as the first record of that name, by both readers.
        Check(file.FindRecord(names[i], offset, found) && found.name == names[i]);
        Check(found.text.size() <= kNoteTextMax && found.name.size() <= kNoteNameMax);
        if (!names[i].empty())
            Check(lookup.Find(names[i], looked) && looked == found);
    }

    PlayerNoteRecord added = file.AddRecord("fuzz note");
    added.text = "written";
    const bool wrote = file.WriteRecord(added, CPlayerNoteFile::kAppend);
    // A record with an empty name cannot be chosen for removal.
    const bool removes = !names.empty() && !names[0].empty();
    const bool deleted = !removes || file.DeleteRecord(names[0]);
    if (file.IsReadOnly()) {
        Check(!wrote && OnDisk(path) == opened);
    } else {
        Check(wrote && deleted);
        // Appended after every record, whatever the names were.
        const std::vector<std::string> now = file.ListNames();
        Check(!now.empty() && now.back() == "fuzz note");
        // One record in, and one out when there was one to remove.
        Check(OnDisk(path).size() == opened.size() + (removes ? 0 : kNoteRecordSize));
        Check(now.size() == names.size() + (removes ? 0 : 1));
    }
    return 0;
}
