#pragma once
// A balloon over a point of a window: a picture, a bold header and a text of a
// line or two. It takes no focus; a click on it or the mouse moving over it hides
// it, so that it never stands in the way.

#include <QFrame>

class QLabel;

class BalloonHint : public QFrame
{
    Q_OBJECT

public:
    explicit BalloonHint(QWidget *parent = nullptr);

    /// Shows the balloon with its tip at the global point.
    void showAt(QPoint globalTip, const QPixmap &picture, const QString &header, const QString &text);
    void hideBalloon() { hide(); }

    QString header() const;
    QString text() const;
    QPoint tip() const { return m_tip; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QLabel *m_picture;
    QLabel *m_header;
    QLabel *m_text;
    QPoint m_tip;
};
