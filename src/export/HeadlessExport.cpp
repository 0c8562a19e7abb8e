/*
 * Runs the command-line snapshot exports without a window, for one PNG or for a batch of mockups.
 * ExportOne opens each mockup in its own document, wired to a console host that turns failures
 * into stderr lines, and passes its data to ExportSnapshot; TargetFor picks each output path.
 * PrepareHeadlessRun must come before the application object, since it chooses the offscreen
 * platform and puts a filter in front of Qt's message handler.
 */
#include "export/HeadlessExport.h"

#include "export/ConsoleDocumentHost.h"
#include "document/SkelvarDoc.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <cstdio>
#include <unistd.h>

namespace {

// Up to this many mockups finish too quickly for progress lines to help.
constexpr qsizetype kQuietBatchSize = 3;

// The handler in place before the filter; messages the filter lets through go to it.
QtMessageHandler g_qtMessageHandler = nullptr;

// Scripts and containers usually run without XDG_RUNTIME_DIR, and Qt says so
// on every start; the export needs no runtime folder.
void DropRuntimeDirNotice(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR"))) {
        return;
    }
    g_qtMessageHandler(type, context, message);
}

// Opens the mockup and writes its snapshot; false after one line on stderr.
bool ExportOne(const QString& mockupPath, const QString& target, SnapshotFormat format, int scale) {
    CConsoleDocumentHost host;
    // The host is declared first, so the document that points to it is destroyed before it.
    CSkelvarDoc document;
    document.SetHost(&host);
    if (!document.OnOpenDocument(mockupPath)) {
        return false; // the document has said why
    }
    QString error;
    if (!ExportSnapshot(*document.GetData(), target, format, scale, &error)) {
        host.ShowError(QStringLiteral("Cannot export \"%1\": %2").arg(mockupPath, error));
        return false;
    }
    return true;
}

QString TargetFor(const QString& mockupPath, SnapshotFormat format, const QString& outputFolder) {
    // With a folder, only the snapshot's file name is kept, so mockups of one name from different
    // folders meet on one path there.
    const QString besideMockup = SnapshotPathFor(QFileInfo(mockupPath).absoluteFilePath(), format);
    if (outputFolder.isEmpty()) {
        return besideMockup;
    }
    return QDir(outputFolder).filePath(QFileInfo(besideMockup).fileName());
}

} // namespace

void PrepareHeadlessRun() {
    // A platform already chosen in the environment is left alone.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (g_qtMessageHandler == nullptr) {
        g_qtMessageHandler = qInstallMessageHandler(DropRuntimeDirNotice);
    }
}

int ExportPngFromCommandLine(const QString& mockupPath, const QString& outputPath, int scale) {
    const QString target = outputPath.isEmpty() ? TargetFor(mockupPath, SnapshotFormat::Png, QString()) : outputPath;
    return ExportOne(mockupPath, target, SnapshotFormat::Png, scale) ? 0 : 1;
}

bool ShowsExportProgress(qsizetype count, bool stderrIsTerminal) {
    // Four mockups on a terminal show progress; three, or any count with stderr redirected, do
    // not.
    return stderrIsTerminal && count > kQuietBatchSize;
}

int ExportMockupsFromCommandLine(const QStringList& mockupPaths, SnapshotFormat format, int scale,
                                 const QString& outputFolder) {
    CConsoleDocumentHost host;
    // A folder that cannot be made fails the run before any mockup is opened.
    if (!outputFolder.isEmpty() && !QDir().mkpath(outputFolder)) {
        host.ShowError(QStringLiteral("Cannot make the folder \"%1\".").arg(outputFolder));
        return 1;
    }
    const bool progress = ShowsExportProgress(mockupPaths.size(), isatty(STDERR_FILENO) != 0);
    QSet<QString> written;
    int failures = 0;
    for (qsizetype i = 0; i < mockupPaths.size(); ++i) {
        const QString& mockup = mockupPaths[i];
        if (progress) {
            std::fprintf(stderr, "[%lld/%lld] %s\n", static_cast<long long>(i + 1),
                         static_cast<long long>(mockupPaths.size()), mockup.toLocal8Bit().constData());
        }
        // Two mockups of one name from different folders would share a picture.
        const QString target = TargetFor(mockup, format, outputFolder);
        if (written.contains(target)) {
            host.ShowError(QStringLiteral("Cannot export \"%1\": another mockup of the same name was just "
                                          "exported to \"%2\".")
                               .arg(mockup, target));
            ++failures;
            continue;
        }
        if (ExportOne(mockup, target, format, scale)) {
            // Only successful targets are recorded, so after a failure another mockup of the same
            // name may still take that path.
            written.insert(target);
        } else {
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
