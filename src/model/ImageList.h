#pragma once
// A list of icons of one size, drawn by index, as the state icons of nodes are kept.

#include <QImage>

#include <vector>

class Canvas;

class ImageList
{
public:
    ImageList(int width, int height) : m_width(width), m_height(height) {}

    int width() const { return m_width; }
    int height() const { return m_height; }
    int count() const { return int(m_images.size()); }
    /// Scaled to the list's size when it differs.
    void add(const QImage &image);
    /// Icon `index`; a null image outside the list.
    QImage image(int index) const
    {
        return index >= 0 && index < count() ? m_images[std::size_t(index)] : QImage();
    }
    void clear() { m_images.clear(); }
    /// Draws icon `index` at (x, y); an index outside the list draws nothing.
    void draw(Canvas &canvas, int x, int y, int index) const;

private:
    int m_width;
    int m_height;
    std::vector<QImage> m_images;
};
