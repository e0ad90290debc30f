/*
 * Checks that an exception leaving a window's message handler ends up in Client.log and that the
 * message posted after it is still delivered.
 */
#include "gfx/client_log.h"

#include <gtest/gtest.h>

#include <QTest>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "gfx_fixture.h"
#include "platform/ui/error_sink.h"
#include "platform/ui/window.h"

namespace {

class Throwing : public ui::Window {
public:
    int delivered = 0;

protected:
    intptr_t OnMessage(ui::Message& m) override
    {
        if (m.wparam == 1)
            throw std::out_of_range("TString position 9 past the end");
        ++delivered;
        return 0;
    }
};

TEST(ClientLog, AHandlerThatThrowsIsLoggedAndTheNextMessageStillArrives)
{
    gfxtest::ProgramFolder folder;
    LogUiErrorsToClientLog();
    {
        Throwing window;
        window.Post(ui::AppMessage(1), 1);
        window.Post(ui::AppMessage(1), 2);
        // Only the second message counts, as wparam 1 throws before the increment, so delivered
        // reaching 1 shows that delivery went on after the throw.
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.delivered == 1; }, 5000));
    }
    ui::SetErrorSink({});

    // Binary mode keeps line ends as written, so the blank lines searched for below match byte for
    // byte.
    std::ifstream in(folder.Path("Client.log"), std::ios::binary);
    std::stringstream log;
    log << in.rdbuf();
    EXPECT_NE(log.str().find("\n\n(anonymous namespace)::Throwing: message " + std::to_string(ui::AppMessage(1)) +
                             " threw: TString position 9 past the end; dropped\n\n"),
              std::string::npos)
        << log.str();
}

} // namespace
