#pragma once
// A list of equally sized pictures, as the windows take their tree, list and tool
// bar images from: every picture added is scaled to the list's size.

#include <QImage>
#include <QSize>

#include <vector>

class ImageList
{
public:
    explicit ImageList(QSize size) : m_size(size) {}

    QSize size() const { return m_size; }
    int count() const { return int(m_images.size()); }
    bool isEmpty() const { return m_images.empty(); }
    /// Null image for an index outside 0 .. count() - 1.
    QImage image(int index) const
    {
        return index >= 0 && index < count() ? m_images[std::size_t(index)] : QImage();
    }

    void add(const QImage &image)
    {
        m_images.push_back(image.size() == m_size
                               ? image
                               : image.scaled(m_size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    void clear() { m_images.clear(); }

private:
    QSize m_size;
    std::vector<QImage> m_images;
};
