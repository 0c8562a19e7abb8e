#include "export/PngWriter.h"

#include "export/OrderedBandRunner.h"

#include <QIODevice>
#include <QImage>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>
#include <zlib.h>

namespace {

constexpr size_t kBytesPerPixel = 3;

// Mockups are mostly white: after the Up filter whole rows are zero and the
// rest is mostly runs, so run-length matches alone compress them well. On a
// mixed mockup of 100,000 controls, zlib's level 5 made the whole export
// about a third slower for files a fifth smaller. With run-length matches
// the level only has to be above 0.
constexpr int kCompressionLevel = 1;

// The zlib stream header for a 32 KB window and the fastest level (a
// multiple of 31, as the format requires).
constexpr std::array<char, 2> kZlibHeader{'\x78', '\x01'};

// PNG's chunk lengths are signed 32-bit numbers; larger data goes in several
// IDAT chunks, which the format joins.
constexpr qsizetype kLargestChunk = qsizetype(1) << 30;

// Rows per band when a whole picture is encoded: about a megapixel each.
constexpr qint64 kEncodeBandPixels = 1 << 20;

constexpr unsigned char kFilterSub = 1;
constexpr unsigned char kFilterUp = 2;

QByteArray BigEndian32(quint32 value) {
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian(value, bytes.data());
    return bytes;
}

// Writes the differences of a pixel's red, green and blue bytes from those
// of `reference`, modulo 256; returns where the next pixel goes.
unsigned char* PutDifference(unsigned char* out, QRgb pixel, QRgb reference) {
    out[0] = static_cast<unsigned char>(qRed(pixel) - qRed(reference));
    out[1] = static_cast<unsigned char>(qGreen(pixel) - qGreen(reference));
    out[2] = static_cast<unsigned char>(qBlue(pixel) - qBlue(reference));
    return out + kBytesPerPixel;
}

// Filters one row of pixels into `filtered`: the filter byte, then three
// bytes a pixel. The first row of a band has no row above it in the band,
// so it is filtered against its left neighbours (black left of the first);
// every other row against the row above, which turns the white between
// controls into zeros.
void FilterRow(const QRgb* row, const QRgb* above, int width, unsigned char* filtered) {
    unsigned char* out = filtered + 1;
    if (above != nullptr) {
        filtered[0] = kFilterUp;
        // Most of a row repeats the row above: such runs become zeros
        // without taking each pixel apart.
        constexpr int kRun = 8;
        int x = 0;
        for (; x + kRun <= width; x += kRun) {
            if (std::memcmp(row + x, above + x, kRun * sizeof(QRgb)) == 0) {
                std::memset(out, 0, kRun * kBytesPerPixel);
                out += kRun * kBytesPerPixel;
                continue;
            }
            for (int i = x; i < x + kRun; ++i) {
                out = PutDifference(out, row[i], above[i]);
            }
        }
        for (; x < width; ++x) {
            out = PutDifference(out, row[x], above[x]);
        }
        return;
    }
    filtered[0] = kFilterSub;
    for (int x = 0; x < width; ++x) {
        out = PutDifference(out, row[x], x > 0 ? row[x - 1] : qRgb(0, 0, 0));
    }
}

// Raw deflate of a band into a growing byte array.
class CBandDeflater {
public:
    CBandDeflater() {
        m_ok = deflateInit2(&m_stream, kCompressionLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_RLE) == Z_OK;
    }
    ~CBandDeflater() { deflateEnd(&m_stream); }
    CBandDeflater(const CBandDeflater&) = delete;
    CBandDeflater& operator=(const CBandDeflater&) = delete;

    void Feed(const unsigned char* data, size_t length) { Deflate(data, length, Z_NO_FLUSH); }

    // A sync flush ends the band on a byte boundary without ending the
    // stream, so the next band's data can follow it directly.
    QByteArray End(bool last) {
        Deflate(nullptr, 0, last ? Z_FINISH : Z_SYNC_FLUSH);
        return m_ok ? std::move(m_output) : QByteArray();
    }

private:
    void Deflate(const unsigned char* data, size_t length, int flush) {
        if (!m_ok) {
            return;
        }
        m_stream.next_in = const_cast<Bytef*>(data);
        m_stream.avail_in = static_cast<uInt>(length);
        std::array<unsigned char, 1 << 16> buffer;
        int status = Z_OK;
        do {
            m_stream.next_out = buffer.data();
            m_stream.avail_out = static_cast<uInt>(buffer.size());
            status = deflate(&m_stream, flush);
            m_output.append(reinterpret_cast<const char*>(buffer.data()),
                            static_cast<qsizetype>(buffer.size() - m_stream.avail_out));
        } while (status == Z_OK && (m_stream.avail_in > 0 || m_stream.avail_out == 0));
        m_ok = status == Z_OK || status == Z_STREAM_END || status == Z_BUF_ERROR;
    }

