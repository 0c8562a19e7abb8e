#pragma once

#include "document/XmlParser.h"
#include "model/EntityListXml.h"

class CDiagramEntityList;

// The working XML document of one entity container: the mockup writer and
// reader build and parse through it. Between two of their calls it holds an
// empty document, so each container keeps its own and no two documents share one.
class CSkelvarXML : public XML_PARSER, public IEntityListXml {
public:
    CSkelvarXML() = default;
    ~CSkelvarXML() override;

    // The container's own object, made on first use and owned by the container.
    static CSkelvarXML& Of(CDiagramEntityList& container);
};
