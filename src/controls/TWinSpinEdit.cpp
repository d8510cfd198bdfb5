/*
 * A numeric line edit with spin buttons that keeps its text in step with a value held in m_range
 * under its min, max, sign and increment rules. Every text change passes through EditChange, which
 * checks a typed number and either accepts it or puts back the last accepted text. writeValueText
 * and restoreAcceptedText set flags around their own setText, so EditChange skips or ignores the
 * change they cause. The buttons, arrow keys, Enter and leaving the control all go through
 * SetValue or CorrectText. Cut, paste, drag and drop are refused unless the editor is enabled and
 * not read-only.
 */
#include "controls/TWinSpinEdit.h"

#include "platform/NumberText.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>

namespace {

// Leaving for a popup (a context menu) or another window is not leaving the control.
bool leavesControl(Qt::FocusReason reason)
{
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

// The edit's standard menu names its actions only by text, which ends in the
// action's shortcut ("Cu&t\tCtrl+X"); the shortcut tells Cut and Paste in any language.
bool isStandardAction(const QAction *action, QKeySequence::StandardKey key)
{
    const QString text = action->text();
    // For "Cu&t\tCtrl+X" the tab is found, mid yields "Ctrl+X", and that is parsed as native text
    // and matched against every binding of the key; an action whose text has no tab is never taken
    // as Cut or Paste.
    const qsizetype tab = text.lastIndexOf(u'\t');
    if (tab < 0)
        return false;
    const QKeySequence shortcut(text.mid(tab + 1), QKeySequence::NativeText);
    return QKeySequence::keyBindings(key).contains(shortcut);
}

} // namespace

TWinSpinEdit::TWinSpinEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_upDown(new SpinButtons(this))
{
    // Connected before the initial text is set, so setText("0") passes through EditChange and
    // makes "0" the accepted text.
    connect(this, &QLineEdit::textChanged, this, &TWinSpinEdit::EditChange);
    connect(m_upDown, &SpinButtons::clicked, this, &TWinSpinEdit::UDClick);
    QLineEdit::setText(QStringLiteral("0"));
    updateLayout();
}

void TWinSpinEdit::SetValue(qint64 v)
{
    // CheckValue may put back the accepted text and keep the old value; writeValueText then shows
    // whichever value the range holds.
    m_range.assignValue(CheckValue(v));
    writeValueText();
}

void TWinSpinEdit::SetMinValue(int v)
{
    if (m_range.setMinValue(v))
        writeValueText();
}

void TWinSpinEdit::SetMaxValue(int v)
{
    if (m_range.setMaxValue(v))
        writeValueText();
}

void TWinSpinEdit::SetSigned(bool s)
{
    if (m_range.setSigned(s))
        writeValueText();
}

void TWinSpinEdit::SetText(const QString &t)
{
    if (const auto number = NumberText::parseInt32(text()))
        m_range.assignValue(CheckValue(*number));
    QLineEdit::setText(t);
}

int TWinSpinEdit::CheckValue(qint64 v)
{
    const auto checked = m_range.checkValue(v);
    if (!checked) {
        restoreAcceptedText();
        // A rejected number leaves the value as it was, so SetValue and CorrectText fall back to
        // it.
        return m_range.value();
    }
    return *checked;
}

void TWinSpinEdit::CorrectText()
{
    // Text that parseInt32 does not read as a number leaves the value alone; the comparison below
    // then replaces that text with the value's text.
    if (const auto number = NumberText::parseInt32(text()))
        m_range.assignValue(CheckValue(*number));
    // A number that the rules changed ("300" in 0..10) shows the value it gave.
    if (text() != QString::number(m_range.value()))
        writeValueText();
}

int TWinSpinEdit::GetMinHeight() const
{
    // Windows' thin border is one pixel; four of them frame the text.
    constexpr int kBorder = 1;
    const int fontHeight = QFontMetrics(font()).height();
    const int systemHeight = QFontMetrics(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).height();
    // With fontHeight 16 and systemHeight 13: 16 + 13 / 4 (3) + 4 + 2 = 25 pixels.
    return fontHeight + std::min(systemHeight, fontHeight) / 4 + 4 * kBorder + 2;
}

void TWinSpinEdit::RepaintBtn()
{
    m_upDown->update();
}

void TWinSpinEdit::EditChange(const QString &newText)
{
    // Set while restoreAcceptedText writes back text that was already accepted, so it is neither
    // checked again nor reported.
    if (m_restoring)
        return;
    // The value's own text needs no check: checking it again could move the value.
    const auto number = m_writingValue ? std::nullopt : NumberText::parseInt32(newText);
    // Text that is not read as a number is accepted as typed, and the value stays as it was.
    if (number) {
        const auto checked = m_range.checkValue(*number);
        if (!checked) {
            // The rejected edit is undone, and OnChange still fires so handlers see the text that
            // was put back.
            restoreAcceptedText();
            if (OnChange)
                OnChange(this);
            return;
        }
        m_range.assignValue(*checked);
    }
    m_acceptedText = newText;
    if (OnChange)
        OnChange(this);
}

void TWinSpinEdit::UDClick(SpinButton button)
{
    if (!isReadOnly()) {
        const qint64 step = m_range.increment();
        // The step is widened to qint64 so that value plus increment cannot overflow int before
        // CheckValue sees it; read-only blocks the step, but OnBtnClick still fires.
        SetValue(qint64(m_range.value()) + (button == SpinButton::Up ? step : -step));
    }
    if (OnBtnClick)
        OnBtnClick(this, button);
}

bool TWinSpinEdit::canCutOrPaste() const
{
    return m_editorEnabled && !isReadOnly();
}

void TWinSpinEdit::writeValueText()
{
    m_writingValue = true;
    QLineEdit::setText(QString::number(m_range.value()));
    m_writingValue = false;
}

void TWinSpinEdit::restoreAcceptedText()
{
    // Returning when the text already matches avoids a needless textChanged; the flag guards
    // against reentry through EditChange.
    if (m_restoring || text() == m_acceptedText)
        return;
    m_restoring = true;
    QLineEdit::setText(m_acceptedText);
    m_restoring = false;
}

void TWinSpinEdit::keyPressEvent(QKeyEvent *event)
{
    // A read-only edit swallows every key, so OnKeyDown and OnKeyPress never fire.
    if (isReadOnly()) {
        event->accept();
        return;
    }
    const int key = event->key();
    // Arrows are handled here and always swallowed below, so the line edit never moves its caret
    // on them; with m_arrowKeys off they pass on like other keys.
    const bool arrow = m_arrowKeys && (key == Qt::Key_Up || key == Qt::Key_Down);
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        CorrectText();
    else if (arrow)
        SetValue(qint64(m_range.value()) + (key == Qt::Key_Up ? m_range.increment() : -qint64(m_range.increment())));

    int handlerKey = key;
    // A handler that sets the key to 0 swallows it; by then Enter has already corrected the text.
    if (OnKeyDown)
        OnKeyDown(this, handlerKey, event->modifiers());
    if (handlerKey == 0 || arrow) {
        event->accept();
        return;
    }

    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut)) {
        if (canCutOrPaste())
            QLineEdit::keyPressEvent(event);
        else
            event->accept();
        return;
    }

    const QString typed = event->text();
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (typed.size() == 1 && typed[0].isPrint() && !shortcut) {
        QChar ch = typed[0];
        if (OnKeyPress)
            OnKeyPress(this, ch);
        event->accept();
        // "-" never enters the text: in a signed edit it negates the value, so 5 becomes -5 after
        // SetValue's checks; in an unsigned edit it is dropped.
        if (ch == u'-') {
            if (m_range.isSigned())
                SetValue(-qint64(m_range.value()));
            return;
        }
        if (ch < u'0' || ch > u'9')
            return;
        // OnKeyPress replaced the character with another digit, so a new event carrying that digit
        // goes to the line edit in place of the typed one.
        if (ch != typed[0]) {
            QKeyEvent changed(event->type(), event->key(), event->modifiers(), QString(ch));
            QLineEdit::keyPressEvent(&changed);
            return;
        }
    }
    // Keys without printable text, such as Backspace or Home, and shortcuts reach the line edit
    // unchanged.
    QLineEdit::keyPressEvent(event);
}

