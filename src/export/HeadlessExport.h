#pragma once

#include "export/SnapshotExport.h"

#include <QString>
#include <QStringList>

// The exports of the command line, run without a window. Every failure is
// one line on stderr that names the file; the return value is the process
// exit code.

// Call before the application object is made: chooses the platform that
// needs no display (unless one was chosen) and keeps Qt's start-up notices
// about the environment off stderr, which belongs to the export's own lines.
void PrepareHeadlessRun();

// Renders one mockup's snapshot to a PNG file; an empty output puts the
// picture next to the mockup.
int ExportPngFromCommandLine(const QString& mockupPath, const QString& outputPath, int scale = 1);

// Exports every mockup in `format`, next to each mockup or into
// `outputFolder` (made when missing). A mockup that fails does not stop the
// others; the exit code is non-zero when any failed. With more than a few
// mockups and stderr on a terminal, one progress line per mockup goes there.
int ExportMockupsFromCommandLine(const QStringList& mockupPaths, SnapshotFormat format, int scale,
                                 const QString& outputFolder);

// Whether the batch export shows progress for `count` mockups.
bool ShowsExportProgress(qsizetype count, bool stderrIsTerminal);
