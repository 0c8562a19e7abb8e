#pragma once

#include "platform/Geometry.h"

class CDiagramEntityList;

// Fills a container with `count` controls that repeat all 46 kinds of the
// control catalogue in palette order, each with its kind's default name, text
// and size, scattered over a page of `pageSize` units. The same count and
// page always give the same mockup.
void FillMixedMockup(CDiagramEntityList& container, int count, CSize pageSize);
