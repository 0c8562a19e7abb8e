#pragma once

#include <QString>
#include <QStringList>

// What the program was asked to do on its command line.
struct CCommandLine {
    enum class Action { OpenEditor, ExportPng, ShowHelp, ShowVersion, Error };

    Action action = Action::OpenEditor;
    QStringList files; // to open, or the one mockup to export
    QString output; // -o for the export; empty: next to the mockup
    QString error; // one line for stderr when action is Error

    static CCommandLine Parse(const QStringList& arguments); // without the program name
    static QString Usage();
};
