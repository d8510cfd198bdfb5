#pragma once
// What the cells of a grid tell their grid: a cell to repaint, a text to show in
// the open editor, the current cell becoming read-only or disabled, and the tag
// and check events. The widget implements it; tests record it.

class TMultiCell;

class CellHost
{
public:
    virtual ~CellHost() = default;

    virtual void cellChanged(int col, int row) = 0;
    virtual void cellTextSet(TMultiCell &cell) = 0;
    virtual void cellAccessChanged(TMultiCell &cell) = 0;
    virtual void cellTagChanged(TMultiCell &cell, int value) = 0;
    virtual void cellChecked(TMultiCell &cell) = 0;
    virtual void columnTagChanged(int col, int value) = 0;
};
