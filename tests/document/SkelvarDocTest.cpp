/*
 * Exercises the mockup document's life cycle through a scripted host: creating, saving and
 * reopening, prompts on close, refusing foreign or damaged files, size and permission failures,
 * and the modified flag and its signals. Each test gets a fresh temporary directory and a document
 * wired to a TestHost and to a template built from the document's own template string, titled
 * Skelvar1. The host returns canned answers for save prompts and save paths and records every
 * question, suggested path and error, so tests check what the document asked and reported. Files
 * are written and read back as raw bytes to check exactly what lands on disk.
 */
#include "../common/FileSizeLimit.h"
#include "document/SkelvarDoc.h"

#include "MockupFixtures.h"
#include "document/MockupFormat.h"
#include "framework/DocTemplate.h"
#include "framework/DocumentHost.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/fsuid.h>
#include <unistd.h>

namespace {

// Answers the document's questions as told and remembers what it was asked.
class TestHost : public IDocumentHost {
public:
    SaveChangesAnswer answer = SaveChangesAnswer::Cancel;
    QString savePath;
    QStringList questions;
    QStringList suggestedPaths;
    QStringList errors;

    SaveChangesAnswer AskSaveChanges(const QString& question) override {
        questions << question;
        return answer;
    }
    QString AskSavePath(const QString& suggestedPath, const QString& filter) override {
        // The suggested path and the filter are joined with '|', which is the form the
        // new-document test compares against.
        suggestedPaths << suggestedPath + u'|' + filter;
        // The stored path is returned as it is; the Save As test clears it so the document gets an
        // empty path back and saves nothing.
        return savePath;
    }
    void ShowError(const QString& message) override { errors << message; }
    // Returns 0 without showing the dialog.
    int ExecDialog(QDialog&) override { return 0; }
};

class SkelvarDocTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the host and template exist before the document
    // is wired to them, and the document is destroyed first.
    SkelvarDocTest() : docTemplate(CSkelvarDoc::GetTemplateString()) {
        doc.SetHost(&host);
        doc.SetDocTemplate(&docTemplate);
        doc.SetTitle(QStringLiteral("Skelvar1"));
    }

    QString PathOf(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // A file that cannot be opened reads as "<unreadable>" rather than as empty, so a missing file
    // never matches expected empty contents.
    static QByteArray ReadFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    // Because these ASSERTs sit in a void helper, a failure returns from the helper only, and the
    // calling test goes on.
    static void WriteFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    CDiagramEntityList& Entities() { return *doc.GetData(); }

    QTemporaryDir dir;
    TestHost host;
    CDocTemplate docTemplate;
    CSkelvarDoc doc;
};

// The template string holds seven newline-separated fields; the extension and registry type name
// are read back through the template built from it.
TEST_F(SkelvarDocTest, TemplateStringHasTheSevenFields) {
    EXPECT_EQ(CSkelvarDoc::GetTemplateString(),
              QStringLiteral("Skelvar\nSkelvar\nSkelvar\nSkelvar Files (*.skelvar)\n.skelvar\n"
                             "Skelvar.Document\nSkelvar.Document"));
    EXPECT_EQ(docTemplate.GetDocString(CDocTemplate::filterExt), QStringLiteral(".skelvar"));
    EXPECT_EQ(docTemplate.GetDocString(CDocTemplate::regFileTypeName), QStringLiteral("Skelvar.Document"));
}

TEST_F(SkelvarDocTest, NewDocumentIsEmptyAndSavesTheBareFrame) {
    // A control and an undo snapshot are made first, so the checks show OnNewDocument clears both
    // the contents and the undo history.
    AddControl(Entities(), {"Button", 0, 0, 10, 10, "x"});
    Entities().Snapshot();
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(Entities().GetCount(), 0);
    EXPECT_EQ(Entities().GetUndoCount(), 0);
    EXPECT_FALSE(Entities().IsModified());

    host.savePath = PathOf("new.skelvar");
    // With no path yet, DoFileSave asks the host for one, suggesting the title plus the extension
    // along with the filter.
    ASSERT_TRUE(doc.DoFileSave()) << "a document without a file asks for one";
    EXPECT_EQ(host.suggestedPaths, QStringList{"Skelvar1.skelvar|Skelvar Files (*.skelvar)"});
    // The bare frame has no declaration and no trailing line break.
    EXPECT_EQ(ReadFile(host.savePath),
              QByteArray("<skelvar version=\"1.0\" encoding=\"UTF-8\"><controls/></skelvar>"));
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("new.skelvar"));
    EXPECT_EQ(doc.GetPathName(), host.savePath);
}

