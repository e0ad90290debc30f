// One QApplication for the whole test program, created before the first test and destroyed
// after the last, on the main thread. A message box that no test answers fails the test: a
// real one would wait for a person nobody can be.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/ui/message_box.h"

namespace {

class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fp_test";
        static char* argv[] = {name, nullptr};
        m_app = new QApplication(argc, argv);
        ui::SetDefaultMessageBoxHook([](const ui::MessageBoxRequest& r) {
            ADD_FAILURE() << "a message box nobody answers: \"" << r.caption << "\": " << r.text;
            return ui::Answer::Cancel;
        });
    }
    void TearDown() override
    {
        ui::SetDefaultMessageBoxHook({});
        delete m_app;
        m_app = nullptr;
    }

private:
    QApplication* m_app = nullptr;
};

[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

} // namespace
