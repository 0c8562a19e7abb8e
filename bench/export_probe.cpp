// The helper of export_e2e.sh:
//   export_probe write N WIDTH HEIGHT PATH [unique]
//                                            writes a mixed mockup of N controls of
//                                            all kinds scattered over WIDTH x HEIGHT,
//                                            with texts of their own when asked
//   export_probe parse PATH                  reads and parses the file with pugixml
//                                            and nothing else: the floor of any
//                                            reading of it
#include "MixedMockup.h"

#include "document/SkelvarDoc.h"

#include <QCoreApplication>
#include <cstdio>
#include <pugixml.hpp>

namespace {

int WriteMockup(int count, CSize page, const QString& path, MockupTexts texts) {
    CSkelvarDoc document;
    FillMixedMockup(*document.GetData(), count, page, texts);
    return document.OnSaveDocument(path) ? 0 : 1;
}

int Parse(const char* path) {
    pugi::xml_document document;
    return document.load_file(path) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const bool unique = argc == 7 && QLatin1String(argv[6]) == QLatin1String("unique");
    if (mode == QLatin1String("write") && (argc == 6 || unique)) {
        QCoreApplication app(argc, argv);
        return WriteMockup(QString::fromLocal8Bit(argv[2]).toInt(),
                           CSize(QString::fromLocal8Bit(argv[3]).toInt(), QString::fromLocal8Bit(argv[4]).toInt()),
                           QString::fromLocal8Bit(argv[5]), unique ? MockupTexts::Unique : MockupTexts::Repeated);
    }
    if (mode == QLatin1String("parse") && argc == 3) {
        return Parse(argv[2]);
    }
    std::fputs("usage: export_probe write N WIDTH HEIGHT PATH [unique] | parse PATH\n", stderr);
    return 2;
}
