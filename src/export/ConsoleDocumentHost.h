#pragma once

#include "framework/DocumentHost.h"

#include <QString>
#include <cstdio>

// Answers a document's questions without a window: nothing is saved or asked,
// and every failure becomes one line on stderr.
class CConsoleDocumentHost : public IDocumentHost {
public:
    SaveChangesAnswer AskSaveChanges(const QString&) override { return SaveChangesAnswer::Discard; }
    QString AskSavePath(const QString&, const QString&) override { return QString(); }
    void ShowError(const QString& message) override {
        std::fprintf(stderr, "skelvar: %s\n", message.toLocal8Bit().constData());
    }
    int ExecDialog(QDialog&) override { return 0; } // nobody to answer: rejected
};
