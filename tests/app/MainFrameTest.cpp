/*
 * Defines the fixture's WriteMockup, which saves count Buttons in a row, each 72 by 22 pixels and
 * placed 90 apart from x 20 (20, 110, 200...). It also holds a test that starts the app on a
 * three-button mockup, resizes the frame and saves a picture of it.
 */
#include "ShellFixture.h"

#include "controls/ControlCatalogue.h"
#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"

#include <QFile>

QString ShellFixture::WriteMockup(const QString& name, int count) {
    CSkelvarDoc document;
    for (int i = 0; i < count; ++i) {
        EntityRecord record;
        record.kindName = QStringLiteral("Button");
        record.text = QStringLiteral("Button %1").arg(i + 1);
        record.left = 20 + 90 * i;
        record.top = 20;
        record.right = record.left + 72;
        record.bottom = 42;
        document.GetData()->Add(CreateEntityForKind(record));
    }
    const QString path = PathIn(name);
    EXPECT_TRUE(document.OnSaveDocument(path));
    return path;
}

TEST_F(ShellFixture, Screenshot) {
    ASSERT_TRUE(Start({WriteMockup("a.skelvar", 3)}));
    Frame().resize(1000, 700);
    QApplication::processEvents();
    Frame().grab().save("/tmp/sf-frame.png");
}
