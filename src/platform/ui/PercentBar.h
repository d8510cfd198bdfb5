#pragma once
// The bar of a progress window with its percentage in a label beside it: the bar
// draws no text of its own, the label reads "0%" to "100%". The window lays the two
// out and owns them; this keeps them in step.

#include <QElapsedTimer>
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

    /// Paints the percentage now if it changed since it was last painted, at most at
    /// the screen's pace (the bar paints itself when a step moves it visibly). For
    /// operations that run on the GUI thread and turn the event loop seldom or not at
    /// all: a step that changes no pixel costs nothing, and thousands of steps a
    /// second cost a few paints.
    void paintChanges();

private:
    QProgressBar *m_bar;
    QLabel *m_label;
    QElapsedTimer m_sincePaint;
    QString m_paintedText;
};
