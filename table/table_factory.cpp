#include "table/table_factory.h"

#include "platform/ui/message_box.h"
#include "table/plain_table_window.h"

std::unique_ptr<CDialogTable> CreateTableWindow(TableHost& host, const ZevozOettings& settings, bool replay,
                                                GfxImageSet* images)
{
    // The game layers replace the plain window once they exist.
    auto window = std::make_unique<PlainTableWindow>(host, settings, replay, images);
    if (!window->CreateTablePicture()) {
        ui::MessageBox(nullptr, "Table was unable to load due to missing graphics!", "Table Error", ui::Buttons::Ok,
                       ui::Icon::Exclamation);
        return nullptr;
    }
    window->OnInitDialog();
    window->Show();
    return window;
}
