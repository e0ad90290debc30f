/*
 * Carries a test's table messages into a real table window and keeps what comes back out. TableRig
 * sets the manual clock and skin folder, loads the images and builds the window; after that each
 * fed message is followed by a settle, so assertions see a finished picture. The recording classes
 * store calls in plain containers, and the tools also pass hands on to their base class, so the
 * page file is really written. Sounds and boxes arrive through hooks that capture the recording
 * object, which is why its destructor must clear them.
 */
#include "table_rig.h"

#include <QApplication>

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

#include "games/common/register_game_windows.h"
#include "gfx/shared_fonts.h"
#include "gfx/sheet_table.h"
#include "gfx/skin_colors.h"
#include "platform/sys/clock.h"
#include "platform/sys/folders.h"
#include "platform/ui/sound.h"
#include "protocol/message_lines.h"
#include "shared/table_settings.h"
#include "table/table_factory.h"

namespace {

// Every game's own window, as the client registers them at start; a test may give a letter a
// builder of its own for a while.
[[maybe_unused]] const bool kGameWindows = (RegisterGameWindows(), true);

} // namespace

namespace tabletest {

std::unique_ptr<CQZMessage> MakeMessage(int32_t type, const TString& name, Fields fields)
{
    // Fields is an initializer_list and does not own its pairs, so it may be passed down during a
    // call but must not be stored.
    auto message = std::make_unique<CQZMessage>(type, name);
    for (const auto& [key, value] : fields)
        message->Set(key, value);
    return message;
}

bool RecordingSink::Send(std::unique_ptr<CQZMessage> message)
{
    sent.push_back(std::move(message));
    return true;
}

std::vector<std::string> RecordingSink::Summary() const
{
    // The message's name is left out: a type 4 with Q=1 and T=Call gives "4 Q=1 T=Call", and one
    // without fields gives just "4".
    std::vector<std::string> out;
    for (const auto& message : sent) {
        std::string line = std::to_string(message->Type());
        for (auto it = message->Fields().begin(); it != message->Fields().end(); ++it)
            line += " " + ToStd(it->first) + "=" + ToStd(it->second);
        out.push_back(line);
    }
    return out;
}

void RecordingTools::SetArchiveMode(int mode)
{
    archiveMode = mode;
    BasicCommunityTools::SetArchiveMode(mode);
}

int RecordingTools::Overwrite(const std::string& key, std::unique_ptr<std::vector<std::string>> lines)
{
    // The copy has to be taken before the next line moves the pointer away. A null pointer is
    // recorded as an entry with no lines.
    entries.push_back(Entry{key, lines ? *lines : std::vector<std::string>{}});
    return BasicCommunityTools::Overwrite(key, std::move(lines));
}

bool RecordingTools::AddEntry(const std::string& path, bool force)
{
    pagesWritten.push_back(path);
    return BasicCommunityTools::AddEntry(path, force);
}

RecordingHost::RecordingHost()
{
    // Set in the body because folder is declared after historyPath, so a member initializer would
    // read it before it is constructed.
    historyPath = folder.filePath("CurrentHandHistory.html").toStdString();
    ui::SetSoundObserver([this](const std::string& path) { sounds.push_back(path); });
}

RecordingHost::~RecordingHost()
{
    ui::SetSoundObserver({});
}

void RecordingHost::PostToFrame(uint32_t message, uintptr_t wparam, intptr_t lparam)
{
    posts.push_back(Post{message, wparam, lparam});
}

void RecordingHost::PostServerMessage(std::unique_ptr<CQZMessage> message)
{
    frameMessages.push_back(std::move(message));
}

void RecordingHost::PlayGameSound(std::string_view file, bool)
{
    // The argument is not recorded here: sounds is filled by the observer set in the constructor,
    // and the own-turn flag is dropped.
    ui::PlaySoundFile(file);
}

bool RecordingHost::GetSettingBool(const char* name) const
{
    // A stored value counts as on from 1 upwards: "0", "-1" and text that is no number all read as
    // off. SetSettingInt writes to the same map.
    auto it = settings.find(name);
    // The client's defaults for the table's switches are on.
    return it == settings.end() ? true : std::atoi(it->second.c_str()) >= 1;
}

TString RecordingHost::GetSettingText(const char* name) const
{
    auto it = settings.find(name);
    return it == settings.end() ? TString() : TString(it->second.c_str());
}

bool RecordingHost::HandHistoryPath(std::string& path)
{
    // A test can clear historyPath to act out a host that has no page.
    path = historyPath;
    return !path.empty();
}

bool RecordingHost::OpenAddress(const TString& address)
{
    opened.push_back(ToStd(address));
    return true;
}

std::string RecordingHost::Page() const
{
    QFile file(QString::fromStdString(historyPath));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

int RecordingHost::CountPosts(uint32_t message) const
{
    int n = 0;
    for (const Post& post : posts)
        n += post.message == message;
    return n;
}

BoxAnswers::BoxAnswers()
{
    // The request is kept before the list is checked, so Asked() also shows a box that had no
    // answer. Such a box fails the test but returns Cancel, which lets the code under test run on.
    ui::SetMessageBoxHook([this](const ui::MessageBoxRequest& request) {
        m_asked.push_back(request);
        if (m_answers.empty()) {
            ADD_FAILURE() << "a box nobody answers: " << request.text;
            return ui::Answer::Cancel;
        }
        const ui::Answer answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    });
}

BoxAnswers::~BoxAnswers()
{
    ui::SetMessageBoxHook({});
}

std::vector<CQZMsgBox*> ShownMsgBoxes()
{
    std::vector<CQZMsgBox*> boxes;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = dynamic_cast<CQZMsgBox*>(widget); box && box->isVisible())
            boxes.push_back(box);
    return boxes;
}

void CloseMsgBoxes()
{
    // The loop walks a list of pointers gathered beforehand, so boxes that close do not disturb
    // it. The events queued by closing run afterwards.
    for (CQZMsgBox* box : ShownMsgBoxes())
        box->OnCancel();
    QCoreApplication::processEvents();
}

std::unique_ptr<CQZMessage> DemoTableMessage(Fields overrides)
{
    auto message = MakeMessage(6, "Local Hold'em",
                               {{"N", "Local Hold'em"},
                                {"M", "9"},
                                {"ET", "HNL"},
                                {"S", "1/2"},
                                {"QZ", "PLAY"},
                                {"NS", "20"},
                                {"XS", "200"},
                                {"NR", "20"},
                                {"XR", "200"},
                                {"RT", "0"},
                                {"VIP", "0"},
                                {"TRNID", "0"}});
    // Overrides come after the defaults, so {"QZ", "REAL"} changes the table class and leaves the
    // other keys alone.
    for (const auto& [key, value] : overrides)
        message->Set(key, value);
    // The message's own name follows N, so overriding N renames the table in both places.
    TString name;
    if (message->Get("N", name))
        message->SetName(name);
    return message;
}

TableRig::TableRig(std::unique_ptr<CQZMessage> table, RigOptions options)
{
    // The screen size, clock and program folder must be in place before the window is built, since
    // it may ask for them while it is constructed.
    host.screen = options.screen;
    platform::SetManualClock(1000000);
    platform::SetProgramFolder(FP_SKIN_DIR);
    std::string error;
    EXPECT_EQ(m_images.Load(error, "Generic", g_gfxSheetTable, kGfxSheetCount), 0) << error;
    // The fonts outlive a rig, so only the first rig that finds none creates them.
    if (!SharedFonts::Get(1))
        SharedFonts::Create();
    if (!table)
        table = DemoTableMessage();
    ZevozOettings settings;
    EXPECT_TRUE(ParseZevozOettings(*table, settings));
    // As the frame builds it: through the factory, then the chat pane and shown.
    m_window = BuildTableWindow(TableWindowClassOf(ToStd(settings.gameCode), false), host, settings, options.replay,
                                &m_images);
    // A constructor cannot use the ASSERT macros, which return from the function, so the check is
    // followed by a plain return. The rig then has no window, and Feed must not be called on it.
    EXPECT_NE(m_window, nullptr);
    if (!m_window)
        return;
    if (!options.replay)
        m_window->AddChatPane(settings.key, settings.tableType);
    m_window->Show();
    Settle();
}

TableRig::~TableRig()
{
    // The window goes first, while the host, the images, the manual clock and the skin folder it
    // was built with are all still there.
    m_window.reset();
    // Posted messages of a window that is gone are dropped with it.
    QCoreApplication::processEvents();
    platform::SetProgramFolder("");
    platform::UseRealClock();
}

bool TableRig::Feed(int32_t type, Fields fields)
{
    auto message = MakeMessage(type, m_window->Settings().key, fields);
    return Feed(*message);
}

bool TableRig::Feed(CQZMessage& message)
{
    const bool taken = m_window->OnTableMessage(message);
    if (m_window->Scene())
        Settle();
    return taken;
}

void TableRig::Play(std::string_view lines)
{
    MessageLines read = ParseMessageLines(lines);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list. Lines that did read are still fed.
    EXPECT_TRUE(read.badLines.empty()) << "bad line " << read.badLines.front();
    for (CQZMessage& message : read.messages)
        Feed(message);
}

void TableRig::Settle()
{
    GfxCanvas* scene = m_window->Scene();
    if (!scene)
        return;
    // Events are finished first, as they may leave work to draw. The loop ends when no work is
    // left and after three steps at most, so a picture that keeps moving cannot hang a test.
    scene->FinishEvents();
    // Two frames: what floated in the first is wiped by the second.
    for (int i = 0; i < 3 && scene->HasWork(); ++i)
        m_window->StepPicture();
    m_window->UpdatePictureTimer();
}

ui::ColorRef TableRig::Pixel(int32_t x, int32_t y) const
{
    // Without a scene the answer is 0 as well, so an expected 0 does not prove that anything was
    // drawn.
    const GfxCanvas* scene = m_window->Scene();
    return scene ? scene->Display().Pixel(x, y) : 0;
}

} // namespace tabletest
