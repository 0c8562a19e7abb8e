/*
 * Looks up the container's CSkelvarXML, or makes one on first use and gives it to the container,
 * so later calls return the same object.
 */
#include "document/SkelvarXML.h"

#include "model/DiagramEntityList.h"

#include <memory>

CSkelvarXML::~CSkelvarXML() = default;

CSkelvarXML& CSkelvarXML::Of(CDiagramEntityList& container) {
    // When the container holds no object, or one of another type, the cast yields null and a new
    // CSkelvarXML is made.
    auto* xml = dynamic_cast<CSkelvarXML*>(container.GetXml());
    if (xml == nullptr) {
        auto created = std::make_unique<CSkelvarXML>();
        xml = created.get();
        container.SetXml(std::move(created));
    }
    return *xml;
}
