/*
 * Exports a mockup file's snapshot as a PNG with no window: it checks the file, opens it with a
 * console host that reports errors, then renders and writes the picture, returning 0 or 1.
 */
#include "app/HeadlessExport.h"

#include "app/ConsoleDocumentHost.h"
#include "app/SnapshotExport.h"
#include "document/SkelvarDoc.h"

#include <QFileInfo>

int ExportPngFromCommandLine(const QString& mockupPath, const QString& outputPath) {
    CConsoleDocumentHost host;
    if (!QFileInfo(mockupPath).isFile()) {
        host.ShowError(QStringLiteral("\"%1\" is not a readable file.").arg(mockupPath));
        return 1;
    }
    CSkelvarDoc document;
    document.SetHost(&host);
    if (!document.OnOpenDocument(mockupPath)) {
        return 1; // the document has said why
    }
    const QString target =
        outputPath.isEmpty() ? SnapshotPathFor(QFileInfo(mockupPath).absoluteFilePath()) : outputPath;
    // A null render makes SaveSnapshot return false, so that case also ends in this message.
    if (!SaveSnapshot(RenderSnapshot(*document.GetData()), target)) {
        host.ShowError(QStringLiteral("Cannot write the snapshot \"%1\".").arg(target));
        return 1;
    }
    return 0;
}
