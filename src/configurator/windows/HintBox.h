#pragma once
// A hint box of the formula editor: a few lines in the information colours under the
// caret (the index ranges while indices are typed, "Ожидается:" after a syntax error).
// It takes no focus; typing elsewhere or leaving the editor closes it.

#include <QLabel>
#include <QStringList>

class HintBox : public QLabel
{
    Q_OBJECT

public:
    explicit HintBox(QWidget *owner);

    void showLines(const QStringList &lines, const QPoint &globalPosition);
    QStringList lines() const { return m_lines; }

private:
    QStringList m_lines;
};
