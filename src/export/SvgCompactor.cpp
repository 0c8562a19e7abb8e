#include "export/SvgCompactor.h"

#include <algorithm>
#include <optional>

namespace {

constexpr char kGroupStart[] = "<g ";
constexpr char kHeaderEnd[] = "\n>\n";
constexpr char kGroupEnd[] = "</g>\n";

qsizetype Length(const char* text) {
    return static_cast<qsizetype>(qstrlen(text));
}

} // namespace

QByteArray CSvgCompactor::Compact(const QByteArray& svg) {
    // The generator's own group opens first and holds every other one.
    const qsizetype root = svg.indexOf(kGroupStart);
    const qsizetype bodyStart = root < 0 ? -1 : svg.indexOf(">\n", root);
    if (bodyStart < 0) {
        return svg;
    }
    QByteArray out = svg.first(bodyStart + 2);
    std::optional<QByteArray> open; // the attributes of the group left open in `out`
    qsizetype at = bodyStart + 2;
    while (true) {
        const qsizetype start = svg.indexOf(kGroupStart, at);
        const qsizetype headerEnd = start < 0 ? -1 : svg.indexOf(kHeaderEnd, start);
        const qsizetype end = headerEnd < 0 ? -1 : svg.indexOf(kGroupEnd, headerEnd);
        // Only blank lines lie between the groups.
        if (end < 0 || !IsBlank(svg.sliced(at, start - at))) {
            break;
        }
        const qsizetype contentStart = headerEnd + Length(kHeaderEnd);
        QByteArray content = svg.sliced(contentStart, end - contentStart);
        at = end + Length(kGroupEnd);
        if (IsBlank(content)) {
            continue;
        }
        QByteArray attributes = GroupAttributes(svg.sliced(start + Length(kGroupStart), headerEnd - start - Length(kGroupStart)));
        if (attributes != open) {
            if (open) {
                out += kGroupEnd;
            }
            out += kGroupStart + attributes + ">\n";
            open = std::move(attributes);
        }
        DropDefaults(content);
        out += content;
    }
    if (open) {
        out += kGroupEnd;
    }
    out += svg.sliced(at);
    return out;
}

QByteArray CSvgCompactor::GroupAttributes(const QByteArray& header) {
    // The font comes last, on a line of its own; only texts use it, and
    // each text names its own.
    const qsizetype font = header.indexOf("\nfont-family=");
    QByteArray attributes = (font < 0 ? header : header.first(font)).trimmed();
    attributes.replace(" transform=\"matrix(1,0,0,1,0,0)\"", "");
    DropDefaults(attributes);
    return attributes + ' ';
}

void CSvgCompactor::DropDefaults(QByteArray& markup) {
    // Texts escape their quotes, so these stand only for attributes.
    for (const char* attribute :
         {" fill-opacity=\"1\"", " stroke-opacity=\"1\"", " font-style=\"normal\"", " vector-effect=\"none\""}) {
        markup.replace(attribute, "");
    }
}

bool CSvgCompactor::IsBlank(const QByteArray& markup) {
    return std::all_of(markup.cbegin(), markup.cend(), [](char c) { return c == '\n' || c == ' '; });
}
