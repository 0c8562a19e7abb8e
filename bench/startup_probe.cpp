// One cold start, for bench/startup.sh to time:
//
//   startup_probe bare                   a bare QMainWindow, until its first paint
//   startup_probe bare-text              the same with five menu titles and a status
//                                        message: the floor of any window that shows
//                                        text, which must start the font system
//   startup_probe skelvar [FILE]         Skelvar's own start-up (the same steps as
//                                        the skelvar program), until the canvas of
//                                        the active mockup has painted
//   startup_probe write-mockup N PATH    writes a mockup with N controls
//
// A start prints the wall-clock time of its first paint, in nanoseconds since
// the epoch, and ends; the script subtracts the moment it launched the
// process, so the time covers loading, start-up and the first paint, and not
// the shut-down that follows.
#include "BenchMockups.h"

#include "shell/ChildFrame.h"
#include "shell/MainFrame.h"
#include "shell/SkelvarApp.h"
#include "view/SkelvarView.h"
#include "document/SkelvarDoc.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cstdio>

namespace {

// Ends the program once the watched widget has painted.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget* watched) { watched->installEventFilter(this); }

private:
    bool m_done = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool result = QObject::eventFilter(watched, event);
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            // The paint has not run yet: the moment is taken once it has.
            QTimer::singleShot(0, [] {
                const auto now = std::chrono::system_clock::now().time_since_epoch();
                std::printf("%lld\n", static_cast<long long>(std::chrono::nanoseconds(now).count()));
                QCoreApplication::exit(0);
            });
        }
        return result;
    }
};

int StartBare(int argc, char** argv, bool withText) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1100, 760);
    if (withText) {
        for (const char* title : {"&File", "&Edit", "&View", "&Window", "&Help"}) {
            window.menuBar()->addMenu(QString::fromLatin1(title));
        }
        window.statusBar()->showMessage(QStringLiteral("Ready"));
    }
    FirstPaint done(&window);
    window.show();
    return app.exec();
}

int StartSkelvar(int argc, char** argv, const QStringList& files) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Skelvar"));
    QApplication::setOrganizationName(QStringLiteral("Skelvar"));
    // A settings file of its own, so that runs neither read nor change the user's.
    QTemporaryDir dir;
    CSkelvarApp skelvar(std::make_unique<QSettings>(dir.filePath("settings.ini"), QSettings::IniFormat));
    if (!skelvar.InitInstance(files)) {
        return 1;
    }
    FirstPaint done(skelvar.MainFrame()->ActiveChildFrame()->View()->viewport());
    return app.exec();
}

int WriteMockup(int count, const QString& path) {
    CSkelvarDoc document;
    FillMockup(*document.GetData(), count);
    return document.OnSaveDocument(path) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("bare") || mode == QLatin1String("bare-text")) {
        return StartBare(argc, argv, mode == QLatin1String("bare-text"));
    }
    if (mode == QLatin1String("skelvar")) {
        return StartSkelvar(argc, argv, argc > 2 ? QStringList{QString::fromLocal8Bit(argv[2])} : QStringList{});
    }
    if (mode == QLatin1String("write-mockup") && argc == 4) {
        QCoreApplication app(argc, argv);
        return WriteMockup(QString::fromLocal8Bit(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]));
    }
    std::fputs("usage: startup_probe bare | bare-text | skelvar [FILE] | write-mockup N PATH\n", stderr);
    return 2;
}