TEST_F(SkelvarDocTest, SavedMockupOpensWithTheSameControlsAndTexts) {
    FillExampleMockup(Entities());
    AddControl(Entities(), {"Edit", 1, 2, 3, 4, QStringLiteral("Grüße 世界 🙂\r\nnext line"), 0, 1, 1});
    const QString path = PathOf("mockup.skelvar");
    ASSERT_TRUE(doc.DoSave(path));
    EXPECT_FALSE(Entities().IsModified());
    EXPECT_FALSE(doc.IsModified());

    CSkelvarDoc opened;
    opened.SetHost(&host);
    ASSERT_TRUE(opened.OnOpenDocument(path));
    EXPECT_EQ(opened.GetPathName(), path);
    ASSERT_EQ(opened.GetData()->GetCount(), 4);
    EXPECT_EQ(opened.GetData()->GetAt(1)->GetText(), QStringLiteral("Item 1\r\nItem 2\r\nItem 3"));
    EXPECT_EQ(opened.GetData()->GetAt(3)->GetText(), QStringLiteral("Grüße 世界 🙂\r\nnext line"));
    EXPECT_EQ(WriteEntitiesXml(*opened.GetData(), false), WriteEntitiesXml(Entities(), false));

    EXPECT_TRUE(opened.SaveModified());
    EXPECT_TRUE(host.questions.isEmpty()) << "closing an unchanged document asks nothing";
    EXPECT_TRUE(host.errors.isEmpty());
}

TEST_F(SkelvarDocTest, FilesAcrossAndOnBlockBoundariesLoadCompletely) {
    // Sizes lie exactly on a 4096-byte multiple, one byte past one, and far beyond.
    for (const qsizetype size : {qsizetype(4096), qsizetype(8192), qsizetype(4097), qsizetype(300000)}) {
        SCOPED_TRACE(size);
        Entities().RemoveAll();
        CDiagramEntity* edit = AddControl(Entities(), {"Edit", 0, 0, 10, 10, "x"});
        const QString path = PathOf("sized.skelvar");
        ASSERT_TRUE(doc.DoSave(path));
        // Grow the text until the file has exactly the wanted size.
        edit->SetText(QString(1 + size - ReadFile(path).size(), u'x'));
        ASSERT_TRUE(doc.DoSave(path));
        ASSERT_EQ(ReadFile(path).size(), size);

        CSkelvarDoc opened;
        ASSERT_TRUE(opened.OnOpenDocument(path));
        ASSERT_EQ(opened.GetData()->GetCount(), 1);
        EXPECT_EQ(opened.GetData()->GetAt(0)->GetText(), edit->GetText());
    }
}

TEST_F(SkelvarDocTest, EditAfterOpeningMakesTheCloseAsk) {
    const QString path = PathOf("asked.skelvar");
    FillExampleMockup(Entities());
    ASSERT_TRUE(doc.DoSave(path));
    ASSERT_TRUE(doc.OnOpenDocument(path));
    Entities().GetAt(0)->SetText(QStringLiteral("Changed"));
    // The entity is changed in place and the container is then marked, as an editor would do it.
    Entities().SetModified(true);

    // Cancel refuses the close and writes nothing, Discard allows it and leaves the file as it
    // was, and Save writes to the document's own path without asking for another.
    host.answer = IDocumentHost::SaveChangesAnswer::Cancel;
    EXPECT_FALSE(doc.SaveModified());
    EXPECT_EQ(host.questions, QStringList{QStringLiteral("Save changes to %1?").arg(path)});
    host.answer = IDocumentHost::SaveChangesAnswer::Discard;
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_FALSE(ReadFile(path).contains("Changed"));
    host.answer = IDocumentHost::SaveChangesAnswer::Save;
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_TRUE(ReadFile(path).contains("Changed"));
    EXPECT_FALSE(Entities().IsModified());
    EXPECT_EQ(host.suggestedPaths.size(), 0) << "the file's own path needs no question";
}

