#include "platform/ui/PercentBar.h"

#include "platform/PercentText.h"

#include <QLabel>
#include <QProgressBar>

#include <algorithm>

PercentBar::PercentBar(QWidget *window) : m_bar(new QProgressBar(window)), m_label(new QLabel(window))
{
    m_bar->setRange(0, 100);
    m_bar->setTextVisible(false);
    m_label->setMinimumWidth(m_label->fontMetrics().horizontalAdvance(QStringLiteral("100%")) + 4);
    m_label->setText(QStringLiteral("0%"));
}

void PercentBar::reset()
{
    m_bar->setValue(m_bar->minimum());
    m_label->setText(QStringLiteral("0%"));
}

void PercentBar::fill()
{
    m_bar->setValue(m_bar->maximum());
    m_label->setText(QStringLiteral("100%"));
}

void PercentBar::step()
{
    m_bar->setValue(std::min(m_bar->value() + 1, m_bar->maximum()));
    showPercent();
}

void PercentBar::setPosition(int position)
{
    m_bar->setValue(std::clamp(position, m_bar->minimum(), m_bar->maximum()));
    showPercent();
}

void PercentBar::showPercent()
{
    m_label->setText(percentText(m_bar->value(), m_bar->maximum()));
}

void PercentBar::paintChanges()
{
    // The bar paints itself as soon as a step moves it by a visible amount; the
    // label is painted when its text changed. A screen shows about 60 pictures a
    // second: painting more often shows nothing more.
    constexpr qint64 kFrameMs = 16;
    if (m_label->text() == m_paintedText)
        return;
    if (m_sincePaint.isValid() && m_sincePaint.elapsed() < kFrameMs)
        return;
    m_label->repaint();
    m_paintedText = m_label->text();
    m_sincePaint.start();
}
