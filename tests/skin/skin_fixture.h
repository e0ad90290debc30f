#pragma once
// The skin drawn once per test program into a temporary folder, with the record of every
// string drawn into it.
#include <QImage>
#include <QString>
#include <QStringList>

#include "gfx/sheet_table.h"

struct GeneratedSkin {
    QString root;
    QStringList texts;
    bool ok = false;
};

const GeneratedSkin& TheSkin();
// A sheet as written, by its table row.
QImage SheetImage(int sheet);
QImage ImageFile(const QString& relative);
QRect FrameRect(int sheet, int frame);
