#pragma once
// The drawing surface that nodes paint themselves on: a pen, a brush, a font and a
// current pen position over a paint device, drawn as the Windows canvas draws.
// Colours are Windows values (0x00BBGGRR); rectangles exclude their right and bottom
// edges, so two cells that share an edge coordinate overlap by nothing and cells
// one apart overlap by one pixel.

#include "platform/WinColor.h"

#include <QImage>
#include <QPoint>
#include <QString>

class QPaintDevice;
class QPainter;

/// A rectangle as the Windows canvas takes it: right and bottom lie outside.
struct CanvasRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const CanvasRect &) const = default;
};

class Canvas
{
public:
    enum class PenStyle { Solid, Clear };
    enum class PenMode { Copy, NotXor };
    enum class BrushStyle { Solid, Clear, DiagCross };

    struct Pen
    {
        quint32 color = WinColor::clBlack;
        PenStyle style = PenStyle::Solid;
        PenMode mode = PenMode::Copy;
        int width = 1;
        bool operator==(const Pen &) const = default;
    };

    struct Brush
    {
        quint32 color = WinColor::clWhite;
        BrushStyle style = BrushStyle::Solid;
        QImage bitmap; ///< a pattern bitmap; null for none
        bool operator==(const Brush &other) const
        {
            return color == other.color && style == other.style && bitmap.cacheKey() == other.bitmap.cacheKey();
        }
    };

    struct Font
    {
        quint32 color = WinColor::clWindowText;
        int size = 8;
        QString name = QStringLiteral("MS Sans Serif");
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strikeOut = false;
        bool operator==(const Font &) const = default;
    };

    explicit Canvas(QPaintDevice *device);

    Pen &pen() { return m_pen; }
    const Pen &pen() const { return m_pen; }
    Brush &brush() { return m_brush; }
    const Brush &brush() const { return m_brush; }
    Font &font() { return m_font; }
    const Font &font() const { return m_font; }
    QPoint penPos() const { return m_penPos; }
    void setPenPos(QPoint position) { m_penPos = position; }

    void moveTo(int x, int y) { m_penPos = QPoint(x, y); }
    /// A line from the pen position to (x, y) with the pen; the pen position moves there.
    void lineTo(int x, int y);
    /// Fills the rectangle with the brush; a hatch brush paints its lines only.
    void fillRect(const CanvasRect &rect);
    /// Scales the picture into the rectangle; transparent pixels leave what lies below.
    void stretchDraw(const CanvasRect &rect, const QImage &picture);
    /// Draws the picture at its own size with its top left corner at (x, y).
    void draw(int x, int y, const QImage &picture);

private:
    QPaintDevice *m_device;
    Pen m_pen;
    Brush m_brush;
    Font m_font;
    QPoint m_penPos;
};
