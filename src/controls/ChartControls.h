/*
 * Declares the line, bar, column and pie chart kinds. Each passes its own class and its
 * ControlKindId as the arguments of the CControlKind template, and each overrides DrawContent, the
 * only member these classes declare.
 */
#pragma once

#include "controls/DiagramControl.h"

// Line, bar, column and pie charts.

class CDiagramLineChart : public CControlKind<CDiagramLineChart, ControlKindId::LineChart> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};

class CDiagramBarChart : public CControlKind<CDiagramBarChart, ControlKindId::BarChart> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};

class CDiagramColumnChart : public CControlKind<CDiagramColumnChart, ControlKindId::ColumnChart> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};

class CDiagramPieChart : public CControlKind<CDiagramPieChart, ControlKindId::PieChart> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};
