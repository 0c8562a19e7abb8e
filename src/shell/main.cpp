/*
 * Parses the arguments once, then either answers on the console (help, version, or an error with
 * exit code 2), runs an export without windows, or starts the editor. Both export branches call
 * PrepareHeadlessRun before the QApplication is built. The editor path first checks for a display
 * and fails with code 1 instead of building an application that cannot show windows.
 */
#include "shell/CommandLine.h"
#include "shell/DisplayCheck.h"
#include "export/HeadlessExport.h"
#include "shell/SkelvarApp.h"

#include <QApplication>
#include <cstdio>

namespace {

// argv[0], the program name, is skipped; the rest is decoded with the local 8-bit encoding.
QStringList ArgumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    return arguments;
}

} // namespace

int main(int argc, char** argv) {
    const CCommandLine commandLine = CCommandLine::Parse(ArgumentsOf(argc, argv));
    switch (commandLine.action) {
    case CCommandLine::Action::ShowHelp:
        std::fputs(CCommandLine::Usage().toLocal8Bit().constData(), stdout);
        return 0;
    case CCommandLine::Action::ShowVersion:
        std::puts("skelvar " SKELVAR_VERSION);
        return 0;
    case CCommandLine::Action::Error:
        std::fprintf(stderr, "%s\n", commandLine.error.toLocal8Bit().constData());
        return 2;
    case CCommandLine::Action::ExportPng: {
        PrepareHeadlessRun();
        QApplication app(argc, argv);
        // Relies on the parser giving this action at least one file.
        return ExportPngFromCommandLine(commandLine.files.first(), commandLine.output, commandLine.scale);
    }
    case CCommandLine::Action::Export: {
        PrepareHeadlessRun();
        QApplication app(argc, argv);
        return ExportMockupsFromCommandLine(commandLine.files, commandLine.format, commandLine.scale,
                                            commandLine.output);
    }
    case CCommandLine::Action::OpenEditor: break;
    }

    if (!CanShowWindows()) {
        std::fprintf(stderr, "%s\n", NoDisplayMessage().toLocal8Bit().constData());
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Skelvar"));
    QApplication::setOrganizationName(QStringLiteral("Skelvar"));
    QApplication::setApplicationVersion(QStringLiteral(SKELVAR_VERSION));
    CSkelvarApp skelvar;
    if (!skelvar.InitInstance(commandLine.files)) {
        return 1; // the user was told why
    }
    return app.exec();
}
