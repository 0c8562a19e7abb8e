// Plays a running editor for the crash test: opens a mockup, edits it, lets
// it be autosaved twice, edits it once more without an autosave, says so on
// stdout and then either waits to be killed ("crash") or ends normally
// ("clean").

#include "recovery/Autosaver.h"
#include "recovery/RecoveryStore.h"
#include "document/SkelvarDoc.h"
#include "model/DiagramEntity.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>
#include <cstring>

namespace {

// An edit in place, announced as the canvas announces it.
void Edit(CSkelvarDoc& document, const char* text) {
    document.GetData()->GetAt(0)->SetText(QString::fromUtf8(text));
    document.GetData()->SetModified(true);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName("Skelvar");
    QCoreApplication::setApplicationName("Skelvar");
    if (argc != 3) {
        std::fprintf(stderr, "usage: recovery_crash_helper crash|clean MOCKUP\n");
        return 2;
    }
    CRecoveryStore store;
    CSkelvarDoc document;
    if (!store.IsUsable() || !document.OnOpenDocument(QString::fromLocal8Bit(argv[2]))) {
        return 3;
    }
    CAutosaver autosaver(document, store);
    for (const char* text : {"first autosave", "second autosave"}) {
        Edit(document, text);
        autosaver.AutosaveNow();
        autosaver.WaitForWriter();
    }
    Edit(document, "edit after the last autosave");
    if (!autosaver.IsDue()) {
        return 4;
    }
    std::printf("autosaved\n");
    std::fflush(stdout);
    if (std::strcmp(argv[1], "crash") == 0) {
        for (;;) {
            QThread::sleep(1);
        }
    }
    return 0;
}
