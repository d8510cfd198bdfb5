#pragma once
// The bar of a progress window with its percentage in a label beside it: the bar
// draws no text of its own, the label reads "0%" to "100%". The window lays the two
// out and owns them; this keeps them in step.

#include <QElapsedTimer>
#include <QObject>
#include <QString>

class QLabel;
class QProgressBar;
class QWidget;

class PercentBar
{
public:
    /// A bar of 0 to 100 and a label wide enough for "100%" that reads "0%", both
    /// children of the window.
    explicit PercentBar(QWidget *window);

    QProgressBar *bar() const { return m_bar; }
    QLabel *label() const { return m_label; }

    /// The bar at its minimum, "0%".
    void reset();
    /// The bar at its maximum, "100%".
    void fill();
    /// One step, never past the maximum; the label follows.
    void step();
    /// The bar at the position held within its range; the label follows.
    void setPosition(int position);
    /// The label from the bar's position, in whole percent rounded down.
    void showPercent();

    /// Sees that a changed percentage is painted without holding the operation up:
    /// an operation that waits for a device turns the event loop while a request is
    /// on the line, and the label is painted then; only where the event loop has not
    /// turned for a frame of the screen (about 16 ms) is it painted here and now. The
    /// bar paints itself as soon as a step moves it by a visible amount. Thousands of
    /// steps a second thus cost a few paints, none of them between a reply and the
    /// next request.
    void paintChanges();

private:
    /// Notes the percentage the label last painted.
    class LabelPaints : public QObject
    {
    public:
        QString text;

    protected:
        bool eventFilter(QObject *watched, QEvent *event) override;
    };

    QProgressBar *m_bar;
    QLabel *m_label;
    LabelPaints m_paints;
    QElapsedTimer m_unpaintedSince;
};
