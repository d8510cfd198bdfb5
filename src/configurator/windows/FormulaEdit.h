#pragma once
// The formula editor's text control: one line that wraps, no line breaks or tabs (Enter
// goes to the frame's default button), and the triggers of the item list ("." and a
// blank, Ctrl+Space) and of the index box ("[", "<", ">", ",", Ctrl+Shift+Space), each
// typed trigger answered after 50 ms as the lists' timers do.

#include <QPlainTextEdit>
#include <QTimer>

class FormulaEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    static constexpr int kTriggerDelayMs = 50;

    explicit FormulaEdit(QWidget *parent = nullptr);

    /// The line's text and the caret's place in it.
    QString line() const { return toPlainText(); }
    int caret() const { return textCursor().position(); }
    void setCaret(int position);
    void selectRange(int start, int length);
    /// Where the caret is on the screen, one text line lower: where lists and boxes open.
    QPoint popupPosition() const;
    /// Types a character as the keyboard would, so that it triggers what it triggers.
    void typeCharacter(QChar character);

    /// While a completion list is open the editor keeps the keyboard; the frame says so.
    void setListOpen(bool open) { m_listOpen = open; }

signals:
    void enterPressed();
    void itemListRequested();
    void indexHintRequested();
    /// The editor lost the focus to another control of the window.
    void left();
    /// Any key that may move the caret away from a hint box's place.
    void keyTyped();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    QTimer m_itemTrigger;
    QTimer m_hintTrigger;
    bool m_listOpen = false;
};
