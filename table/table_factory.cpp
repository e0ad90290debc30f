#include "table/table_factory.h"

#include <array>

namespace {

std::array<TableWindowBuilder, 256>& Builders()
{
    static std::array<TableWindowBuilder, 256> builders = {};
    return builders;
}

TableWindowBuilder BuilderOf(const ZevozOettings& settings)
{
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
