/*
 * Checks CCommandLine::Parse against a table of argument lists. Each row compares the chosen
 * action, the collected files and the -o output, and checks whether an error text was set.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

TEST(CommandLineTest, ParsesActionsFilesAndErrors) {
    using Action = CCommandLine::Action;
    struct Row {
        const char* name;
        QStringList arguments;
        Action action;
        QStringList files;
        QString output;
    };
    // The rows show three things. On an error the parser still reports the files and output it
    // gathered. --help wins over file names. A lone dash is taken as a file name, not an option.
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
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CCommandLine parsed = CCommandLine::Parse(row.arguments);
        EXPECT_EQ(parsed.action, row.action);
        EXPECT_EQ(parsed.files, row.files);
        EXPECT_EQ(parsed.output, row.output);
        // The error text must be non-empty exactly when the action is Error, and empty for every
        // other action.
        EXPECT_EQ(parsed.error.isEmpty(), row.action != Action::Error);
    }
}