TEST_F(SkelvarDocTest, ForeignOrDamagedFilesAreRefusedAndLeftUntouched) {
    struct Row {
        const char* name;
        QByteArray bytes;
    };
    // Each row must fail with exactly one error that names the path, and the file must be left
    // byte for byte as written.
    const Row rows[] = {
        {"truncated", QByteArray(ExampleMockupText()).left(120)},
        {"plain text", "Dear diary,\n"},
        {"two mockups in one", QByteArray(ExampleMockupText()) + ExampleMockupText()},
        {"binary", QByteArray("<skelvar>\0\0\0</skelvar>", 22)},
        {"UTF-16", QByteArray("<\0s\0/\0>\0", 8)},
        {"XML of another kind", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect/></svg>"},
    };
    // The document is filled first, so a count of zero after each refusal shows the failed open
    // still clears the earlier contents.
    FillExampleMockup(Entities());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        host.errors.clear();
        const QString path = PathOf("damaged.skelvar");
        WriteFile(path, row.bytes);
        EXPECT_FALSE(doc.OnOpenDocument(path));
        ASSERT_EQ(host.errors.size(), 1);
        EXPECT_TRUE(host.errors[0].contains(path)) << host.errors[0].toStdString();
        EXPECT_EQ(Entities().GetCount(), 0) << "nothing opened";
        EXPECT_EQ(ReadFile(path), row.bytes);
    }
    // A file that does not exist is refused the same way, with an error naming its path.
    EXPECT_FALSE(doc.OnOpenDocument(PathOf("missing.skelvar")));
    EXPECT_TRUE(host.errors.last().contains(PathOf("missing.skelvar")));
}

