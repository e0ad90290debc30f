#include "platform/ui/bitmap.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <utility>

#include "platform/sys/file_io.h"

namespace ui {

bool Bitmap::Create(int32_t width, int32_t height, ColorRef fill)
{
    Reset();
    if (width <= 0 || height <= 0)
        return false;
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return false;
    image.fill(ToArgb(fill));
    m_image = std::move(image);
    m_sourceDepth = 32;
    return true;
}

bool Bitmap::LoadFile(const std::string& path)
{
    Reset();
    std::string bytes;
    if (platform::ReadFile(path, bytes) != 0)
        return false;
    return LoadData(bytes.data(), bytes.size());
}

bool Bitmap::LoadFileWhenUsed(const std::string& path)
{
    Reset();
    QImageReader reader(QString::fromStdString(path));
    const QSize size = reader.size();
    const QImage::Format format = reader.imageFormat();
    // A reader that cannot tell the size or depth from the header decodes the whole file now.
    if (!reader.canRead() || !size.isValid() || size.isEmpty() || format == QImage::Format_Invalid)
        return LoadFile(path);
    m_pending = path;
    m_pendingSize = size;
    m_sourceDepth = QImage::toPixelFormat(format).bitsPerPixel();
    return true;
}

void Bitmap::DecodePending() const
{
    const std::string path = std::exchange(m_pending, std::string());
    std::string bytes;
    Bitmap decoded;
    if (platform::ReadFile(path, bytes) == 0)
        decoded.LoadData(bytes.data(), bytes.size());
    m_image = std::move(decoded.m_image);
    if (m_image.isNull())
        m_sourceDepth = 0;
}

bool Bitmap::LoadData(const void* data, size_t size)
{
    Reset();
    if (data == nullptr || size == 0 || size > size_t(INT32_MAX))
        return false;
    QByteArray bytes = QByteArray::fromRawData(static_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage image = reader.read();
    if (image.isNull())
        return false;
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
}

ColorRef Bitmap::Pixel(int32_t x, int32_t y) const
{
    Decode();
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return kInvalidColor;
    return FromArgb(reinterpret_cast<const uint32_t*>(m_image.constScanLine(y))[x]);
}

void Bitmap::SetPixel(int32_t x, int32_t y, ColorRef color)
{
    Decode();
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return;
    reinterpret_cast<uint32_t*>(m_image.scanLine(y))[x] = ToArgb(color);
}

void Bitmap::Adopt(QImage image)
{
    Reset();
    if (image.isNull())
        return;
    m_sourceDepth = image.depth();
    m_image = image.format() == QImage::Format_RGB32 ? std::move(image) : image.convertToFormat(QImage::Format_RGB32);
}

} // namespace ui
