/*
 * Covers the command-line side of the program: parsing arguments into an action with its files,
 * output, format and scale; when batch export reports progress; export refusing unusable input
 * paths before writing anything; and whether windows can be shown given the display variables of
 * an environment. The parsing cases are a table of rows, each compared field by field with what
 * Parse returns, and an error text is expected exactly when the action is Error. The display check
 * runs against a Unix socket bound in a temporary runtime folder, so it never depends on the
 * session the tests run in.
 */
#include "../framework/RefusedPaths.h"
#include "shell/CommandLine.h"
#include "shell/DisplayCheck.h"
#include "export/HeadlessExport.h"

#include <QTemporaryDir>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

TEST(CommandLineTest, ParsesActionsFilesAndErrors) {
    using Action = CCommandLine::Action;
    struct Row {
        const char* name;
        QStringList arguments;
        Action action;
        QStringList files;
        QString output;
        // Rows that leave format and scale out expect the parsed defaults, Png and 1.
        SnapshotFormat format = SnapshotFormat::Png;
        int scale = 1;
    };
    // Error rows still expect whatever was parsed before the fault: the two-file export keeps both
    // files, the out-of-range scale keeps 4, a non-numeric scale leaves 0 and a vector format with
    // a scale keeps both.
    const Row rows[] = {
        {"nothing opens an empty editor", {}, Action::OpenEditor, {}, ""},
        {"files to open", {"a.skelvar", "b.skelvar"}, Action::OpenEditor, {"a.skelvar", "b.skelvar"}, ""},
        {"help wins", {"a.skelvar", "--help"}, Action::ShowHelp, {"a.skelvar"}, ""},
        {"version", {"-v"}, Action::ShowVersion, {}, ""},
        {"export next to the mockup", {"--export-png", "m.skelvar"}, Action::ExportPng, {"m.skelvar"}, ""},
        {"export with output", {"--export-png", "m.skelvar", "-o", "x.png"}, Action::ExportPng, {"m.skelvar"},
         "x.png"},
        {"export without a file", {"--export-png"}, Action::Error, {}, ""},
        {"export of two files", {"--export-png", "a", "b"}, Action::Error, {"a", "b"}, ""},
        {"-o without a name", {"--export-png", "m", "-o"}, Action::Error, {"m"}, ""},
        {"-o without export", {"m", "-o", "x.png"}, Action::Error, {"m"}, "x.png"},
        {"unknown option", {"--frobnicate"}, Action::Error, {}, ""},
        {"a lone dash is a file", {"-"}, Action::OpenEditor, {"-"}, ""},
        {"double dash ends the options", {"--", "-x.skelvar", "--help"}, Action::OpenEditor, {"-x.skelvar", "--help"}, ""},
        {"export of a dash file", {"--export-png", "--", "-x.skelvar"}, Action::ExportPng, {"-x.skelvar"}, ""},
        {"scaled png export", {"--export-png", "m", "--scale", "3"}, Action::ExportPng, {"m"}, "", SnapshotFormat::Png, 3},
        {"batch pdf into a folder", {"--export", "pdf", "-o", "out", "a", "b"}, Action::Export, {"a", "b"}, "out",
         SnapshotFormat::Pdf},
        {"batch svg", {"--export", "SVG", "a"}, Action::Export, {"a"}, "", SnapshotFormat::Svg},
        {"batch png at scale 2", {"--scale", "2", "--export", "png", "a"}, Action::Export, {"a"}, "", SnapshotFormat::Png,
         2},
        {"batch without files", {"--export", "png"}, Action::Error, {}, ""},
        {"unknown format", {"--export", "gif", "a"}, Action::Error, {}, ""},
        {"format missing", {"--export"}, Action::Error, {}, ""},
        {"scale out of range", {"--export", "png", "--scale", "4", "a"}, Action::Error, {}, "", SnapshotFormat::Png, 4},
        {"scale not a number", {"--export", "png", "--scale", "x", "a"}, Action::Error, {}, "", SnapshotFormat::Png, 0},
        {"scale of a vector format", {"--export", "pdf", "--scale", "2", "a"}, Action::Error, {"a"}, "",
         SnapshotFormat::Pdf, 2},
        {"scale without export", {"--scale", "2", "a"}, Action::Error, {"a"}, "", SnapshotFormat::Png, 2},
        {"two exports at once", {"--export-png", "--export", "pdf", "a"}, Action::Error, {}, "", SnapshotFormat::Pdf},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CCommandLine parsed = CCommandLine::Parse(row.arguments);
        EXPECT_EQ(parsed.action, row.action);
        EXPECT_EQ(parsed.files, row.files);
        EXPECT_EQ(parsed.output, row.output);
        EXPECT_EQ(parsed.format, row.format);
        EXPECT_EQ(parsed.scale, row.scale);
        // Every row that is not an error also proves that parsing left no message behind.
        EXPECT_EQ(parsed.error.isEmpty(), row.action != Action::Error);
    }
}

