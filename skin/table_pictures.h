#pragma once
#include <QImage>
#include <QSize>
#include <QString>

#include "table/model/seat_rows.h"

namespace skin {

// Size of the table picture; the table window takes its client size from it.
inline const QSize kTableSize(seats::kTableWidth, seats::kTableHeight);

// The table picture as the window composes it from the written files: background, a chair
// at each place of the seat count (9, 8, 6 or 2), and marker 1 (play money) or 2 (private).
QImage ComposeTable(const QString& root, int seatCount, int marker);

} // namespace skin