void TWinSpinEdit::keyReleaseEvent(QKeyEvent *event)
{
    int key = event->key();
    if (OnKeyUp)
        OnKeyUp(this, key, event->modifiers());
    QLineEdit::keyReleaseEvent(event);
}

void TWinSpinEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    const bool byLeftPress = event->reason() == Qt::MouseFocusReason
                             && QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
    // A left-button click keeps the caret where it was clicked instead of selecting all.
    if (m_autoSelect && !byLeftPress)
        selectAll();
    else if (!m_autoSelect && hasSelectedText())
        deselect();
    if (OnEnter && leavesControl(event->reason()))
        OnEnter(this);
}

void TWinSpinEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (!leavesControl(event->reason()))
        return;
    // Leaving the control turns whatever was typed into the value's text before OnExit runs.
    CorrectText();
    if (OnExit)
        OnExit(this);
}

void TWinSpinEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    updateLayout();
}

void TWinSpinEdit::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateLayout();
}

void TWinSpinEdit::updateLayout()
{
    setMinimumHeight(GetMinHeight());
    const int width = SpinButtons::preferredWidth();
    // The buttons take the full height at the right edge; the right text margin, two pixels wider
    // than the buttons, keeps text from running under them.
    m_upDown->setGeometry(this->width() - width, 0, width, height());
    setTextMargins(0, 0, width + 2, 0);
}

void TWinSpinEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    // popup() does not block, so the menu deletes itself once it is closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (!canCutOrPaste()) {
        for (QAction *action : menu->actions()) {
            if (isStandardAction(action, QKeySequence::Cut) || isStandardAction(action, QKeySequence::Paste))
                action->setEnabled(false);
        }
    }
    menu->popup(event->globalPos());
    event->accept();
}

void TWinSpinEdit::mouseReleaseEvent(QMouseEvent *event)
{
    // The middle button pastes the X selection.
    if (event->button() == Qt::MiddleButton && !canCutOrPaste()) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TWinSpinEdit::dragEnterEvent(QDragEnterEvent *event)
{
    if (!canCutOrPaste()) {
        // Ignoring the enter event refuses the drag, so no move or drop events follow for it.
        event->ignore();
        return;
    }
    QLineEdit::dragEnterEvent(event);
}

void TWinSpinEdit::dragMoveEvent(QDragMoveEvent *event)
{
    if (!canCutOrPaste()) {
        event->ignore();
        return;
    }
    QLineEdit::dragMoveEvent(event);
}

void TWinSpinEdit::dropEvent(QDropEvent *event)
{
    if (!canCutOrPaste()) {
        event->ignore();
        return;
    }
    QLineEdit::dropEvent(event);
}
