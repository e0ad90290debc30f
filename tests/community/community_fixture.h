#pragma once
// The community windows on the generated skin, with every folder they write to inside one
// temporary folder and message boxes answered from a script.
#include <gtest/gtest.h>

#include <QImage>
#include <deque>
#include <string>
#include <vector>

#include "gfx/image_set.h"
#include "platform/ui/message_box.h"
#include "temp_folder.h"

namespace communitytest {

class CommunityTest : public ::testing::Test {
protected:
    CommunityTest();
    ~CommunityTest() override;

    std::string NotesPath(const std::string& account) const { return m_dir / ("docs/PlayerNotes/" + account + ".pnt"); }
    std::string StatsPath(const std::string& account) const
    {
        return m_dir / ("data/ferrowpoker/system/PlayerStats/" + account + ".sts");
    }
    // The next boxes are answered in this order; a box with no answer left fails the test.
    void Answer(std::initializer_list<ui::Answer> answers) { m_answers.insert(m_answers.end(), answers); }
    std::vector<std::string> Captions() const;
    // Lets deferred steps (zero timers, deletions) run.
    static void Settle();

    TempFolder m_dir;
    GfxImageSet m_images;
    std::vector<ui::MessageBoxRequest> m_boxes;
    std::deque<ui::Answer> m_answers;
};

// What a window shows, as a 32-bit image.
QImage Shot(QWidget& widget);
// Where the shot equals the picture (a backdrop of the same size) at these points.
void ExpectPicture(const QImage& shot, const QImage& picture, std::initializer_list<QPoint> points);
// The skin button of that frame of the buttons sheet drawn at the point.
void ExpectSkinButton(const QImage& shot, QPoint at, int frame);
// How many pixels of the rectangle are close to the colour (COLORREF, red lowest).
int CountNear(const QImage& image, const QRect& rect, uint32_t colorRef, int tolerance = 40);

} // namespace communitytest
