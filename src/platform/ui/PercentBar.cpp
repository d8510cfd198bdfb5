/*
 * Drives a progress bar fixed to 0–100 and a label beside it. Each change of position rewrites the
 * label through percentText, and paintChanges compares the label's text with the text its event
 * filter saw at the last paint to decide whether to force a repaint.
 */
#include "platform/ui/PercentBar.h"

#include "platform/PercentText.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>

PercentBar::PercentBar(QWidget *window) : m_bar(new QProgressBar(window)), m_label(new QLabel(window))
{
    m_label->installEventFilter(&m_paints);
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
    constexpr qint64 kFrameMs = 16;
    // Already painted, so the timer is cleared and a later change starts a fresh wait.
    if (m_label->text() == m_paints.text) {
        m_unpaintedSince.invalidate();
        return;
    }
    // The new text asked for its paint at the next turn of the event loop.
    if (!m_unpaintedSince.isValid()) {
        m_unpaintedSince.start();
        return;
    }
    // Unpainted for a frame or more, say 20 ms since the first check: repainted synchronously
    // here.
    if (m_unpaintedSince.elapsed() >= kFrameMs) {
        m_label->repaint();
        m_unpaintedSince.invalidate();
    }
}

bool PercentBar::LabelPaints::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint)
        text = static_cast<QLabel *>(watched)->text();
    // Only watches; the label still paints as usual.
    return false;
}
