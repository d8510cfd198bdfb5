/*
 * Keeps icons of one fixed size in insertion order and draws them by index.
 */
#include "model/ImageList.h"

#include "model/Canvas.h"

void ImageList::add(const QImage &image)
{
    // Aspect ratio is not kept: a 32 by 16 image becomes 16 by 16.
    if (image.width() == m_width && image.height() == m_height)
        m_images.push_back(image);
    else
        m_images.push_back(image.scaled(m_width, m_height));
}

void ImageList::draw(Canvas &canvas, int x, int y, int index) const
{
    if (index < 0 || index >= count())
        return;
    canvas.draw(x, y, m_images[std::size_t(index)]);
}
