#pragma once

#include "controls/ControlKind.h"

#include <QString>
#include <QStringList>
#include <vector>

// Finds control kinds by what a user types for them: their names, the
// names stored in files, and the words people use for the same thing in
// other tools ("dropdown", "input", "checkbox"). Quick Add and the palette's
// filter both ask it, so a word finds the same kinds in either.
//
// Case, spaces and punctuation do not count: "check box", "Check-Box" and
// "checkbox" are one query.
class CKindSearch {
public:
    CKindSearch();

    // The kinds the query matches, best first; ties keep the palette's order.
    // An empty query matches every kind, in palette order.
    std::vector<ControlKindId> Rank(const QString& query) const;

    // The words besides its names that find a kind.
    static QStringList SynonymsOf(ControlKindId kind);

private:
    struct Entry {
        ControlKindId id;
        QString name;          // normalised
        QStringList nameWords; // normalised, each word of the name
        QString kindName;      // normalised
        QStringList synonyms;  // normalised
    };

    // How well the query matches an entry: lower is better, -1 no match.
    static int Score(const Entry& entry, const QString& query);

    std::vector<Entry> m_entries;
};
