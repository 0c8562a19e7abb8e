#pragma once

#include <QStringView>

// Where a text may be cut: never between the halves of a surrogate pair, nor
// between a letter and the marks it carries, so that a part measures and
// shows as its characters do in the whole text.
bool StartsCharacter(QStringView text, qsizetype at);
// The first place at or after `at` (the last at or before it) where a cut may fall.
qsizetype CharacterStartFrom(QStringView text, qsizetype at);
qsizetype CharacterStartBefore(QStringView text, qsizetype at);
