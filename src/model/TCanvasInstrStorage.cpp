/*
 * Saves the canvas's pen, brush, font and pen position when constructed, resets them when asked,
 * and restores them on destruction. The destructor restores onto the canvas given at construction.
 */
#include "model/TCanvasInstrStorage.h"

TCanvasInstrStorage::TCanvasInstrStorage(Canvas &canvas, bool reset) : m_canvas(canvas)
{
    // Save must run before Reset. Otherwise the reset values would be what the destructor puts
    // back.
    Save(canvas);
    if (reset)
        Reset(canvas);
}

TCanvasInstrStorage::~TCanvasInstrStorage()
{
    // Restore targets m_canvas, the canvas held since construction, and uses the values from the
    // most recent Save.
    Restore(m_canvas);
}

void TCanvasInstrStorage::Save(const Canvas &canvas)
{
    m_pen = canvas.pen();
    m_brush = canvas.brush();
    m_font = canvas.font();
    m_penPos = canvas.penPos();
}

void TCanvasInstrStorage::Reset(Canvas &canvas)
{
    canvas.pen() = Canvas::Pen{WinColor::clBlack, Canvas::PenStyle::Solid, Canvas::PenMode::Copy, 1};
    canvas.brush().color = WinColor::clBlack;
    canvas.brush().bitmap = QImage();
    canvas.brush().style = Canvas::BrushStyle::Solid;
    canvas.font().color = WinColor::clBlack;
    // Only the font's colour and size are set, so its name and style stay as they were.
    canvas.font().size = 4;
    canvas.setPenPos(QPoint(0, 0));
}

void TCanvasInstrStorage::Restore(Canvas &canvas)
{
    canvas.pen() = m_pen;
    canvas.brush() = m_brush;
    canvas.font() = m_font;
    canvas.setPenPos(m_penPos);
}
