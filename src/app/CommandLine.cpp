/*
 * Turns the arguments after the program name into one action. Help, version, an unknown option and
 * an `-o` with no value return at once, so whichever of these comes first wins. Files and the
 * export flag are only checked after the loop, so options and files may come in any order.
 */
#include "app/CommandLine.h"

CCommandLine CCommandLine::Parse(const QStringList& arguments) {
    CCommandLine result;
    bool exportPng = false;
    // Scanned left to right with early returns, so "-x --help" is an error while "--help -x" shows
    // the help.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            result.action = Action::ShowHelp;
            return result;
        }
        if (argument == QLatin1String("--version") || argument == QLatin1String("-v")) {
            result.action = Action::ShowVersion;
            return result;
        }
        if (argument == QLatin1String("--export-png")) {
            exportPng = true;
        } else if (argument == QLatin1String("-o") || argument == QLatin1String("--output")) {
            if (i + 1 >= arguments.size()) {
                result.action = Action::Error;
                result.error = QStringLiteral("skelvar: %1 needs a file name").arg(argument);
                return result;
            }
            // The pre-increment consumes the next argument as the name, so "-o -h" sets the output
            // to "-h" and does not ask for help.
            result.output = arguments[++i];
        } else if (argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            result.action = Action::Error;
            result.error = QStringLiteral("skelvar: unknown option %1 (try --help)").arg(argument);
            return result;
        } else {
            result.files << argument;
        }
    }
    // Example: "--export-png a.skelvar b.skelvar" is an error because it names two files, and
    // "a.skelvar -o out.png" without the flag is an error too. With neither flag nor `-o`, the
    // action stays OpenEditor even when no file is given, and a repeated `-o` keeps the last name.
    if (exportPng) {
        result.action = Action::ExportPng;
        if (result.files.size() != 1) {
            result.action = Action::Error;
            result.error = QStringLiteral("skelvar: --export-png takes exactly one mockup file");
        }
    } else if (!result.output.isEmpty()) {
        result.action = Action::Error;
        result.error = QStringLiteral("skelvar: -o only goes with --export-png");
    }
    return result;
}

QString CCommandLine::Usage() {
    return QStringLiteral(
        "Usage: skelvar [FILE...]\n"
        "       skelvar --export-png FILE [-o OUT.png]\n"
        "\n"
        "Opens the mockups (.skelvar files) in the editor, or renders one mockup's\n"
        "snapshot as a PNG picture without opening a window (next to the mockup\n"
        "unless -o names the picture).\n"
        "\n"
        "  --export-png FILE   render FILE as a PNG snapshot\n"
        "  -o, --output OUT    where the snapshot goes\n"
        "  -h, --help          show this text\n"
        "  -v, --version       show the version\n");
}
