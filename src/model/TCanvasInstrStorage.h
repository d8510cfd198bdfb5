#pragma once
// Keeps a canvas's pen, brush, font and pen position while a node paints itself and
// puts them back afterwards, so that drawing a node leaves the canvas as it found it.
// Destroying the storage restores the canvas it was made on, also when drawing fails.

#include "model/Canvas.h"

class TCanvasInstrStorage
{
public:
    /// Saves the canvas; with `reset` set also resets it (see Reset).
    TCanvasInstrStorage(Canvas &canvas, bool reset);
    ~TCanvasInstrStorage();
    TCanvasInstrStorage(const TCanvasInstrStorage &) = delete;
    TCanvasInstrStorage &operator=(const TCanvasInstrStorage &) = delete;

    void Save(const Canvas &canvas);
    /// Black solid pen of width 1 in copy mode, black solid brush without bitmap,
    /// black font of size 4 (name and style kept), pen at (0, 0).
    void Reset(Canvas &canvas);
    void Restore(Canvas &canvas);

private:
    Canvas &m_canvas;
    Canvas::Pen m_pen;
    Canvas::Brush m_brush;
    Canvas::Font m_font;
    QPoint m_penPos;
};