TEST_F(SkelvarDocTest, BlankFilesOpenEmptyAndByteOrderMarksAreRead) {
    struct Row {
        const char* name;
        QByteArray bytes;
        int controls;
    };
    // These all open without error and unmodified; the root element's name is not required, as the
    // row with another root still yields one control.
    const Row rows[] = {
        {"empty", "", 0},
        {"white space", " \r\n\t\n", 0},
        {"byte-order mark", QByteArray("\xEF\xBB\xBF") + ExampleMockupText(), 3},
        {"empty mockup", "<skelvar version=\"1.0\" encoding=\"UTF-8\"><controls/></skelvar>", 0},
        {"controls under another root", "<mockup><controls><control type=\"Button\"/></controls></mockup>", 1},
        {"declaration and line breaks",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<skelvar>\r\n <controls>\r\n  <control type=\"Button\"/>"
         "\r\n </controls>\r\n</skelvar>\r\n",
         1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = PathOf("blank.skelvar");
        WriteFile(path, row.bytes);
        ASSERT_TRUE(doc.OnOpenDocument(path));
        EXPECT_EQ(Entities().GetCount(), row.controls);
        EXPECT_FALSE(Entities().IsModified());
    }
    EXPECT_TRUE(host.errors.isEmpty());
}

TEST_F(SkelvarDocTest, DeeplyNestedAndOversizedFilesLoad) {
    // One control sits inside 100000 nested elements and must still be found.
    constexpr int kDepth = 100000;
    const QString path = PathOf("big.skelvar");
    WriteFile(path, QByteArray("<a>").repeated(kDepth) + "<control type=\"Button\"/>" +
                        QByteArray("</a>").repeated(kDepth));
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(Entities().GetCount(), 1);

    // The 4 MiB text goes to the first added control, which comes after the control already
    // loaded, hence index 1 and 20001 controls in all.
    const QString megabytes(4 * 1024 * 1024, u'w');
    for (int i = 0; i < 20000; ++i) {
        AddControl(Entities(), {"Button", double(i), 0, double(i) + 10, 10, i == 0 ? megabytes : "b"});
    }
    ASSERT_TRUE(doc.DoSave(path));
    ASSERT_TRUE(doc.OnOpenDocument(path));
    ASSERT_EQ(Entities().GetCount(), 20001);
    EXPECT_EQ(Entities().GetAt(1)->GetText(), megabytes);
}

TEST_F(SkelvarDocTest, FailedSaveKeepsTheOldFileAndTheChanges) {
    const QString path = PathOf("kept.skelvar");
    FillExampleMockup(Entities());
    ASSERT_TRUE(doc.DoSave(path));
    const QByteArray old = ReadFile(path);

    AddControl(Entities(), {"Edit", 0, 0, 10, 10, QString(100000, u'x')});
    {
        // The block limits the lifetime of the size limit to the one save attempt, before the file
        // and directory are checked.
        const CFileSizeLimit limit(4096);
        EXPECT_FALSE(doc.DoFileSave());
    }
    EXPECT_EQ(ReadFile(path), old);
    ASSERT_EQ(host.errors.size(), 1);
    EXPECT_TRUE(host.errors[0].contains(path));
    EXPECT_TRUE(Entities().IsModified());
    // The failed save must leave no other file behind in the directory.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"kept.skelvar"}) << "no temporary file left";

    host.answer = IDocumentHost::SaveChangesAnswer::Cancel;
    EXPECT_FALSE(doc.SaveModified()) << "the close still asks";
    EXPECT_EQ(host.questions.size(), 1);

    host.errors.clear();
    // The path runs through an existing regular file, so it cannot be created.
    EXPECT_FALSE(doc.DoSave(PathOf("kept.skelvar/inside.skelvar")));
    EXPECT_EQ(host.errors.size(), 1) << "a path that cannot be written";
    EXPECT_TRUE(Entities().IsModified());
}

TEST_F(SkelvarDocTest, SaveAsCommandAsksAndCancelSavesNothing) {
    host.savePath.clear();
    // Even when the dialog yields no path, the command counts as handled and the document keeps no
    // path.
    EXPECT_TRUE(doc.OnCommand(CDocument::ID_FILE_SAVE_AS));
    EXPECT_EQ(host.suggestedPaths.size(), 1);
    EXPECT_TRUE(doc.GetPathName().isEmpty());

    host.savePath = PathOf("as.skelvar");
    EXPECT_TRUE(doc.OnCommand(CDocument::ID_FILE_SAVE_AS));
    EXPECT_EQ(doc.GetPathName(), host.savePath);
    EXPECT_TRUE(QFile::exists(host.savePath));
    // A command id the document does not take is reported as unhandled.
    EXPECT_FALSE(doc.OnCommand(57602)) << "closing belongs to the frame";
}

} // namespace

TEST_F(SkelvarDocTest, Utf16FilesAreRefusedAsUtf16) {
    const QByteArray markup = QByteArray(ExampleMockupText());
    const QString text = QString::fromUtf8(markup);
    // The UTF-16 units are copied in the machine's byte order; swapping each byte pair gives the
    // opposite order.
    const QByteArray littleEndian(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    QByteArray bigEndian = littleEndian;
    for (qsizetype i = 0; i + 1 < bigEndian.size(); i += 2) {
        std::swap(bigEndian[i], bigEndian[i + 1]);
    }
    const struct {
        const char* name;
        QByteArray bytes;
    } rows[] = {
        {"little endian with mark", QByteArray("\xFF\xFE", 2) + littleEndian},
        {"big endian with mark", QByteArray("\xFE\xFF", 2) + bigEndian},
        {"little endian without mark", littleEndian},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        host.errors.clear();
        const QString path = PathOf("wide.skelvar");
        WriteFile(path, row.bytes);
        EXPECT_FALSE(doc.OnOpenDocument(path));
        ASSERT_EQ(host.errors.size(), 1);
        // The error must name UTF-16 itself, not just report a damaged file.
        EXPECT_TRUE(host.errors[0].contains(QStringLiteral("UTF-16 text; mockups are UTF-8")))
            << host.errors[0].toStdString();
    }
}

// Makes file permissions apply to a superuser too, by acting as another user
// towards the file system while it lives.
class FileSystemUser {
public:
    // Only a process whose effective user is 0 switches identity; for any other user the
    // permission bits already apply.
    explicit FileSystemUser(uid_t user) : m_active(geteuid() == 0) {
        if (m_active) {
            setfsgid(user);
            setfsuid(user);
        }
    }
    // Root's file-system identity is put back only when it was changed.
    ~FileSystemUser() {
        if (m_active) {
            setfsuid(0);
            setfsgid(0);
        }
    }

private:
    bool m_active;
};

TEST_F(SkelvarDocTest, SaveIntoAReadOnlyFolderNamesTheFolderAndSuggestsSaveAs) {
    const QString folder = PathOf("locked");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString path = QDir(folder).filePath(QStringLiteral("m.skelvar"));
    ASSERT_TRUE(doc.DoSave(path));
    AddControl(Entities(), {"Button", 0, 0, 72, 22, "OK"});
    // The folder loses write permission entirely; the parent keeps write for its owner only.
    const auto readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(folder, readOnly));
    ASSERT_TRUE(QFile::setPermissions(dir.path(), readOnly | QFile::WriteOwner));
    {
        // Permission bits do not bind the superuser; act as nobody meanwhile.
        const FileSystemUser nobody(65534);
        EXPECT_FALSE(doc.DoFileSave());
    }
    // Write permission is given back so the folder's contents can be removed with the temporary
    // directory.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_EQ(host.errors.size(), 1);
    // The error must name the folder in quotes and suggest Save As.
    EXPECT_TRUE(host.errors[0].contains(QStringLiteral("\"%1\" cannot be written").arg(folder)))
        << host.errors[0].toStdString();
    EXPECT_TRUE(host.errors[0].contains(QStringLiteral("Save As")));
    EXPECT_TRUE(Entities().IsModified());
}

