/*
 * Answers --version and --help from argv before any QApplication exists, printing one line and
 * returning 0; otherwise it runs an event loop showing a single label.
 */
#include <QApplication>
#include <QLabel>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    // Whichever of the two flags comes first in argv wins.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("skelvar 0.1.0");
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            std::puts("Usage: skelvar [FILE...]");
            return 0;
        }
    }
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Skelvar: the editor window is not built yet."));
    label.resize(480, 120);
    label.show();
    return app.exec();
}
