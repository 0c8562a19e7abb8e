// Feeds arbitrary bytes through the loading path of a mockup file (the
// mockup reader on the file's UTF-8) and through the reader of decoded text;
// both must see the same entities. Writes the entities back and reads that
// text again: the second reading must give the same entities, and writing
// them must give the same text.
#include "document/ByteText.h"
#include "document/MockupFormat.h"
#include "document/WideText.h"
#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// A width or height the format can hold: it stores them as 32-bit integers,
// so a rectangle from -2147483648 to 0 cannot be written exactly.
bool SpanFits(double from, double to) {
    const double span = to - from;
    return span >= std::numeric_limits<int>::min() && span <= std::numeric_limits<int>::max();
}

void RequireSameStoredState(const CDiagramEntity& first, const CDiagramEntity& second) {
    const EntityRecord& a = first.m_record;
    const EntityRecord& b = second.m_record;
    Require(a.kindName == b.kindName);
    Require(a.group == b.group);
    Require(a.hasProperties == b.hasProperties);
    Require(a.left == b.left && a.top == b.top);
    if (SpanFits(a.left, a.right)) {
        Require(a.right == b.right);
    }
    if (SpanFits(a.top, a.bottom)) {
        Require(a.bottom == b.bottom);
    }
    // Kinds without properties never store their text and scroll bars.
    if (a.hasProperties != 0) {
        Require(a.text == b.text);
        Require(a.horizontalScrollBar == b.horizontalScrollBar);
        Require(a.verticalScrollBar == b.verticalScrollBar);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // A file with a zero byte is refused before it is read.
    const CByteText bytes(input.constData());
    CWideText text;
    text.FromUtf8(bytes);

    CDiagramEntityList first;
    const bool textRead = ReadEntitiesXml(first, text.ToString(), true);
    Require(!first.IsModified());
    const QString written = WriteEntitiesXml(first, false);

    CDiagramEntityList fromFile;
    const bool fileRead = ReadEntitiesXmlUtf8(fromFile, bytes.ToByteArray(), true) != MockupTextKind::NotXml;
    Require(fileRead == textRead);
    Require(WriteEntitiesXml(fromFile, false) == written);

    CDiagramEntityList second;
    Require(ReadEntitiesXml(second, written, true));
    Require(second.GetCount() == first.GetCount());
    for (int i = 0; i < first.GetCount(); ++i) {
        RequireSameStoredState(*first.GetAt(i), *second.GetAt(i));
    }
    const QString rewritten = WriteEntitiesXml(second, false);
    CDiagramEntityList third;
    ReadEntitiesXml(third, rewritten, true);
    Require(WriteEntitiesXml(third, false) == rewritten);
    return 0;
}