TEST_F(SkelvarDocTest, OneModifiedFlagAndSignalsForEveryEdit) {
    QSignalSpy changed(&doc, &CDocument::contentsChanged);
    QSignalSpy modified(&doc, &CDocument::modifiedChanged);

    AddControl(Entities(), {"Button", 0, 0, 10, 10, "x"});
    AddControl(Entities(), {"Button", 20, 0, 30, 10, "y"});
    EXPECT_TRUE(doc.IsModified()) << "the document's flag is the container's";
    EXPECT_EQ(changed.size(), 2);
    // Two additions emit two change notices, but the modified flag flips only once, so it is
    // announced once.
    ASSERT_EQ(modified.size(), 1) << "only the flip is announced";
    EXPECT_TRUE(modified[0][0].toBool());

    // An entity changed in place by an editor, which then marks the container.
    Entities().GetAt(0)->SetText(QStringLiteral("z"));
    // Marking an already modified container still counts as a change notice; the later count of
    // two flag signals shows it emitted no flag signal.
    Entities().SetModified(true);
    EXPECT_EQ(changed.size(), 3);

    // Saving clears the flag, which is one flag signal and no change notice.
    ASSERT_TRUE(doc.DoSave(PathOf("signals.skelvar")));
    EXPECT_FALSE(Entities().IsModified());
    ASSERT_EQ(modified.size(), 2);
    EXPECT_FALSE(modified[1][0].toBool());
    EXPECT_EQ(changed.size(), 3) << "saving is no edit";

    // Setting the document's flag sets the container's, and the flip is announced again.
    doc.SetModifiedFlag(true);
    EXPECT_TRUE(Entities().IsModified());
    EXPECT_EQ(modified.size(), 3);
}

TEST_F(SkelvarDocTest, ReadingManyControlsIsOneChangeNotice) {
    QSignalSpy changed(&doc, &CDocument::contentsChanged);
    CDiagramEntityList source;
    FillExampleMockup(source);
    ASSERT_GT(source.GetCount(), 1);
    // Reading several controls into the document's list yields a single change notice.
    ASSERT_TRUE(ReadEntitiesXml(Entities(), WriteEntitiesXml(source, false), false));
    EXPECT_EQ(Entities().GetCount(), source.GetCount());
    EXPECT_EQ(changed.size(), 1);

    // After a snapshot and a removal of all controls, the undo that brings them back is one
    // notice.
    Entities().Snapshot();
    Entities().RemoveAll();
    changed.clear();
    Entities().Undo();
    EXPECT_EQ(changed.size(), 1) << "a restore is one edit";
}
