// The skin's text colours from a "config.ini" in any shape: each key of the colour section
// takes a colour or is refused with one box, and keys the file does not set keep their
// defaults. The file sits in a folder in memory that stands for the program's folder.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "fuzz/scratch_folder.h"
#include "gfx/skin_colors.h"
#include "platform/sys/atomic_file.h"
#include "platform/sys/folders.h"
#include "platform/ui/message_box.h"

namespace {

int g_boxes = 0;

std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    return out;
}

} // namespace

// The error box, counted instead of shown: this program has no windows.
ui::Answer ui::MessageBox(const Window*, std::string_view, std::string_view, Buttons, Icon, bool)
{
    ++g_boxes;
    return Answer::Ok;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = [] {
        const std::string made = MakeScratchFolder("fp-skin");
        platform::SetProgramFolder(made);
        return made;
    }();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string lower = Lower(text);
    Check(platform::WriteFileAtomically(folder + "/config.ini", text, 0600, platform::FileMode::Set) == 0);
    SkinColors::ResetDefaults();
    ui::ColorRef defaults[kSkinColorCount];
    for (int i = 0; i < kSkinColorCount; ++i)
        defaults[i] = SkinColors::Get(SkinColorId(i));
    g_boxes = 0;
    SkinColors::LoadConfigIni();
    Check(size_t(g_boxes) <= size / 2);
    for (int i = 0; i < kSkinColorCount; ++i) {
        const ui::ColorRef color = SkinColors::Get(SkinColorId(i));
        Check((color >> 24) == 0);
        // A colour changes only when the file names its key.
        if (color != defaults[i])
            Check(lower.find(Lower(kSkinColorKeys[i].key)) != std::string::npos);
    }
    return 0;
}
