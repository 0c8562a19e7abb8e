#pragma once

#include <QString>

// Entity texts separate lines with CR LF; Qt's text fields use LF alone.
inline QString ToFieldText(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

inline QString FromFieldText(QString text) {
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}
