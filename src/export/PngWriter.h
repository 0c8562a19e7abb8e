#pragma once

#include <QByteArray>
#include <QtGlobal>

class QImage;
class QIODevice;

// Writes 8-bit RGB PNG files (no alpha) from Format_RGB32 rows, a band of
// rows at a time. Each band is filtered and deflated on its own, so bands
// may be encoded on different threads at once; the writer joins them in
// picture order into one zlib stream. A large picture thus encodes on every
// core and never has to be held whole.
//
// Usage: Begin, then Append every band from top to bottom (the last one
// encoded with `last` set), then Finish. Each step returns false when the
// device refuses the bytes or the bands do not add up to the picture.
class CPngWriter {
public:
    // One band's share of the compressed picture data.
    struct Band {
        QByteArray deflated; // raw deflate data, ended by a sync flush or, for the last band, the final block
        quint32 adler = 1; // Adler-32 of the band's filtered bytes
        qint64 filteredLength = 0; // the number of those bytes
        int rows = 0;
        bool last = false; // whether the band ends the stream
    };

    CPngWriter(QIODevice& device, int width, int height);

    // Filters and deflates `rows` (Format_RGB32, the picture's width). Safe
    // to call on any thread; it touches nothing but its arguments.
    static Band EncodeBand(const QImage& rows, bool last);

    bool Begin();
    bool Append(const Band& band);
    bool Finish();

    // Encodes a whole picture, its bands on one thread per core.
    static bool Write(const QImage& image, QIODevice& device);

    // Bytes of filtered data for `rows` rows of `width` pixels: a filter byte
    // and three bytes per pixel each. Large pictures pass 2^31 bytes.
    static qint64 FilteredLength(qint64 width, qint64 rows);
    // The Adler-32 of two pieces of data joined, from the sums of each.
    static quint32 CombineAdler(quint32 first, quint32 second, qint64 secondLength);
private:
    bool WriteChunk(const char* type, const QByteArray& data);
    bool WriteData(const QByteArray& bytes);

    QIODevice& m_device;
    int m_width;
    int m_height;
    qint64 m_rowsWritten = 0;
    quint32 m_adler = 1;
    bool m_lastSeen = false;
};