TEST(CommandLineTest, BatchExportShowsProgressOnlyForManyFilesOnATerminal) {
    // Progress needs both: at least four files and a true second argument; three files fall just
    // below the threshold and a hundred files with false show none.
    EXPECT_FALSE(ShowsExportProgress(3, true));
    EXPECT_TRUE(ShowsExportProgress(4, true));
    EXPECT_FALSE(ShowsExportProgress(100, false));
}

TEST(CommandLineTest, ExportRefusesWhatCannotBeAMockupWithoutWaitingForIt) {
    QTemporaryDir dir;
    const QString output = dir.filePath("pictures");
    for (const RefusedPath& path : MakeRefusedPaths(dir.path())) {
        SCOPED_TRACE(path.name);
        // Both export entry points are expected to return 1 for every refused path; the checks
        // after the loop prove that neither wrote a picture.
        EXPECT_EQ(ExportMockupsFromCommandLine({path.path}, SnapshotFormat::Png, 1, output), 1);
        EXPECT_EQ(ExportPngFromCommandLine(path.path, dir.filePath("one.png"), 1), 1);
    }
    EXPECT_TRUE(QDir(output).isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath("one.png")));
}

namespace {

// A listening socket in a temporary folder, standing in for a display server.
class FakeDisplayServer {
public:
    // A failed bind or listen is reported as a test expectation, not an exception, so it shows up
    // in the test that made the server.
    explicit FakeDisplayServer(const QString& path) : m_fd(socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        EXPECT_EQ(bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(listen(m_fd, 4), 0);
    }
    // Closing the descriptor leaves the socket file in place; the temporary folder takes it away
    // when it is removed.
    ~FakeDisplayServer() { close(m_fd); }

private:
    int m_fd;
};

} // namespace

TEST(CommandLineTest, WindowsNeedADisplayThatAnswers) {
    QTemporaryDir runtime;
    // Declared after the runtime folder, so the socket is closed before the folder is deleted.
    const FakeDisplayServer wayland(runtime.filePath("wayland-7"));
    struct Row {
        const char* name;
        QStringList variables; // NAME=VALUE
        bool canShow;
    };
    // Only wayland-7 names the listening socket: :97 and wayland-8 name displays nothing answers,
    // QT_QPA_PLATFORM=xcb makes the X display decide even though a Wayland socket answers, and
    // offscreen needs no display at all.
    const Row rows[] = {
        {"nothing set", {}, false},
        {"stale X display", {"DISPLAY=:97"}, false},
        {"malformed X display", {"DISPLAY=nonsense"}, false},
        {"Wayland socket missing", {"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=wayland-8"}, false},
        {"Wayland socket answers", {"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=wayland-7"}, true},
        {"X chosen but stale", {"QT_QPA_PLATFORM=xcb", "DISPLAY=:97", "WAYLAND_DISPLAY=wayland-7"}, false},
        {"a platform without a display", {"QT_QPA_PLATFORM=offscreen"}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh environment per row holds only XDG_RUNTIME_DIR and the row's variables, so the
        // real session's display settings cannot change the result.
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        for (const QString& variable : row.variables) {
            // section splits at the first '=': the part before is the name, and everything after,
            // further '=' signs included, is the value.
            environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
        }
        EXPECT_EQ(CanShowWindows(environment), row.canShow);
    }
}
