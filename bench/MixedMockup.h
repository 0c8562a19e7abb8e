#pragma once

#include "platform/Geometry.h"

#include <QString>

class CDiagramEntityList;

// What the controls of a generated mockup say.
enum class MockupTexts {
    Repeated, // each kind's default text: only 46 texts in all, so every text cache hits
    Unique, // labels of their own, as a real mockup has, none the same as another
};

// Fills a container with `count` controls that repeat all 46 kinds of the
// control catalogue in palette order, each with its kind's default name and
// size and the texts asked for, scattered over a page of `pageSize` units.
// The same arguments always give the same mockup.
void FillMixedMockup(CDiagramEntityList& container, int count, CSize pageSize,
                     MockupTexts texts = MockupTexts::Repeated);

// A text of the same shape as `defaultText` (its lines, its comma-separated
// items, their indentation and about their lengths) whose every item is
// words and a number unique to `control` and the item: "Billing report 1207".
QString UniqueText(const QString& defaultText, int control);

// The benchmarks' argument for the texts (0 repeated, 1 unique) and its label.
MockupTexts MockupTextsOf(long long argument);
const char* MockupTextsLabel(MockupTexts texts);
