/*
 * Makes a plain-text editor behave as a one-line formula field: it uses a fixed-pitch font, wraps
 * to its width, flattens pasted text to one line, and passes Enter, Tab and focus changes on as
 * signals. A typed trigger character starts a 50 ms single-shot timer, and the timer's timeout
 * emits the matching request; Ctrl+Space and Ctrl+Shift+Space emit their request at once. The item
 * list calls setListOpen while it is open, so that Enter and Tab go to the list instead of the
 * editor.
 */
#include "configurator/windows/FormulaEdit.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>

namespace {

// A typed full stop or blank starts the item list's timer.
bool opensItemList(QChar c)
{
    return c == u'.' || c == u' ';
}

bool opensIndexHint(QChar c)
{
    return c == u'[' || c == u'<' || c == u'>' || c == u',';
}

/// The formula stays one line: line breaks and tabs become blanks.
QString oneLine(QString text)
{
    // Each line break, paragraph or line separator and tab is replaced in place, so the text keeps
    // its length.
    for (QChar &c : text)
        if (c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u' ';
    return text;
}

} // namespace

FormulaEdit::FormulaEdit(QWidget *parent) : QPlainTextEdit(parent)
{
    // Courier New is asked for first; when the font actually matched is not fixed-pitch, the
    // system's fixed font is used instead.
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    if (!QFontInfo(font).fixedPitch())
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(10);
    setFont(font);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    setPalette(colours);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setTabChangesFocus(true);
    setContextMenuPolicy(Qt::CustomContextMenu);

    // Both triggers are single-shot, and start restarts a running timer, so a quick burst of
    // trigger characters is answered once, 50 ms after the last.
    for (QTimer *timer : {&m_itemTrigger, &m_hintTrigger}) {
        timer->setSingleShot(true);
        timer->setInterval(kTriggerDelayMs);
    }
    connect(&m_itemTrigger, &QTimer::timeout, this, &FormulaEdit::itemListRequested);
    connect(&m_hintTrigger, &QTimer::timeout, this, &FormulaEdit::indexHintRequested);
}

void FormulaEdit::setCaret(int position)
{
    QTextCursor cursor = textCursor();
    // The position is clamped to the text, so -1 puts the caret at the start and a place past the
    // end puts it at the end.
    cursor.setPosition(std::clamp(position, 0, int(toPlainText().size())));
    setTextCursor(cursor);
}

void FormulaEdit::selectRange(int start, int length)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(start);
    // KeepAnchor leaves the anchor at start, so the selection runs from start to start + length;
    // this range is not clamped.
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

QPoint FormulaEdit::popupPosition() const
{
    const QRect caretRect = cursorRect();
    // The caret rectangle is in viewport coordinates, so it is mapped from the viewport to the
    // screen; the point one pixel below its bottom is where a popup's top goes.
    return viewport()->mapToGlobal(QPoint(caretRect.left(), caretRect.bottom() + 1));
}

void FormulaEdit::typeCharacter(QChar character)
{
    // A synthetic press with no key code and the character as its text goes through keyPressEvent,
    // so the trigger timers start just as for a real key.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
    keyPressEvent(&press);
}

void FormulaEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // The keypad flag is dropped, so the comparisons below match the same keys whether or not they
    // come from the number pad.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // Emitted before any handling, so the shortcuts, Enter and Tab also count as typed keys.
    emit keyTyped();
    if (key == Qt::Key_Space && modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
        emit indexHintRequested();
        return;
    }
    if (key == Qt::Key_Space && modifiers == Qt::ControlModifier) {
        emit itemListRequested();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // With the item list open, Enter chooses an entry: the list takes a key we leave.
        if (m_listOpen)
            event->ignore();
        else
            emit enterPressed();
        return;
    }
    // Tab and Backtab are ignored here, so no tab character is ever inserted; focusNextPrevChild
    // decides whether the focus moves.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
    const QString typed = event->text();
    // Only a single typed character can be a trigger, and a read-only editor opens nothing.
    if (typed.size() != 1 || isReadOnly())
        return;
    if (opensItemList(typed[0]))
        m_itemTrigger.start();
    else if (opensIndexHint(typed[0]))
        m_hintTrigger.start();
}

void FormulaEdit::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    // A list or box of our own, another window, or a menu takes the focus only for a while.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        emit left();
}

bool FormulaEdit::focusNextPrevChild(bool next)
{
    // Tab chooses from the open item list instead of leaving the editor.
    return !m_listOpen && QPlainTextEdit::focusNextPrevChild(next);
}

void FormulaEdit::insertFromMimeData(const QMimeData *source)
{
    // Only text is taken from a paste or drop; a source without text inserts nothing.
    if (source->hasText())
        insertPlainText(oneLine(source->text()));
}
