/*
 * Splits the string at line feeds; a missing field reads as empty.
 */
#include "framework/DocTemplate.h"

CDocTemplate::CDocTemplate(const QString& docString) : m_fields(docString.split(u'\n')) {}

QString CDocTemplate::GetDocString(DocStringIndex index) const {
    return m_fields.value(index);
}
