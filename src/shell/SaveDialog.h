#pragma once

#include <QString>

class IDocumentHost;
class QWidget;

// The save chooser every "Save As" and every export uses: proposes
// suggestedPath, offers the filter ("Name (*.ext)"), asks before replacing a
// file, and gives a name typed without an extension the filter's extension.
// The dialog runs through prompts.ExecDialog, so a test answers it by
// selecting a file in it. Returns the path, or an empty text when cancelled.
QString AskSavePathWith(IDocumentHost& prompts, QWidget* parent, const QString& suggestedPath, const QString& filter);

// The extension a filter such as "Skelvar Files (*.skelvar)" offers, without
// its dot ("skelvar"); empty when it offers none.
QString FilterExtension(const QString& filter);
