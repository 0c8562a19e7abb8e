#pragma once

#include <QProcessEnvironment>
#include <QString>

// Whether the editor's windows can be shown in this environment: a platform
// that needs no display was chosen (QT_QPA_PLATFORM), or the X or Wayland
// display named by the environment accepts a connection. Qt itself aborts
// the process when its display is missing or stale, so ask before the
// application object is made.
bool CanShowWindows(const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// The one line to print when no display was found.
QString NoDisplayMessage();
