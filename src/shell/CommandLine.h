#pragma once

#include "export/SnapshotExport.h"

#include <QString>
#include <QStringList>

// What the program was asked to do on its command line.
struct CCommandLine {
    enum class Action { OpenEditor, ExportPng, Export, ShowHelp, ShowVersion, Error };

    Action action = Action::OpenEditor;
    QStringList files; // to open, or the mockups to export
    QString output; // -o: the picture of --export-png, the folder of --export; empty: next to each mockup
    SnapshotFormat format = SnapshotFormat::Png;
    int scale = 1; // --scale, for PNG pictures
    QString error; // one line for stderr when action is Error

    static CCommandLine Parse(const QStringList& arguments); // without the program name
    static QString Usage();
};
