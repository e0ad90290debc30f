/*
 * Draws the whole skin on the first call to TheSkin() and hands the same result to each later
 * caller. The image helpers read the written files back through it, so any of them may be called
 * first.
 */
#include "skin_fixture.h"

#include <QTemporaryDir>

#include "skin/files.h"
#include "skin/paint.h"
#include "skin/sheets.h"
#include "skin/sounds.h"

const GeneratedSkin& TheSkin()
{
    static QTemporaryDir dir;
    static GeneratedSkin skin = [] {
        GeneratedSkin s;
        s.root = dir.path();
        // Cleared first, so that the texts copied below come from this run alone.
        skin::ClearDrawnTexts();
        skin::Pictures pictures;
        // The chain stops at the first writer that fails, leaving ok false and the later files
        // unwritten.
        s.ok = skin::WriteSheets(s.root, pictures) && skin::WriteTablePictures(s.root, pictures) &&
               skin::WriteIcons(s.root, pictures) && skin::WriteConfigIni(s.root) && skin::WriteSounds(s.root) &&
               skin::WriteTexts(s.root);
        s.texts = skin::DrawnTexts();
        return s;
    }();
    return skin;
}

QImage ImageFile(const QString& relative)
{
    // One pixel format lets tests compare colours exactly, whatever the file type.
    return QImage(TheSkin().root + "/" + relative).convertToFormat(QImage::Format_RGB32);
}

QImage SheetImage(int sheet)
{
    return ImageFile(QString::fromLatin1(g_gfxSheetTable[sheet].path).replace('\\', '/'));
}

QRect FrameRect(int sheet, int frame)
{
    const GfxFrameRect& f = g_gfxSheetTable[sheet].frames[frame];
    return QRect(f.x, f.y, f.width, f.height);
}
