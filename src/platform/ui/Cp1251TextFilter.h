#pragma once
// Keeps a multi-line text box to what Windows-1251 can hold, as Cp1251Validator
// does for one-line edits: a typed or pasted character outside the code page does
// not appear, and the rest of the typed or pasted text stays.

#include <QObject>

class QPlainTextEdit;

class Cp1251TextFilter : public QObject
{
    Q_OBJECT

public:
    /// Filters the text box for its whole life; the filter belongs to it.
    static void install(QPlainTextEdit *edit);

private:
    explicit Cp1251TextFilter(QPlainTextEdit *edit);
    void onContentsChange(int position, int charsRemoved, int charsAdded);

    QPlainTextEdit *m_edit;
    bool m_filtering = false;
};
