#include "table/table_factory.h"

#include <array>

#include "platform/ui/message_box.h"
#include "table/plain_table_window.h"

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

std::unique_ptr<CDialogTable> BuildPlainWindow(TableHost& host, const ZevozOettings& settings, bool replay,
                                               GfxImageSet* images)
{
    auto window = std::make_unique<PlainTableWindow>(host, settings, replay, images);
    if (!window->CreateTablePicture())
        return nullptr;
    window->OnInitDialog();
    return window;
}

} // namespace

void SetTableWindowBuilder(char letter, TableWindowBuilder builder)
{
    Builders()[uint8_t(letter)] = builder;
}

std::unique_ptr<CDialogTable> BuildTableWindow(TableWindowClass windowClass, TableHost& host,
                                               const ZevozOettings& settings, bool replay, GfxImageSet* images)
{
    if (windowClass == TableWindowClass::kNone)
        return nullptr;
    const TableWindowBuilder build = BuilderOf(settings);
    return (build ? build : BuildPlainWindow)(host, settings, replay, images);
}

std::unique_ptr<CDialogTable> CreateTableWindow(TableHost& host, const ZevozOettings& settings, bool replay,
                                                GfxImageSet* images)
{
    std::unique_ptr<CDialogTable> window =
        BuildTableWindow(TableWindowClassOf(ToStd(settings.gameCode), false), host, settings, replay, images);
    if (!window) {
        ui::MessageBox(nullptr, "Table was unable to load due to missing graphics!", "Table Error", ui::Buttons::Ok,
                       ui::Icon::Exclamation);
        return nullptr;
    }
    // The table's chat pane, in the mode of its kind of table, by the name its messages carry.
    if (!replay)
        window->AddChatPane(settings.key, settings.tableType);
    window->Show();
    return window;
}
