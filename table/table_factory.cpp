/*
 * Keeps one builder per first letter of the game code in a process-wide array and uses it to make
 * table windows. Builders must be set before a window of their game is asked for, as an empty
 * entry yields null. MakeTableFactory wraps the lookup for the frame and adds the host and the
 * shared images.
 */
#include "table/table_factory.h"

#include <array>

#include "gfx/main_images.h"
#include "shell/frame_table_host.h"

namespace {

std::array<TableWindowBuilder, 256>& Builders()
{
    static std::array<TableWindowBuilder, 256> builders = {};
    return builders;
}

TableWindowBuilder BuilderOf(const ZevozOettings& settings)
{
    // The cast keeps the index within 0 to 255 where char is signed and the letter is above 127.
    return settings.gameCode.empty() ? nullptr : Builders()[uint8_t(settings.gameCode.c_str()[0])];
}

} // namespace

void SetTableWindowBuilder(char letter, TableWindowBuilder builder)
{
    Builders()[uint8_t(letter)] = builder;
}

std::unique_ptr<CDialogTable> BuildTableWindow(TableWindowClass windowClass, TableHost& host,
                                               const ZevozOettings& settings, bool replay, GfxImageSet* images)
{
    const TableWindowBuilder build = BuilderOf(settings);
    if (windowClass == TableWindowClass::kNone || !build)
        return nullptr;
    return build(host, settings, replay, images);
}

std::function<std::unique_ptr<TableWindow>(CMainFrame&, TableWindowClass, const ZevozOettings&, bool)>
MakeTableFactory()
{
    // The host lives with the factory, which the frame keeps until it is gone.
    auto host = std::make_shared<std::unique_ptr<FrameTableHost>>();
    return [host](CMainFrame& frame, TableWindowClass windowClass, const ZevozOettings& settings,
                  bool replay) -> std::unique_ptr<TableWindow> {
        // Made on the first call, with that call's frame; later calls and copies of the function
        // share it.
        if (!*host)
            *host = std::make_unique<FrameTableHost>(frame);
        return BuildTableWindow(windowClass, **host, settings, replay, GfxMainImages());
    };
}
