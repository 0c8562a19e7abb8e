#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Widget tests run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Whatever a test leaves in the per-user data folder (recovery files of
    // an application it started) goes with the run, not into the user's.
    QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
