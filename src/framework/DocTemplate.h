#pragma once

#include <QString>
#include <QStringList>

// The description of one kind of document: a string of seven fields
// separated by line feeds (window title, document name, name of a new file,
// file-dialog filter, file extension, file type, file type name).
class CDocTemplate {
public:
    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName,
    };

    explicit CDocTemplate(const QString& docString);

    // An empty text for a field the string does not have.
    QString GetDocString(DocStringIndex index) const;

private:
    QStringList m_fields;
};
