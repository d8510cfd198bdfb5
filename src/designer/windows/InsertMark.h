#pragma once
// The line a structure list shows while something is dragged over it: where
// nodes dropped beside the items would go.

#include <QWidget>

class InsertMark : public QWidget
{
    Q_OBJECT
public:
    explicit InsertMark(QWidget *viewport);

    /// Shows the mark on the left edge (`before`) or right edge of the item's
    /// rectangle when items flow sideways, else on its top or bottom edge.
    void showAt(const QRect &item, bool before, bool sideways);

protected:
    void paintEvent(QPaintEvent *event) override;
};
