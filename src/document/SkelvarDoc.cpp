#include "document/SkelvarDoc.h"

#include "document/ByteText.h"
#include "document/MockupFormat.h"
#include "document/WideText.h"
#include "document/XmlParser.h"
#include "framework/Archive.h"

#include <cstring>

namespace {

constexpr qsizetype kBlockSize = 4096;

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
    CByteText bytes;
    char block[kBlockSize + 2];
    for (;;) {
        std::memset(block, 0, sizeof block);
        const qsizetype count = archive.Read(block, kBlockSize);
        if (count <= 0) {
            break;
        }
        // A mockup never holds a zero byte; a file with one is of another kind,
        // and reading on would splice the text around the zeros.
        if (static_cast<qsizetype>(std::strlen(block)) != count) {
            archive.Fail(QStringLiteral("the file is not a mockup (it holds binary data)"));
            return;
        }
        bytes += block;
    }
    if (archive.HasFailed()) {
        return;
    }
    CWideText text;
    text.FromUtf8(bytes);
    if (!ReadEntitiesXml(m_entities, text.ToString(), true)) {
        archive.Fail(QStringLiteral("the file is not a well-formed mockup (it may be damaged, or of another kind)"));
    } else if (m_entities.GetCount() == 0 && !IsMockupOrBlank(text.ToString())) {
        // Opening some other XML file as an empty mockup would let a later
        // save write over it.
        archive.Fail(QStringLiteral("the file is not a mockup (it is XML of another kind)"));
    }
}

bool CSkelvarDoc::IsMockupOrBlank(const QString& text) {
    if (text.trimmed().isEmpty()) {
        return true;
    }
    XML_PARSER parser;
    return parser.Load_Text(text) && parser.Is_Node_Name(u"skelvar");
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
