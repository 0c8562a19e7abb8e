#pragma once

#include "framework/CmdTarget.h"

#include <QString>
#include <vector>

class CCommandRegistry;
class CRecentFileList;
class CSkelvarDoc;
class CViewPreferences;
class QPrinter;

// What the main frame and the document windows need of the application.
// The application creates the frame, so the frame reaches it through this
// and never through the application's class. It is a command target: the
// last link of the command chain.
class IShellApplication : public CCmdTarget {
public:
    // The open documents in the order they were opened.
    virtual std::vector<CSkelvarDoc*> Documents() const = 0;
    // Opens the file in a new window, or activates the window that already
    // shows it; null (after telling the user) when it cannot be read.
    virtual CSkelvarDoc* OpenDocumentFile(const QString& path) = 0;
    // Forgets a document whose last window has closed.
    virtual void RemoveDocument(CSkelvarDoc* document) = 0;
    // Writes the frame's layout and the settings.
    virtual void SaveState() = 0;

    // The printer Print Setup sets up and every print uses.
    virtual QPrinter& Printer() = 0;
    virtual const CRecentFileList& RecentFiles() const = 0;
    virtual CViewPreferences& ViewPreferences() const = 0;
    // The rows of the commands the application handles.
    virtual const CCommandRegistry& CommandRows() const = 0;
};
