#pragma once

#include <QByteArray>

// Qt's SVG generator writes every change of the painter's state as a new
// group that repeats every attribute, the font's included, even when
// nothing is drawn in it or it equals the group before; a mockup changes
// state for nearly every text and fill, so its groups outweigh its shapes.
// This rewrites the generator's output into the same picture: empty groups
// left out, neighbours with equal attributes joined, the font left to the
// texts (which carry their own), and attributes at their default values
// (an identity transform, full opacity, no vector effect) dropped.
// Text that is not laid out as the generator writes it comes back unchanged.
class CSvgCompactor {
public:
    static QByteArray Compact(const QByteArray& svg);

private:
    static QByteArray GroupAttributes(const QByteArray& header);
    static void DropDefaults(QByteArray& markup);
    static bool IsBlank(const QByteArray& markup);
};
