// What the skin draws as text, and that the same build draws the same bytes.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include "framework/brand_name.h"
#include "skin_fixture.h"

namespace {

QByteArray Digest(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5);
}

QStringList WrittenFiles(const QString& root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    files.sort();
    return files;
}

TEST(SkinGeneratedSet, NoPictureShowsTheNameOfAFileOrFrame)
{
    const GeneratedSkin& skin = TheSkin();
    ASSERT_TRUE(skin.ok);
    // The record works: the room's name is drawn on the splash, log-in and lobby art.
    EXPECT_GE(skin.texts.count(QString::fromLatin1(kBrandProductName)), 3);
    QStringList names;
    for (int s = 0; s < kGfxSheetCount; ++s)
        names << QString::fromLatin1(g_gfxSheetTable[s].path).section('\\', -1);
    for (const QString& file : WrittenFiles(skin.root))
        names << file.section('/', -1);
    for (const QString& name : names) {
        // A stem that is a plain word ("Chips") may be a caption; one shaped like a file name
        // ("bg_SPLS", "CommCards") may not, nor may any whole file name.
        const QString stem = name.section('.', 0, 0);
        const bool fileLike = stem.contains(QRegularExpression("[_\\-0-9]|.[A-Z]"));
        for (const QString& text : skin.texts) {
            EXPECT_FALSE(text.contains(name, Qt::CaseInsensitive) ||
                         (fileLike && text.contains(stem, Qt::CaseInsensitive)))
                << "'" << text.toStdString() << "' names " << name.toStdString();
        }
    }
}

TEST(SkinGeneratedSet, TheGeneratorProgramWroteTheSameBytes)
{
    // The build's skin comes from the generator program, a separate run of the same drawing.
    const QStringList files = WrittenFiles(TheSkin().root);
    ASSERT_GT(files.size(), 40);
    for (const QString& file : files) {
        const QByteArray mine = Digest(TheSkin().root + "/" + file);
        EXPECT_EQ(mine, Digest(QStringLiteral(FP_SKIN_DIR) + "/" + file)) << file.toStdString();
    }
}

// A screen of ratio 2 loads each picture's 2x form in its place: every picture has one, of
// exactly twice its size, drawn at that size rather than scaled up (the card faces' edges and
// indices split the 2x2 blocks that a scaled-up picture keeps whole).
TEST(SkinGeneratedSet, EveryPictureHasAFormDrawnAtTwiceItsSize)
{
    const QString root = QStringLiteral(FP_SKIN_DIR);
    int pictures = 0;
    for (const QString& file : WrittenFiles(root)) {
        if (!file.contains(QRegularExpression("\\.(bmp|jpg|png)$")) || file.contains("@2x") ||
            file.startsWith("icons/"))
            continue;
        ++pictures;
        SCOPED_TRACE(file.toStdString());
        const QImage once(root + "/" + file);
        const int dot = int(file.lastIndexOf('.'));
        const QImage twice(root + "/" + file.left(dot) + "@2x" + file.mid(dot));
        ASSERT_FALSE(twice.isNull());
        EXPECT_EQ(twice.size(), once.size() * 2);
    }
    EXPECT_GT(pictures, 40);

    const QImage cards = QImage(root + "/ImageFiles/CardsUp@2x.bmp").convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(cards.isNull());
    int mixed = 0, blocks = 0;
    for (int y = 0; y + 1 < cards.height(); y += 2)
        for (int x = 0; x + 1 < cards.width(); x += 2) {
            const QRgb a = cards.pixel(x, y);
            ++blocks;
            mixed += a != cards.pixel(x + 1, y) || a != cards.pixel(x, y + 1) || a != cards.pixel(x + 1, y + 1);
        }
    EXPECT_GT(mixed, blocks / 20);
}

} // namespace
