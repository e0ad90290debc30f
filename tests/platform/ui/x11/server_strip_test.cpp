// The strip composed on the X server shows what Qt would paint: the backdrop, the text over
// it, clipped to the area drawn; and it is refused where the server would draw wrongly.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <cstdlib>

#include "platform/ui/server_strip.h"

namespace {

const QRect kStrip(20, 30, 200, 20);

// A backdrop in which every pixel differs from its neighbours, so a misplaced blit shows.
QImage Backdrop()
{
    QImage image(kStrip.size(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7) % 256, 80 + (y * 9) % 100, (x * 3 + y) % 256));
    return image;
}

// A text-like picture: opaque, half-covered and clear pixels.
QImage Text()
{
    QImage image(60, 14, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(255, 220, 0));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(1.5, 1.5, 57, 11));
    return image;
}

class ServerStripTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != "xcb")
            GTEST_SKIP() << "needs an X screen";
        m_top.resize(300, 100);
        m_top.setAutoFillBackground(true);
        m_top.setPalette(QPalette(Qt::black));
        m_strip = new QWidget(&m_top);
        m_strip->setGeometry(kStrip);
        m_strip->setAttribute(Qt::WA_OpaquePaintEvent);
        m_top.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_top));
        // What Qt painted reaches the server before the strip's own drawing.
        QApplication::processEvents();
    }

    // The window's pixels as the server holds them, in strip coordinates.
    QImage OnServer() const
    {
        return m_top.screen()
            ->grabWindow(m_top.winId(), kStrip.x(), kStrip.y(), kStrip.width(), kStrip.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    static void ExpectClose(const QImage& got, const QImage& want)
    {
        ASSERT_EQ(got.size(), want.size());
        int worst = 0;
        QPoint at;
        for (int y = 0; y < got.height(); ++y)
            for (int x = 0; x < got.width(); ++x) {
                const QRgb a = got.pixel(x, y), b = want.pixel(x, y);
                const int d = std::max(
                    {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
                if (d > worst) {
                    worst = d;
                    at = QPoint(x, y);
                }
            }
        // Rounding of the blend may differ by a step or two.
        EXPECT_LE(worst, 2) << "at " << at.x() << "," << at.y();
    }

    QWidget m_top;
    QWidget* m_strip = nullptr;
};

TEST_F(ServerStripTest, ComposesTheBackdropAndTheTextInTheAreaOnly)
{
    struct Case {
        const char* what;
        QRect area;
        QPoint at;
    };
    const Case cases[] = {
        {"text inside", QRect(0, 0, 200, 20), QPoint(50, 3)},
        {"text out on the left", QRect(0, 0, 200, 20), QPoint(-25, 3)},
        {"text out on the right and below", QRect(0, 0, 200, 20), QPoint(170, 12)},
        {"part of the strip", QRect(40, 0, 61, 20), QPoint(41, 3)},
    };
    const QImage backdrop = Backdrop();
    const QImage text = Text();
    ui::ServerStrip strip(m_strip);
    strip.SetBackdrop(backdrop);
    strip.SetText(text);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QImage want = OnServer();
        {
            QPainter p(&want);
            p.setClipRect(c.area);
            p.drawImage(0, 0, backdrop);
            p.drawImage(c.at, text);
        }
        ASSERT_TRUE(strip.Draw(c.area, c.at));
        ui::ServerStrip::Flush();
        ExpectClose(OnServer(), want);
    }
}

TEST_F(ServerStripTest, ANewTextReplacesTheOldOne)
{
    ui::ServerStrip strip(m_strip);
    strip.SetBackdrop(Backdrop());
    strip.SetText(Text());
    ASSERT_TRUE(strip.Draw(QRect(0, 0, 200, 20), QPoint(10, 0)));
    QImage wide(120, 20, QImage::Format_ARGB32_Premultiplied);
    wide.fill(qRgba(0, 0, 255, 255));
    strip.SetText(wide);
    ASSERT_TRUE(strip.Draw(QRect(0, 0, 200, 20), QPoint(30, 0)));
    ui::ServerStrip::Flush();
    QImage want = Backdrop();
    QPainter(&want).drawImage(30, 0, wide);
    ExpectClose(OnServer(), want);
}

TEST_F(ServerStripTest, RefusedWhereTheServerWouldDrawWrongly)
{
    ui::ServerStrip strip(m_strip);
    EXPECT_FALSE(strip.Draw(QRect(0, 0, 200, 20), QPoint(0, 0))) << "no backdrop yet";
    strip.SetBackdrop(Backdrop());
    strip.SetText(Text());
    EXPECT_TRUE(strip.Draw(QRect(0, 0, 200, 20), QPoint(0, 0)));

    // A sibling over a part of the strip: the server would draw over it.
    auto* cover = new QWidget(&m_top);
    cover->setGeometry(kStrip.x() + 150, kStrip.y(), 30, 10);
    cover->show();
    EXPECT_FALSE(strip.Draw(QRect(0, 0, 200, 20), QPoint(0, 0)));
    EXPECT_TRUE(strip.Draw(QRect(0, 0, 100, 20), QPoint(0, 0))) << "an area clear of it";
    delete cover;

    // A text wider than a picture on the wire can be.
    QImage huge(40000, 14, QImage::Format_ARGB32_Premultiplied);
    huge.fill(Qt::white);
    strip.SetText(huge);
    EXPECT_FALSE(strip.Draw(QRect(0, 0, 200, 20), QPoint(0, 0)));
    strip.SetText(Text());
    EXPECT_TRUE(strip.Draw(QRect(0, 0, 200, 20), QPoint(0, 0)));

    m_strip->hide();
    EXPECT_FALSE(strip.Draw(QRect(0, 0, 200, 20), QPoint(0, 0)));
}

} // namespace
