/*
 * Turns the arguments after the program name into a CCommandLine. A CParser walks them with a
 * single index: plain arguments become files, and Value takes option values by moving the same
 * index on. Error keeps only the first message, which also stops the walk. Help and version return
 * at once; otherwise Check tests how the options combine, and any error sets the Error action with
 * the program name in front of the message.
 */
#include "shell/CommandLine.h"

#include <optional>

namespace {

using Action = CCommandLine::Action;

// Compares the name with each format's extension, ignoring case; a name that matches none gives
// nullopt.
std::optional<SnapshotFormat> FormatNamed(const QString& name) {
    for (const SnapshotFormat format : {SnapshotFormat::Png, SnapshotFormat::Pdf, SnapshotFormat::Svg}) {
        if (name.compare(SnapshotExtension(format), Qt::CaseInsensitive) == 0) {
            return format;
        }
    }
    return std::nullopt;
}

// Collects the options one by one; the first mistake ends the parse.
class CParser {
public:
    explicit CParser(const QStringList& arguments) : m_arguments(arguments) {}

    // Example: "--export pdf a.skelvar -- --x" gives Export, format Pdf and the files a.skelvar
    // and --x. --help or --version returns without Check, but an error found before it ends the
    // loop first, so the help is never reached.
    CCommandLine Run() {
        bool optionsEnded = false;
        for (m_next = 0; m_next < m_arguments.size() && m_result.error.isEmpty();) {
            const QString argument = m_arguments[m_next++];
            if (optionsEnded || !IsOption(argument)) {
                m_result.files << argument;
            } else if (argument == QLatin1String("--")) {
                optionsEnded = true;
            } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
                m_result.action = Action::ShowHelp;
                return m_result;
            } else if (argument == QLatin1String("--version") || argument == QLatin1String("-v")) {
                m_result.action = Action::ShowVersion;
                return m_result;
            } else {
                TakeOption(argument);
            }
        }
        if (m_result.error.isEmpty()) {
            Check();
        }
        if (!m_result.error.isEmpty()) {
            m_result.action = Action::Error;
            m_result.error.prepend(QStringLiteral("skelvar: "));
        }
        return m_result;
    }

private:
    // A lone dash is a file name, as it is for most tools.
    static bool IsOption(const QString& argument) {
        return argument.startsWith(QLatin1Char('-')) && argument.size() > 1;
    }

    void TakeOption(const QString& option) {
        if (option == QLatin1String("--export-png")) {
            SetExport(Action::ExportPng, option);
        } else if (option == QLatin1String("--export")) {
            // When the value is missing, Value has already recorded "needs a value", and the
            // isEmpty test keeps that message rather than an unknown-format one.
            const QString name = Value(option);
            if (const auto format = FormatNamed(name)) {
                m_result.format = *format;
                SetExport(Action::Export, option);
            } else if (m_result.error.isEmpty()) {
                Error(QStringLiteral("unknown export format \"%1\" (png, pdf or svg)").arg(name));
            }
        } else if (option == QLatin1String("--scale")) {
            const QString value = Value(option);
            bool number = false;
            // toInt gives 0 for text that is not a number, so "--scale x" and an out-of-range
            // number both get the range message; the scale still counts as given.
            m_result.scale = value.toInt(&number);
            m_scaleGiven = true;
            if (m_result.error.isEmpty() &&
                (!number || m_result.scale < kSmallestSnapshotScale || m_result.scale > kLargestSnapshotScale)) {
                Error(QStringLiteral("--scale takes 1, 2 or 3"));
            }
        } else if (option == QLatin1String("-o") || option == QLatin1String("--output")) {
            // If -o is given twice, the last path wins.
            m_result.output = Value(option);
        } else {
            Error(QStringLiteral("unknown option %1 (try --help)").arg(option));
        }
    }

    // Any second export option, even the same one repeated, is an error, because action has
    // already left OpenEditor.
    void SetExport(Action action, const QString& option) {
        if (m_result.action != Action::OpenEditor) {
            Error(QStringLiteral("%1 cannot be combined with another export").arg(option));
        }
        m_result.action = action;
    }

    // Takes the next argument whatever it looks like, so "-o --help" makes --help the output path.
    QString Value(const QString& option) {
        if (m_next >= m_arguments.size()) {
            Error(QStringLiteral("%1 needs a value").arg(option));
            return QString();
        }
        return m_arguments[m_next++];
    }

    // Only reached when there is no error yet. ShowHelp and ShowVersion have already returned, so
    // the default case is the editor.
    void Check() {
        switch (m_result.action) {
        case Action::ExportPng:
            if (m_result.files.size() != 1) {
                Error(QStringLiteral("--export-png takes exactly one mockup file"));
            }
            break;
        case Action::Export:
            if (m_result.files.isEmpty()) {
                Error(QStringLiteral("--export needs at least one mockup file"));
            } else if (m_scaleGiven && m_result.format != SnapshotFormat::Png) {
                Error(QStringLiteral("--scale only goes with png: PDF and SVG are drawn in lines, not pixels"));
            }
            break;
        default:
            if (!m_result.output.isEmpty()) {
                Error(QStringLiteral("-o only goes with --export or --export-png"));
            } else if (m_scaleGiven) {
                Error(QStringLiteral("--scale only goes with --export or --export-png"));
            }
            break;
        }
    }

    // The first message wins and later ones are dropped, so the user sees the earliest problem.
    void Error(const QString& message) {
        if (m_result.error.isEmpty()) {
            m_result.error = message;
        }
    }

    // This is a reference, so the parser must not outlive the list it was given; Parse uses it
    // only as a temporary.
    const QStringList& m_arguments;
    qsizetype m_next = 0;
    bool m_scaleGiven = false;
    CCommandLine m_result;
};

} // namespace

CCommandLine CCommandLine::Parse(const QStringList& arguments) {
    return CParser(arguments).Run();
}

QString CCommandLine::Usage() {
    return QStringLiteral(
        "Usage: skelvar [FILE...]\n"
        "       skelvar --export FORMAT [--scale N] [-o FOLDER] FILE...\n"
        "       skelvar --export-png FILE [--scale N] [-o OUT.png]\n"
        "\n"
        "Opens the mockups (.skelvar files) in the editor, or renders their\n"
        "snapshots without opening a window: each picture goes next to its\n"
        "mockup, with the format's extension, unless -o names a folder (or, for\n"
        "--export-png, the picture itself). A mockup that cannot be exported is\n"
        "reported and the others are still written.\n"
        "\n"
        "  --export FORMAT     png, pdf (one vector page) or svg\n"
        "  --export-png FILE   render one mockup as a PNG snapshot\n"
        "  --scale N           draw PNG pictures 1, 2 or 3 times as large\n"
        "  -o, --output PATH   where the pictures go\n"
        "  --                  every argument after this is a file\n"
        "  -h, --help          show this text\n"
        "  -v, --version       show the version\n");
}