    z_stream m_stream{};
    QByteArray m_output;
    bool m_ok = false;
};

} // namespace

CPngWriter::CPngWriter(QIODevice& device, int width, int height)
    : m_device(device), m_width(width), m_height(height) {}

qint64 CPngWriter::FilteredLength(qint64 width, qint64 rows) {
    return (1 + width * qint64(kBytesPerPixel)) * rows;
}

quint32 CPngWriter::CombineAdler(quint32 first, quint32 second, qint64 secondLength) {
    return static_cast<quint32>(adler32_combine64(first, second, secondLength));
}

CPngWriter::Band CPngWriter::EncodeBand(const QImage& rows, bool last) {
    Band band;
    band.rows = rows.height();
    band.last = last;
    std::vector<unsigned char> filtered(static_cast<size_t>(FilteredLength(rows.width(), 1)));
    CBandDeflater deflater;
    uLong adler = adler32(0, nullptr, 0);
    for (int y = 0; y < rows.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rows.constScanLine(y));
        const auto* above = y > 0 ? reinterpret_cast<const QRgb*>(rows.constScanLine(y - 1)) : nullptr;
        FilterRow(row, above, rows.width(), filtered.data());
        adler = adler32_z(adler, filtered.data(), filtered.size());
        deflater.Feed(filtered.data(), filtered.size());
    }
    band.deflated = deflater.End(last);
    band.adler = static_cast<quint32>(adler);
    band.filteredLength = FilteredLength(rows.width(), rows.height());
    return band;
}

bool CPngWriter::Begin() {
    static const char kSignature[] = "\x89PNG\r\n\x1A\n";
    if (m_width <= 0 || m_height <= 0 || !WriteData(QByteArray(kSignature, 8))) {
        return false;
    }
    QByteArray header = BigEndian32(static_cast<quint32>(m_width)) + BigEndian32(static_cast<quint32>(m_height));
    // 8 bits per sample, true colour, deflate, adaptive filters, no interlace.
    header.append("\x08\x02\x00\x00\x00", 5);
    return WriteChunk("IHDR", header) && WriteChunk("IDAT", QByteArray(kZlibHeader.data(), 2));
}

bool CPngWriter::Append(const Band& band) {
    if (m_lastSeen || band.deflated.isEmpty() || m_rowsWritten + band.rows > m_height) {
        return false;
    }
    for (qsizetype from = 0; from < band.deflated.size(); from += kLargestChunk) {
        if (!WriteChunk("IDAT", band.deflated.mid(from, kLargestChunk))) {
            return false;
        }
    }
    m_adler = CombineAdler(m_adler, band.adler, band.filteredLength);
    m_rowsWritten += band.rows;
    m_lastSeen = band.last;
    return true;
}

bool CPngWriter::Finish() {
    return m_lastSeen && m_rowsWritten == m_height && WriteChunk("IDAT", BigEndian32(m_adler)) &&
           WriteChunk("IEND", QByteArray());
}

bool CPngWriter::WriteChunk(const char* type, const QByteArray& data) {
    QByteArray typed = QByteArray(type, 4) + data;
    const quint32 crc = static_cast<quint32>(
        crc32_z(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(typed.constData()), size_t(typed.size())));
    return WriteData(BigEndian32(static_cast<quint32>(data.size())) + typed + BigEndian32(crc));
}

bool CPngWriter::WriteData(const QByteArray& bytes) {
    return m_device.write(bytes) == bytes.size();
}

bool CPngWriter::Write(const QImage& image, QIODevice& device) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    if (rgb.isNull()) {
        return false;
    }
    const int bandRows = static_cast<int>(std::clamp<qint64>(kEncodeBandPixels / rgb.width(), 1, rgb.height()));
    const int count = (rgb.height() + bandRows - 1) / bandRows;
    CPngWriter writer(device, rgb.width(), rgb.height());
    if (!writer.Begin()) {
        return false;
    }
    const bool encoded = COrderedBandRunner<Band>::Run(
        count,
        [&](int index) {
            const int top = index * bandRows;
            const int rows = std::min(bandRows, rgb.height() - top);
            // A view of the rows, without copying them.
            const QImage view(rgb.constScanLine(top), rgb.width(), rows, rgb.bytesPerLine(), QImage::Format_RGB32);
            return EncodeBand(view, index == count - 1);
        },
        [&](int, Band&& band) { return writer.Append(band); });
    return encoded && writer.Finish();
}
