/*
 * Composes table pictures from image files and keeps them for the whole process. GetTableGraphic
 * checks the ranges, picks the cache entry and calls LoadTableGraphics only when that entry is
 * empty. The composer paints the background, then the chairs, then at most one marker, so later
 * layers cover earlier ones. The cache owns its pictures, so a pointer handed out is good only
 * until FreeTableGraphics runs.
 */
#include "table/table_graphics.h"

#include <array>
#include <cstdio>
#include <string>

#include "platform/ui/debug_output.h"
#include "table/model/seat_model.h"

namespace {

constexpr int32_t kKinds = 19;
constexpr int32_t kTableTypes = 4;
constexpr int32_t kPlayMoney = 1;
constexpr char kBackground[] = "table\\bg_GAME.jpg";
constexpr char kChairPrefix[] = "table\\art_GAME_seat";
constexpr char kChairExtension[] = "jpg";
constexpr char kPlayMoneyMarker[] = "table\\playmoney.bmp";
constexpr char kPrivateMarker[] = "table\\private_table.bmp";

struct Cache {
    std::array<std::unique_ptr<CQZBitmap>, kKinds * kTableTypes> publicTables;
    std::array<std::unique_ptr<CQZBitmap>, kKinds> privateTables;
    TableGraphicsCounts counts;
};

Cache& TheCache()
{
    static Cache cache;
    return cache;
}

bool Load(CQZBitmap& bitmap, const std::string& file)
{
    // Counted before the attempt, so a file that fails to load counts as well.
    ++TheCache().counts.fileLoads;
    return bitmap.LoadFile(file);
}

} // namespace

std::unique_ptr<CQZBitmap> LoadTableGraphics(int32_t kind, int32_t tableType, const CTable* seats, bool privateTable)
{
    if (!seats || CTable::GetSeatCount(kind) <= 0)
        return nullptr;
    auto picture = std::make_unique<CQZBitmap>();
    if (!Load(*picture, kBackground)) {
        ui::DebugOutput("Failed to load holdem table background\n");
        return nullptr;
    }
    ++TheCache().counts.compositions;
    ui::Dc dc(*picture);
    for (int32_t seat = 0; seat < CTable::GetSeatCount(kind); ++seat) {
        // The chair's file number is the place plus one: place 0 loads "table\art_GAME_seat1.jpg".
        const int32_t place = CTable::GetSeatPosition(kind, seat);
        CTable::LayoutRow row{};
        if (!seats->GetSeatLayout(place, row))
            continue;
        char file[64];
        std::snprintf(file, sizeof file, "%s%d.%s", kChairPrefix, place + 1, kChairExtension);
        CQZBitmap chair;
        if (!Load(chair, file)) {
            ui::DebugOutput("Failed to load holdem chair\n");
            break;
        }
        chair.Draw(dc, row[0], row[1], chair.SizeRect(), nullptr);
    }
    // Private wins over play money, so a private table of type 1 gets the private marker only.
    const char* markerFile = privateTable ? kPrivateMarker : tableType == kPlayMoney ? kPlayMoneyMarker : nullptr;
    if (markerFile) {
        CQZBitmap marker;
        if (!Load(marker, markerFile)) {
            ui::DebugOutput("Failed to load additional graphic\n");
        } else {
            const int32_t x = (picture->Width() - marker.Width()) / 2;
            // The division comes first and drops the remainder: 405 spare pixels give 40 * 6 =
            // 240, not 243.
            const int32_t y = (picture->Height() - marker.Height()) / 10 * 6;
            marker.Draw(dc, x, y, marker.SizeRect(), nullptr);
        }
    }
    return picture;
}

const CQZBitmap* GetTableGraphic(int32_t kind, int32_t tableType, const CTable* seats, bool privateTable)
{
    if (kind < 0 || kind >= kKinds || tableType < 0 || tableType >= kTableTypes)
        return nullptr;
    Cache& cache = TheCache();
    // Kind 2 with type 1 is public entry 2 * 4 + 1 = 9. Private tables have one entry per kind,
    // whatever their type.
    std::unique_ptr<CQZBitmap>& entry =
        privateTable ? cache.privateTables[size_t(kind)] : cache.publicTables[size_t(kind * kTableTypes + tableType)];
    if (!entry)
        entry = LoadTableGraphics(kind, tableType, seats, privateTable);
    return entry.get();
}

void ClearTableGraphics()
{
    FreeTableGraphics();
}

void FreeTableGraphics()
{
    // The counters are left alone, so they keep running across a clearing of the cache.
    Cache& cache = TheCache();
    for (auto& p : cache.publicTables)
        p.reset();
    for (auto& p : cache.privateTables)
        p.reset();
}

TableGraphicsCounts TableGraphicsCounters()
{
    return TheCache().counts;
}
