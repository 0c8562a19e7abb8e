/*
 * A cut may fall at either end of the text, or before a unit that is neither the low half of a
 * surrogate pair nor a combining mark.
 */
#include "platform/CharacterBoundaries.h"

#include <QChar>

bool StartsCharacter(QStringView text, qsizetype at) {
    if (at <= 0 || at >= text.size()) {
        return true;
    }
    if (text[at].isLowSurrogate() && text[at - 1].isHighSurrogate()) {
        return false;
    }
    // A high surrogate followed by its low half is read as one code point, so marks outside the
    // basic plane are recognised.
    const char32_t codePoint =
        text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()
            ? QChar::surrogateToUcs4(text[at], text[at + 1])
            : text[at].unicode();
    const QChar::Category category = QChar::category(codePoint);
    return category != QChar::Mark_NonSpacing && category != QChar::Mark_SpacingCombining &&
           category != QChar::Mark_Enclosing;
}

qsizetype CharacterStartFrom(QStringView text, qsizetype at) {
    // The loop stops at text.size() at the latest, where StartsCharacter is true.
    while (!StartsCharacter(text, at)) {
        ++at;
    }
    return at;
}

qsizetype CharacterStartBefore(QStringView text, qsizetype at) {
    while (!StartsCharacter(text, at)) {
        --at;
    }
    return at;
}
