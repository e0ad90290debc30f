#include "shell/upgrader_launch.h"

#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/sys/folders.h"
#include "platform/ui/message_box.h"
#include "shell_fixture.h"

namespace {

using shelltest::ReadFile;
using shelltest::TempDir;
using shelltest::WriteFile;

class LaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetProgramFolder(folder.Path());
    ui::SetMessageBoxHook([this](const ui::MessageBoxRequest& r) {
      boxes.push_back(r);
      return ui::Answer::Ok;
    });
  }
  void TearDown() override {
    ui::SetMessageBoxHook({});
    platform::SetProgramFolder("");
  }
  // A stand-in upgrader that records its arguments under the given tag.
  std::string Script(const std::string& tag) const {
    return "#!/bin/sh\nprintf '%s|' " + tag + " \"$@\" > '" + (marks / "ran.tmp") + "'\nmv '" +
           (marks / "ran.tmp") + "' '" + (marks / "ran") + "'\n";
  }
  void Install(const std::string& name, const std::string& text, mode_t mode) {
    WriteFile(folder / name, text);
    chmod((folder / name).c_str(), mode);
  }
  // What the started upgrader recorded, once it has run.
  std::string Ran() {
    const std::string path = marks / "ran";
    if (!QTest::qWaitFor([&] { return std::filesystem::exists(path); }, 10000)) return "(did not run)";
    return ReadFile(path);
  }
  mode_t Mode(const std::string& name) {
    struct stat st {};
    stat((folder / name).c_str(), &st);
    return st.st_mode & 07777;
  }

  TempDir folder;
  TempDir marks;
  std::vector<ui::MessageBoxRequest> boxes;
};

TEST_F(LaunchTest, AWaitingUpgraderIsSwappedInMadeExecutableAndStarted) {
  Install(kUpgraderProgram, Script("old"), 0755);
  Install(kWaitingUpgrader, Script("new"), 0600);
  EXPECT_TRUE(LaunchUpgrader(TString("ZKT beta"), nullptr));
  EXPECT_EQ(Ran(), "new|zkt beta|") << "one argument, lower case";
  EXPECT_FALSE(std::filesystem::exists(folder / kWaitingUpgrader));
  EXPECT_EQ(Mode(kUpgraderProgram) & 0111, 0111u);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(LaunchTest, WithoutAWaitingCopyTheOldUpgraderStarts) {
  Install(kUpgraderProgram, Script("old"), 0755);
  EXPECT_TRUE(LaunchUpgrader(TString("ZKT"), nullptr));
  EXPECT_EQ(Ran(), "old|zkt|");
}

TEST_F(LaunchTest, AFailedSwapKeepsTheOldOneAndAFailedStartSaysWhichProgram) {
  // A folder in the upgrader's place: the rename cannot replace it, and nothing can start.
  std::filesystem::create_directory(folder / kUpgraderProgram);
  WriteFile(folder / kUpgraderProgram + "/keep", "old");
  Install(kWaitingUpgrader, Script("new"), 0600);
  EXPECT_FALSE(LaunchUpgrader(TString("ZKT"), nullptr));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find(folder / kUpgraderProgram), std::string::npos) << boxes[0].text;
  EXPECT_EQ(boxes[0].icon, ui::Icon::Stop);
  EXPECT_EQ(ReadFile(folder / kUpgraderProgram + "/keep"), "old");
  EXPECT_EQ(ReadFile(folder / kWaitingUpgrader), Script("new"));

  boxes.clear();
  std::filesystem::remove_all(folder / kUpgraderProgram);
  std::filesystem::remove(folder / kWaitingUpgrader);
  EXPECT_FALSE(LaunchUpgrader(TString("ZKT"), nullptr));
  EXPECT_EQ(boxes.size(), 1u) << "no upgrader at all";
}

TEST_F(LaunchTest, AnUnwritableFolderKeepsTheOldUpgraderWorking) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  Install(kUpgraderProgram, Script("old"), 0755);
  Install(kWaitingUpgrader, Script("new"), 0644);
  chmod(folder.Path().c_str(), 0555);
  EXPECT_TRUE(LaunchUpgrader(TString("ZKT"), nullptr));
  EXPECT_EQ(Ran(), "old|zkt|");
  EXPECT_EQ(ReadFile(folder / kUpgraderProgram), Script("old"));
  chmod(folder.Path().c_str(), 0755);
}

}  // namespace
