/*
 * Holds a picture as 32-bit rows, decoded at once or when first needed, with a scale of device
 * pixels per unit. Loading by path prefers an "@2x" file when the screen calls for it and falls
 * back to the plain one. A deferred load reads just the header and notes the path; DecodeRows
 * later fills in the bands of rows asked for, and DecodePending decodes the whole file when bands
 * don't suit. Those two are const yet change the image and its bookkeeping, so even reading one
 * Bitmap from several threads needs outside locking.
 */
#include "platform/ui/bitmap.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImageReader>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>

#include "platform/sys/file_io.h"

namespace ui {
namespace {

// Bands of a sheet of frames: small enough that a frame costs about its own rows. Only a
// large sheet pays for reading its file more than once.
constexpr int32_t kBandRows = 128;
constexpr int32_t kMinBandedRows = 4 * kBandRows;
// Both limits must be met: 1024 x 1024 is read by bands, 100 x 600 is not, having too few pixels.
constexpr int64_t kMinBandedPixels = 1 << 20;
constexpr int kMaxBandReads = 4;

// 0 means not yet worked out; PictureScale then fills it in.
std::atomic<int> g_pictureScale{0};

QSize FileSize(const std::string& path)
{
    return QImageReader(QString::fromStdString(path)).size();
}

} // namespace

// A form of another size than twice belongs to another skin and is not used.
std::string ScaledPictureFile(const std::string& path)
{
    if (PictureScale() < 2)
        return {};
    std::string scaled = ScaledFormPath(path);
    const QSize twice = FileSize(scaled);
    const QSize once = FileSize(path);
    // A missing or unreadable scaled file has an invalid size, which fails the same comparison.
    if (!once.isValid() || once.isEmpty() || twice != once * 2)
        return {};
    return scaled;
}

// The first call settles the scale for later ones. Without a GUI application it settles on 1, and
// SetPictureScale(0) makes the next call work it out again.
int PictureScale()
{
    int scale = g_pictureScale.load(std::memory_order_relaxed);
    if (scale == 0) {
        scale = qGuiApp && qGuiApp->devicePixelRatio() > 1.0 ? 2 : 1;
        g_pictureScale.store(scale, std::memory_order_relaxed);
    }
    return scale;
}

void SetPictureScale(int scale)
{
    g_pictureScale.store(scale, std::memory_order_relaxed);
}

std::string ScaledFormPath(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    const size_t dot = path.rfind('.');
    const size_t at = dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path.size() : dot;
    return path.substr(0, at) + "@2x" + path.substr(at);
}

bool Bitmap::Create(int32_t width, int32_t height, ColorRef fill, int scale)
{
    Reset();
    // The sizes are in units, so the limit applies after scaling; it keeps the bytes of a row,
    // four per pixel, within 32 bits.
    if (width <= 0 || height <= 0 || scale < 1 || int64_t(width) * scale > INT32_MAX / 4 ||
        int64_t(height) * scale > INT32_MAX / 4)
        return false;
    QImage image(width * scale, height * scale, QImage::Format_RGB32);
    if (image.isNull())
        return false;
    image.fill(ToArgb(fill));
    image.setDevicePixelRatio(scale);
    m_image = std::move(image);
    m_sourceDepth = 32;
    m_scale = scale;
    return true;
}

bool Bitmap::LoadFile(const std::string& path)
{
    const std::string scaled = ScaledPictureFile(path);
    return (!scaled.empty() && LoadFileAt(scaled, 2)) || LoadFileAt(path, 1);
}

bool Bitmap::LoadFileAt(const std::string& path, int scale)
{
    Reset();
    std::string bytes;
    if (platform::ReadFile(path, bytes) != 0 || !LoadData(bytes.data(), bytes.size()))
        return false;
    // Set after LoadData, whose Reset puts the scale back to 1.
    m_scale = scale;
    m_image.setDevicePixelRatio(scale);
    return true;
}

bool Bitmap::LoadFileWhenUsed(const std::string& path)
{
    const std::string scaled = ScaledPictureFile(path);
    return (!scaled.empty() && LoadFileWhenUsedAt(scaled, 2)) || LoadFileWhenUsedAt(path, 1);
}

// True means the header could be read; damaged pixel data shows up later, as a null image after
// decoding.
bool Bitmap::LoadFileWhenUsedAt(const std::string& path, int scale)
{
    Reset();
    QImageReader reader(QString::fromStdString(path));
    const QSize size = reader.size();
    const QImage::Format format = reader.imageFormat();
    // A reader that cannot tell the size or depth from the header decodes the whole file now.
    if (!reader.canRead() || !size.isValid() || size.isEmpty() || format == QImage::Format_Invalid)
        return LoadFileAt(path, scale);
    m_scale = scale;
    m_pending = path;
    m_pendingSize = size;
    m_sourceDepth = QImage::toPixelFormat(format).bitsPerPixel();
    m_byBands = size.height() >= kMinBandedRows && int64_t(size.width()) * size.height() >= kMinBandedPixels &&
                reader.supportsOption(QImageIOHandler::ClipRect);
    return true;
}

// Makes at least rows top up to, not including, bottom available, in device pixels. An empty
// range, or a picture not read by bands, decodes everything.
void Bitmap::DecodeRows(int32_t top, int32_t bottom) const
{
    const int32_t height = m_pendingSize.height();
    top = std::max(top, 0);
    bottom = std::min(bottom, height);
    if (!m_byBands || top >= bottom) {
        DecodePending();
        return;
    }
    const size_t bands = size_t((height + kBandRows - 1) / kBandRows);
    if (m_bandsDone.size() != bands)
        m_bandsDone.assign(bands, false);
    // In a sheet 1000 rows high (8 bands), rows 100 to 300 touch bands 0 to 2, so rows 0 to 384
    // are read. Finished bands are trimmed from both ends; one in the middle is read again.
    size_t first = size_t(top / kBandRows), last = size_t((bottom - 1) / kBandRows);
    while (first <= last && m_bandsDone[first])
        ++first;
    while (last > first && m_bandsDone[last])
        --last;
    if (first > last)
        return;
    // Each read decodes the file from its start up to the band: past a few, the rest at once.
    if (m_bandReads >= kMaxBandReads) {
        DecodePending();
        return;
    }
    const int32_t from = int32_t(first) * kBandRows;
    const int32_t to = std::min(int32_t(last + 1) * kBandRows, height);
    QImageReader reader(QString::fromStdString(m_pending));
    reader.setClipRect(QRect(0, from, m_pendingSize.width(), to - from));
    QImage band = reader.read();
    if (band.format() != QImage::Format_RGB32 && !band.isNull())
        band = band.convertToFormat(QImage::Format_RGB32);
    if (m_image.isNull()) {
        m_image = QImage(m_pendingSize, QImage::Format_RGB32); // pages are taken as rows are written
        m_image.setDevicePixelRatio(m_scale);
    }
    // A band of an unexpected size would make the copy below run past its rows, so the whole file
    // is decoded instead.
    if (band.isNull() || m_image.isNull() || band.width() != m_image.width() || band.height() != to - from) {
        DecodePending();
        return;
    }
    ++m_bandReads;
    const size_t bytes = size_t(band.width()) * 4;
    for (int32_t row = from; row < to; ++row)
        std::memcpy(m_image.scanLine(row), band.constScanLine(row - from), bytes);
    for (size_t b = first; b <= last; ++b)
        m_bandsDone[b] = true;
    // With all bands in, nothing is pending and the file is not needed again.
    if (std::find(m_bandsDone.begin(), m_bandsDone.end(), false) == m_bandsDone.end()) {
        m_pending.clear();
        m_bandsDone.clear();
    }
}

void Bitmap::DecodePending() const
{
    m_bandsDone.clear();
    // The path is given up whatever the outcome, so a failed read leaves a null image with depth
    // 0.
    const std::string path = std::exchange(m_pending, std::string());
    std::string bytes;
    // A separate Bitmap takes the data because LoadData resets its object, which would lose
    // m_scale here.
    Bitmap decoded;
    if (platform::ReadFile(path, bytes) == 0)
        decoded.LoadData(bytes.data(), bytes.size());
    m_image = std::move(decoded.m_image);
    if (m_image.isNull())
        m_sourceDepth = 0;
    else
        m_image.setDevicePixelRatio(m_scale);
}

bool Bitmap::LoadData(const void* data, size_t size)
{
    Reset();
    if (data == nullptr || size == 0 || size > size_t(INT32_MAX))
        return false;
    // Wraps the caller's bytes without copying; they need to last only until the read below.
    QByteArray bytes = QByteArray::fromRawData(static_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage image = reader.read();
    if (image.isNull())
        return false;
    // Taken before the conversion, after which the depth would be 32 for any picture.
    m_sourceDepth = image.depth();
    m_image = image.convertToFormat(QImage::Format_RGB32);
    if (m_image.isNull()) {
        Reset();
        return false;
    }
    return true;
}

bool Bitmap::SaveFile(const std::string& path, const char* format, int quality) const
{
    if (IsNull())
        return false;
    Decode();
    return m_image.save(QString::fromStdString(path), format, quality);
}

void Bitmap::Reset()
{
    m_image = QImage();
    m_pending.clear();
    m_pendingSize = QSize();
    m_sourceDepth = 0;
    m_byBands = false;
    m_bandsDone.clear();
    m_bandReads = 0;
    m_scale = 1;
}

// A unit's top-left device pixel: what a unit reads, at any scale.
ColorRef Bitmap::Pixel(int32_t x, int32_t y) const
{
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return kInvalidColor;
    ImageRows(y, y + 1);
    // Decoding may have failed just now and left no image, so the bounds are checked again before
    // a row is touched.
    if (x >= Width() || y >= Height())
        return kInvalidColor;
    return FromArgb(reinterpret_cast<const uint32_t*>(m_image.constScanLine(y * m_scale))[x * m_scale]);
}

void Bitmap::SetPixel(int32_t x, int32_t y, ColorRef color)
{
    // Everything is decoded first, so a band read later cannot overwrite the new colour.
    Decode();
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return;
    // One unit is a square of device pixels: at scale 2, unit (3, 5) fills columns 6 and 7 of rows
    // 10 and 11.
    for (int row = 0; row < m_scale; ++row)
        std::fill_n(reinterpret_cast<uint32_t*>(m_image.scanLine(y * m_scale + row)) + x * m_scale, m_scale,
                    ToArgb(color));
}

void Bitmap::Adopt(QImage image)
{
    Reset();
    if (image.isNull())
        return;
    m_sourceDepth = image.depth();
    m_image = image.format() == QImage::Format_RGB32 ? std::move(image) : image.convertToFormat(QImage::Format_RGB32);
    const double ratio = m_image.devicePixelRatio();
    const int scale = int(ratio);
    // A whole ratio that divides both sides becomes the scale. With 1.5, or 2 on a width of 201,
    // units would not fall on whole pixels, so the picture is taken at scale 1.
    if (scale >= 1 && ratio == scale && m_image.width() % scale == 0 && m_image.height() % scale == 0)
        m_scale = scale;
    else
        m_image.setDevicePixelRatio(1);
}

} // namespace ui
