#include "document/SkelvarDoc.h"

#include "document/ByteText.h"
#include "document/MockupFormat.h"
#include "document/SkelvarXML.h"
#include "framework/Archive.h"

#include <algorithm>
#include <utility>

namespace {

constexpr qsizetype kBlockSize = 4096;

// UTF-16 text starts with a byte-order mark, or, for the ASCII of XML
// markup, has a zero in every other byte.
bool LooksLikeUtf16(const char* bytes, qsizetype count) {
    if (count >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF'))) {
        return true;
    }
    const qsizetype sample = std::min<qsizetype>(count, 64) & ~qsizetype(1);
    if (sample < 2) {
        return false;
    }
    bool evenZeros = true;
    bool oddZeros = true;
    for (qsizetype i = 0; i < sample; i += 2) {
        evenZeros = evenZeros && bytes[i] == 0 && bytes[i + 1] != 0;
        oddZeros = oddZeros && bytes[i] != 0 && bytes[i + 1] == 0;
    }
    return evenZeros || oddZeros;
}

// Why a file with a zero byte, which no mockup holds, is of another kind.
QString WhyNotText(bool looksLikeUtf16) {
    return looksLikeUtf16
               ? QStringLiteral("the file is UTF-16 text; mockups are UTF-8 (save it as UTF-8 and open it again)")
               : QStringLiteral("the file is not a mockup (it holds binary data)");
}

} // namespace

CSkelvarDoc::CSkelvarDoc() {
    m_entities.SetObserver(this);
}

CSkelvarDoc::~CSkelvarDoc() {
    m_entities.SetObserver(nullptr);
}

QString CSkelvarDoc::GetTemplateString() {
    return QStringLiteral("Skelvar\nSkelvar\nSkelvar\nSkelvar Files (*.skelvar)\n.skelvar\n"
                          "Skelvar.Document\nSkelvar.Document");
}

void CSkelvarDoc::Serialize(CArchive& archive) {
    if (archive.IsStoring()) {
        Store(archive);
    } else {
        Load(archive);
    }
}

void CSkelvarDoc::Store(CArchive& archive) {
    CByteText bytes;
    // The flag is cleared by the save only once the file is safely written.
    bytes.FromUtf16(WriteEntitiesXml(m_entities, false));
    archive.Write(bytes.GetData(), bytes.GetLength());
}

void CSkelvarDoc::Load(CArchive& archive) {
    ClearContainer();
    QByteArray bytes;
    // A file of known size is read at once, with room for the reader's
    // terminator: no copy of a large file as the buffer grows.
    if (const qsizetype known = archive.BytesKnownToRemain(); known > 0) {
        bytes.reserve(known + kBlockSize + 1);
    }
    for (;;) {
        // Otherwise blocks as large as what was read so far: few reads for a
        // large stream.
        const qsizetype size = bytes.size();
        const qsizetype spare = bytes.capacity() - size - 1; // the terminator's byte stays free
        const qsizetype block = spare >= kBlockSize ? spare : qMax(kBlockSize, size);
        bytes.resize(size + block);
        const qsizetype count = archive.Read(bytes.data() + size, block);
        bytes.resize(size + qMax<qsizetype>(count, 0));
        if (count <= 0) {
            break;
        }
    }
    if (archive.HasFailed()) {
        return;
    }
    // Looked at before the bytes go to the reader, for the message should
    // the reader find a zero byte, which no mockup holds.
    const bool looksLikeUtf16 = LooksLikeUtf16(bytes.constData(), bytes.size());
    switch (ReadEntitiesXmlUtf8(m_entities, std::move(bytes), true)) {
    case MockupTextKind::NotXml:
        archive.Fail(CSkelvarXML::Of(m_entities).SourceHeldZero() ? WhyNotText(looksLikeUtf16)
                                                                  : QStringLiteral("the file is not a well-formed mockup "
                                                                                   "(it may be damaged, or of another kind)"));
        break;
    case MockupTextKind::OtherXml:
        // Opening some other XML file as an empty mockup would let a later
        // save write over it.
        if (m_entities.GetCount() == 0) {
            archive.Fail(QStringLiteral("the file is not a mockup (it is XML of another kind)"));
        }
        break;
    case MockupTextKind::Blank:
        if (!m_acceptsBlankFile) {
            archive.Fail(QStringLiteral("the file is empty"));
        }
        break;
    case MockupTextKind::Mockup:
        break;
    }
}

bool CSkelvarDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument()) {
        return false;
    }
    ClearContainer();
    return true;
}

void CSkelvarDoc::DeleteContents() {
    ClearContainer();
}

void CSkelvarDoc::ClearContainer() {
    m_entities.RemoveAll();
    m_entities.ClearUndo();
    m_entities.SetModified(false);
}
