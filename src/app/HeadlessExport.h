#pragma once

#include <QString>

// Renders a mockup file's snapshot to a PNG file without a window; an empty
// output puts the picture next to the mockup. Failures are reported as one
// line on stderr. Returns the process exit code.
int ExportPngFromCommandLine(const QString& mockupPath, const QString& outputPath);
