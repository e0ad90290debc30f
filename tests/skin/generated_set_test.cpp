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

} // namespace
