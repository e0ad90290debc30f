/*
 * Sets up what the community dialogs need to run offscreen and offers helpers to check what they
 * draw. The constructor points the data folders at the test's own directory, loads the skin's
 * colours, images and fonts, and hooks the message boxes; the destructor takes this down again,
 * since these are global and would reach the next test. Each box is recorded and answered from a
 * queue that the test fills beforehand. The picture helpers compare a widget's pixels with the
 * skin's art or count those near a colour.
 */
#include "community_fixture.h"

#include <QCoreApplication>
#include <QWidget>
#include <cstdlib>

#include "gfx/main_images.h"
#include "gfx/shared_fonts.h"
#include "gfx/sheet_table.h"
#include "gfx/skin_colors.h"
#include "platform/sys/folders.h"
#include "shell/skin_look.h"

namespace communitytest {

CommunityTest::CommunityTest()
{
    // Set before anything below can look up a folder, so nothing is written to the user's own.
    setenv("XDG_DATA_HOME", (m_dir / "data").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (m_dir / "docs").c_str(), 1);
    platform::SetProgramFolder(FP_SKIN_DIR);
    SkinColors::LoadConfigIni();
    std::string failures;
    EXPECT_EQ(m_images.Load(failures, "CageVosk", g_gfxSheetTable, kGfxSheetCount), 0) << failures;
    SetGfxMainImages(&m_images);
    EXPECT_TRUE(SharedFonts::Create());
    ui::SetMessageBoxHook([this](const ui::MessageBoxRequest& request) {
        m_boxes.push_back(request);
        // A box nobody expected fails the test but still gets an answer, so the run doesn't hang
        // on it.
        if (m_answers.empty()) {
            ADD_FAILURE() << "unanswered box \"" << request.caption << "\": " << request.text;
            return ui::Answer::Cancel;
        }
        const ui::Answer answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    });
}

CommunityTest::~CommunityTest()
{
    EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " answers left over";
    // The hook captures this object, so it must be gone before the members are.
    ui::SetMessageBoxHook({});
    SharedFonts::Destroy();
    SetGfxMainImages(nullptr);
    SkinColors::ResetDefaults();
    platform::SetProgramFolder("");
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_DOCUMENTS_DIR");
}

std::vector<std::string> CommunityTest::Captions() const
{
    std::vector<std::string> captions;
    for (const ui::MessageBoxRequest& box : m_boxes)
        captions.push_back(box.caption);
    return captions;
}

void CommunityTest::Settle()
{
    // Handling an event can post further ones, so one pass may not be enough.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, 0);
    }
}

QImage Shot(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void ExpectPicture(const QImage& shot, const QImage& picture, std::initializer_list<QPoint> points)
{
    const QImage art = picture.convertToFormat(QImage::Format_RGB32);
    // Stops on a size mismatch, before a point could fall outside one of the pictures.
    ASSERT_EQ(shot.size(), art.size());
    for (const QPoint at : points)
        EXPECT_EQ(shot.pixel(at), art.pixel(at)) << at.x() << "," << at.y();
}

void ExpectSkinButton(const QImage& shot, QPoint at, int frame)
{
    const QImage buttons = SkinPicture("ImageFiles\\Buttons.jpg").convertToFormat(QImage::Format_RGB32);
    const GfxFrameRect& f = g_gfxSheetTable[kSheetButtons].frames[frame];
    // Three points spread over the button are compared, each at the same offset in the shot and in
    // the frame on the sheet.
    for (const QPoint p : {QPoint(10, 5), QPoint(52, 12), QPoint(90, 18)})
        EXPECT_EQ(shot.pixel(at + p), buttons.pixel(f.x + p.x(), f.y + p.y())) << "button " << frame;
}

int CountNear(const QImage& image, const QRect& rect, uint32_t colorRef, int tolerance)
{
    const int r = int(colorRef & 0xFF), g = int((colorRef >> 8) & 0xFF), b = int((colorRef >> 16) & 0xFF);
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            // The tolerance is for the three differences added up. For colour 24, 130, 60 a pixel
            // of 30, 125, 70 is 6 + 5 + 10 = 21 away and counts at tolerance 30.
            count += std::abs(qRed(p) - r) + std::abs(qGreen(p) - g) + std::abs(qBlue(p) - b) <= tolerance;
        }
    return count;
}

} // namespace communitytest
