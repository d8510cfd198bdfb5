/*
 * Creates the in-place editors hidden inside the grid's viewport and shows over the edited cell
 * the one that CellEditRules::editorFor picks, loaded from that cell. Focus and key events of the
 * line edit and the date picker arrive through this object's event filter, while the spin edit
 * reports through its callbacks; both paths meet in enter, keyDown and commit. Entering an editor
 * sets m_apply, and the next commit writes the editor's text into the cell only when that flag was
 * set, so Escape and repeated exits leave the cell alone. The combo and dialog buttons share one
 * push button whose current role m_buttonRole records.
 */
#include "controls/MultiGridEditors.h"

#include "controls/CellDateTime.h"
#include "controls/PasswordCharStyle.h"
#include "controls/TMultiCell.h"
#include "controls/TWinSpinEdit.h"
#include "platform/DialogService.h"
#include "platform/NumberText.h"
#include "platform/SystemError.h"
#include "platform/WinColor.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

// Return and the keypad's Enter both count as Enter.
bool isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Focus that moves to a popup (a menu, the calendar) or another window has not left the editor.
bool leavesEditor(Qt::FocusReason reason)
{
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

// The Base and Text roles take the cell's back and font colours, converted from the cell's colour
// values.
void setEditorColours(QWidget *editor, const TMultiCell &cell)
{
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Base, WinColor::toQColor(cell.BackColor()));
    palette.setColor(QPalette::Text, WinColor::toQColor(cell.FontColor()));
    editor->setPalette(palette);
}

// The date picker's own format letters ("dd.MM.yyyy HH:mm tt") in Qt's spelling.
QString pickerFormat(const QString &format)
{
    QString result;
    bool quoted = false;
    // Example: "HH:mm tt" becomes "hh:mm AP"; a single or doubled t both become AP, and letters
    // between single quotes pass through unchanged.
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar ch = format[i];
        // The quote character is copied as well, so Qt sees the same quoted literal.
        if (ch == u'\'')
            quoted = !quoted;
        if (quoted) {
            result += ch;
        } else if (ch == u'H') {
            result += u'h';
        } else if (ch == u't') {
            if (i + 1 < format.size() && format[i + 1] == u't')
                ++i;
            result += QStringLiteral("AP");
        } else {
            result += ch;
        }
    }
    return result;
}

// The picker's value for a cell text: the date or time it reads as, else now.
QDateTime pickerValue(const TMultiCell &cell, const QString &text)
{
    // Now is the fallback, so an empty or unreadable text still gives the picker a value; a read
    // time replaces only the time of day and keeps today's date, while a read date sets the time
    // to midnight.
    QDateTime value = QDateTime::currentDateTime();
    if (cell.DTKind() == DateTimeKind::Time) {
        if (const auto time = CellDateTime::readTime(text))
            value.setTime(*time);
    } else if (const auto date = CellDateTime::readDate(text)) {
        value = QDateTime(*date, QTime(0, 0));
    }
    return value;
}

QString pickedText(const TMultiCell &cell, const QDateTimeEdit &picker)
{
    const QDateTime value = picker.dateTime();
    // The picker's date and time are both handed over, and CellDateTime::writeText writes them in
    // the cell's kind and text format.
    return CellDateTime::writeText(cell.DTKind(), cell.DTTextFormat(), value.date(), value.time());
}

QRect insideFrame(const QRect &cellRect)
{
    // One pixel in on every side, so the editor leaves the cell's one-pixel border uncovered.
    return cellRect.adjusted(1, 1, -1, -1);
}

QRect buttonRect(const QRect &cellRect, int width)
{
    // Example: a cell at x 100 and 80 wide with an 18-wide button puts the button at x 161 to 178,
    // one pixel in from the cell's right, top and bottom edges.
    return QRect(cellRect.left() + cellRect.width() - width - 1, cellRect.top() + 1, width, cellRect.height() - 2);
}

} // namespace

MultiGridEditors::MultiGridEditors(QWidget *grid, QWidget *viewport, Host &host)
    : m_grid(grid)
    , m_viewport(viewport)
    , m_host(host)
    , m_text(new QLineEdit(viewport))
    , m_textStyle(new PasswordCharStyle(m_text))
    , m_spin(new TWinSpinEdit(viewport))
    , m_dateTime(new QDateTimeEdit(viewport))
    , m_button(new QPushButton(QStringLiteral("..."), viewport))
    , m_list(new QMenu(grid))
{
    // Every editor starts hidden, so visible() reports None until place shows one.
    for (QWidget *editor : {static_cast<QWidget *>(m_text), static_cast<QWidget *>(m_spin),
                            static_cast<QWidget *>(m_dateTime), static_cast<QWidget *>(m_button)})
        editor->hide();
    m_text->setFrame(false);
    // The style only changes the mask character; its parent is m_text, so it lives as long as the
    // line edit.
    m_text->setStyle(m_textStyle);
    m_text->installEventFilter(this);
    // Only the user's edits are recased, since textEdited does not fire for setText, so the
    // setText below does not loop; the caret is put back where it was.
    connect(m_text, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_textCharCase == CharCase::Normal)
            return;
        const int cursor = m_text->cursorPosition();
        m_text->setText(m_textCharCase == CharCase::Upper ? text.toUpper() : text.toLower());
        m_text->setCursorPosition(cursor);
    });
    m_spin->setFrame(false);
    m_spin->OnEnter = [this](TWinSpinEdit *) { enter(); };
    // OnExit commits from the spin edit, as a FocusOut does for the other editors.
    m_spin->OnExit = [this](TWinSpinEdit *) { commit(Source::Spin); };
    // A key that keyDown handles is set to 0, the same swallow signal the Host's key calls use.
    m_spin->OnKeyDown = [this](TWinSpinEdit *, int &key, Qt::KeyboardModifiers modifiers) {
        if (keyDown(Source::Spin, key, modifiers))
            key = 0;
    };
    m_spin->OnKeyUp = [this](TWinSpinEdit *, int &key, Qt::KeyboardModifiers modifiers) {
        m_host.editorKeyUp(key, modifiers);
    };
    m_spin->OnKeyPress = [this](TWinSpinEdit *, QChar &key) { m_host.editorKeyPress(key); };
    m_spin->OnBtnClick = [this](TWinSpinEdit *, SpinButton) { spinButtonClicked(); };
    m_dateTime->setFrame(false);
    m_dateTime->installEventFilter(this);
    connect(m_dateTime, &QDateTimeEdit::dateTimeChanged, m_dateTime, qOverload<>(&QWidget::update));
    // The button never takes the focus, so pressing it leaves the focus where it is and no editor
    // sees a FocusOut that would commit it.
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->installEventFilter(this);
    connect(m_list, &QMenu::triggered, this, [this](QAction *action) { listItemChosen(action->data().toString()); });
}

MultiGridEditors::~MultiGridEditors()
{
    // With m_apply false, any commit still triggered during teardown only hides.
    m_apply = false;
    m_text->removeEventFilter(this);
    m_dateTime->removeEventFilter(this);
    m_button->removeEventFilter(this);
    // The callbacks capture this, so they are cleared while the spin edit may still outlive this
    // object inside the viewport.
    m_spin->OnEnter = nullptr;
    m_spin->OnExit = nullptr;
    m_spin->OnKeyDown = nullptr;
    m_spin->OnKeyUp = nullptr;
    m_spin->OnKeyPress = nullptr;
    m_spin->OnBtnClick = nullptr;
}

// ---- placing -------------------------------------------------------------------------

CellEditor MultiGridEditors::visible() const
{
    // Checked in a fixed order; the push button reports whichever role place last gave it.
    if (!m_text->isHidden())
        return CellEditor::Text;
    if (!m_spin->isHidden())
        return CellEditor::Spin;
    if (!m_dateTime->isHidden())
        return CellEditor::DateTime;
    if (!m_button->isHidden())
        return m_buttonRole;
    return CellEditor::None;
}

void MultiGridEditors::place()
{
    const TMultiCell *cell = m_host.editedCell();
    if (!cell)
        return;
    const QRect rect = m_host.editedCellRect();
    switch (CellEditRules::editorFor(*cell)) {
    case CellEditor::Text: placeText(*cell, rect); break;
    case CellEditor::Spin: placeSpin(*cell, rect); break;
    case CellEditor::DateTime: placeDateTime(*cell, rect); break;
    case CellEditor::ComboButton:
        // The combo button is a fixed 18 pixels wide with a "..." caption; the dialog button takes
        // the cell's own caption and width.
        placeButton(QStringLiteral("..."), 18, rect);
        m_buttonRole = CellEditor::ComboButton;
        break;
    case CellEditor::DialogButton:
        placeButton(cell->DlgBtnCaption(), cell->DlgBtnWidth(), rect);
        m_buttonRole = CellEditor::DialogButton;
        break;
    case CellEditor::None: break;
    }
}

void MultiGridEditors::placeText(const TMultiCell &cell, const QRect &rect)
{
    setEditorColours(m_text, cell);
    // A MaxLength of 0 or less means no cell limit, and 32767, QLineEdit's default limit, is used
    // instead.
    m_text->setMaxLength(cell.MaxLength() > 0 ? cell.MaxLength() : 32767);
    m_textCharCase = cell.CharCase();
    // The line edit asks its style for the mask character only when the style changes.
    m_textStyle->setPasswordChar(cell.PasswordChar());
    QEvent styleChange(QEvent::StyleChange);
    QCoreApplication::sendEvent(m_text, &styleChange);
    // A null PasswordChar means plain text; any other character switches to password echo, masked
    // with that character through the style.
    m_text->setEchoMode(cell.PasswordChar().isNull() ? QLineEdit::Normal : QLineEdit::Password);
    m_text->setInputMask(CellEditRules::inputMaskFor(cell.EditMask()));
    m_text->setText(cell.Text());
    m_text->setGeometry(insideFrame(rect));
    m_text->show();
}

void MultiGridEditors::placeSpin(const TMultiCell &cell, const QRect &rect)
{
    setEditorColours(m_spin, cell);
    // Each limit is refused while it would cross the other, so the order depends
    // on where the new range lies.
    if (cell.MinValue() > m_spin->MaxValue()) {
        // Example: spin range 0 to 10 and cell range 20 to 30; setting the minimum 20 first would
        // cross the maximum 10, so the maximum goes first.
        m_spin->SetMaxValue(cell.MaxValue());
        m_spin->SetMinValue(cell.MinValue());
    } else {
        m_spin->SetMinValue(cell.MinValue());
        m_spin->SetMaxValue(cell.MaxValue());
    }
    m_spin->SetIncrement(cell.Increment());
    m_spin->SetWrap(cell.SpinWrap());
    // The start value is set only after the new limits and step are in place.
    m_spin->SetValue(CellEditRules::spinStartValue(cell));
    m_spin->setGeometry(insideFrame(rect));
    m_spin->show();
    m_spin->RepaintBtn();
}

void MultiGridEditors::placeDateTime(const TMultiCell &cell, const QRect &rect)
{
    // The widest range goes in first, so the value set next is not clamped by a previous cell's
    // limits; the cell's own bounds follow the value.
    m_dateTime->setDateTimeRange(QDateTime(CellDateTime::zeroDate(), QTime(0, 0)),
                                 QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)));
    const bool timeKind = cell.DTKind() == DateTimeKind::Time;
    QString format = pickerFormat(cell.DTFormat());
    // An empty picker format falls back by kind: "hh:mm:ss" for times, otherwise a long or short
    // date format.
    if (format.isEmpty()) {
        format = timeKind ? QStringLiteral("hh:mm:ss")
                 : cell.DateFormat() == DateFormat::Long ? QStringLiteral("d MMMM yyyy")
                                                         : QStringLiteral("dd.MM.yyyy");
    }
    m_dateTime->setDisplayFormat(format);
    // Only date cells in combo-box mode get the calendar popup; time cells never do.
    m_dateTime->setCalendarPopup(!timeKind && cell.DateMode() == DateMode::ComboBox);
    setEditorColours(m_dateTime, cell);
    m_dateTime->setDateTime(pickerValue(cell, cell.Text()));
    m_dateTime->setMaximumDateTime(cell.MaxDate());
    m_dateTime->setMinimumDateTime(cell.MinDate());
    m_dateTime->setGeometry(insideFrame(rect));
    m_dateTime->show();
}

void MultiGridEditors::placeButton(const QString &caption, int width, const QRect &rect)
{
    m_button->setText(caption);
    m_button->setGeometry(buttonRect(rect, width));
    m_button->show();
}

void MultiGridEditors::reposition()
{
    if (!m_host.editedCell())
        return;
    const QRect rect = m_host.editedCellRect();
    // Only the editor already shown is moved; nothing is reloaded from the cell.
    switch (visible()) {
    case CellEditor::Text: m_text->setGeometry(insideFrame(rect)); break;
    case CellEditor::Spin: m_spin->setGeometry(insideFrame(rect)); break;
    case CellEditor::DateTime: m_dateTime->setGeometry(insideFrame(rect)); break;
    case CellEditor::ComboButton:
    case CellEditor::DialogButton:
        // The button keeps its caption and width and is only anchored again to the cell's right
        // edge.
        placeButton(m_button->text(), m_button->width(), rect);
        break;
    case CellEditor::None: break;
    }
}

void MultiGridEditors::hide()
{
    // Hiding a focused editor would pass the focus on to some other widget; the grid
    // takes it back, and the editor's exit writes its value as usual.
    QWidget *focused = QApplication::focusWidget();
    // Focus on the grid or on the viewport itself is left alone; only focus inside another
    // descendant of the grid is pulled back.
    if (focused && focused != m_grid && m_grid->isAncestorOf(focused) && focused != m_viewport)
        m_grid->setFocus(Qt::OtherFocusReason);
    m_text->hide();
    m_spin->hide();
    m_dateTime->hide();
    m_button->hide();
    // The role is cleared with the button, so visible() cannot report a stale combo or dialog
    // role.
    m_buttonRole = CellEditor::None;
}

void MultiGridEditors::focus()
{
    // place runs only when nothing is shown, so a shown editor keeps its edits instead of being
    // reloaded from the cell.
    if (visible() == CellEditor::None)
        place();
    switch (visible()) {
    case CellEditor::Text:
        m_text->setFocus(Qt::OtherFocusReason);
        // The whole text is selected, so typing replaces the cell's content.
        m_text->selectAll();
        break;
    case CellEditor::Spin: m_spin->setFocus(Qt::OtherFocusReason); break;
    case CellEditor::DateTime: m_dateTime->setFocus(Qt::OtherFocusReason); break;
    // Buttons and cells without an editor get no focus.
    default: break;
    }
}

QString MultiGridEditors::text() const
{
    const TMultiCell *cell = m_host.editedCell();
    if (!cell)
        return {};
    // Chosen by the cell's type, not by which editor is shown, so it answers while the editor is
    // hidden too; the picker's value is written in the cell's text format.
    switch (cell->CellType()) {
    case mctText: return m_text->text();
    case mctSpin: return m_spin->text();
    case mctDateTime: return pickedText(*cell, *m_dateTime);
    default: return {};
    }
}

void MultiGridEditors::setText(const QString &text)
{
    const TMultiCell *cell = m_host.editedCell();
    if (!cell)
        return;
    switch (cell->CellType()) {
    case mctText: m_text->setText(text); break;
    // Text that NumberText::parseInt32 cannot read sets the spin to its minimum value.
    case mctSpin: m_spin->SetValue(NumberText::parseInt32(text).value_or(m_spin->MinValue())); break;
    // The picker reads the text as pickerValue does, falling back to now.
    case mctDateTime: m_dateTime->setDateTime(pickerValue(*cell, text)); break;
    default: break;
    }
    reposition();
}

void MultiGridEditors::popupList()
{
    const TMultiCell *cell = m_host.editedCell();
    if (!cell)
        return;
    // The list is rebuilt from the cell's items on every popup.
    m_list->clear();
    for (const QString &item : cell->Items()) {
        // No automatic hot keys: an '&' in an item is shown as it is.
        QAction *action = m_list->addAction(QString(item).replace(u'&', QStringLiteral("&&")));
        // The data keeps the item without the doubled '&', and that is what listItemChosen writes
        // into the cell.
        action->setData(item);
    }
    // Opens one pixel below the cell's bottom-left corner, mapped from viewport to screen
    // coordinates.
    m_list->popup(m_viewport->mapToGlobal(m_host.editedCellRect().bottomLeft() + QPoint(0, 1)));
}

QRect MultiGridEditors::dialogButtonRect() const
{
    // A shown button reports its real geometry; otherwise the rectangle is computed from the cell,
    // with width 0 when there is no edited cell.
    if (!m_button->isHidden())
        return m_button->geometry();
    const TMultiCell *cell = m_host.editedCell();
    return buttonRect(m_host.editedCellRect(), cell ? cell->DlgBtnWidth() : 0);
}

// ---- committing ----------------------------------------------------------------------------

void MultiGridEditors::enter()
{
    m_apply = true;
    m_host.editorEntered();
}

void MultiGridEditors::commit(Source source)
{
    // The flag is taken before the editors hide: hiding the focused editor runs
    // its exit once more, which then only hides.
    const bool apply = m_apply;
    m_apply = false;
    const TMultiCell *cell = m_host.editedCell();
    QString text;
    if (apply && cell) {
        switch (source) {
        case Source::Text:
            // The line edit passes both its displayed text and its raw text, and
            // CellEditRules::committedText builds the cell text from the two.
            text = CellEditRules::committedText(*cell, m_text->displayText(), m_text->text());
            break;
        case Source::Spin: text = m_spin->text(); break;
        case Source::DateTime:
            text = pickedText(*cell, *m_dateTime);
            m_dateTime->update();
            break;
        }
    }
    hide();
    TMultiCell *target = m_host.editedCell();
    // Escape, a repeated exit or a missing cell end here with the editors hidden and the cell
    // untouched.
    if (!apply || !target)
        return;
    try {
        target->SetText(text);
    } catch (const SystemError &error) {
        // A date written in a format that does not read back: the cell keeps its
        // text and the user is told why the picked value was not taken.
        DialogService::instance().showError(error.text());
        return;
    }
    // The grid hears of the write only when SetText succeeded.
    m_host.editorApplied(*target);
}

bool MultiGridEditors::keyDown(Source source, int &key, Qt::KeyboardModifiers modifiers)
{
    // Enter sets m_apply and Escape clears it before the commit, so Enter writes the editor's text
    // even without an earlier entry and Escape never writes.
    const bool enter = isEnterKey(key);
    const bool escape = key == Qt::Key_Escape;
    if (enter || escape) {
        m_apply = enter;
        commit(source);
    }
    // The grid still sees Enter and Escape after the commit, so its own key handling runs on the
    // cell as written.
    m_host.editorKeyDown(key, modifiers);
    if (enter || escape) {
        // The cell stays selected, so its editor comes back, loaded from the cell.
        place();
        // Enter and Escape always count as handled.
        return true;
    }
    // Any other key counts as handled only when the grid set it to 0.
    return key == 0;
}

void MultiGridEditors::spinButtonClicked()
{
    TMultiCell *cell = m_host.editedCell();
    if (!cell)
        return;
    // A spin step writes the cell at once, without waiting for Enter or an exit, and the grid
    // hears of it through editorTextSet.
    cell->SetText(m_spin->text());
    m_host.editorTextSet(*cell);
    m_spin->update();
    m_spin->RepaintBtn();
}

void MultiGridEditors::listItemChosen(const QString &item)
{
    TMultiCell *cell = m_host.editedCell();
    if (!cell)
        return;
    // The chosen item is written at once, and the editors hide before the grid hears of the
    // change.
    cell->SetText(item);
    hide();
    m_host.editorTextSet(*cell);
}

bool MultiGridEditors::eventFilter(QObject *watched, QEvent *event)
{
    // The line edit and the picker share this path; the spin edit reports through its own
    // callbacks instead.
    if (watched == m_text || watched == m_dateTime) {
        const Source source = watched == m_text ? Source::Text : Source::DateTime;
        switch (event->type()) {
        case QEvent::FocusIn:
            // A popup or a window switch neither enters nor commits, so opening the calendar or
            // the menu keeps the edit open.
            if (leavesEditor(static_cast<QFocusEvent *>(event)->reason()))
                enter();
            break;
        case QEvent::FocusOut:
            if (leavesEditor(static_cast<QFocusEvent *>(event)->reason()))
                commit(source);
            break;
        case QEvent::KeyPress: {
            auto *keyEvent = static_cast<QKeyEvent *>(event);
            int key = keyEvent->key();
            // A key that keyDown handled is eaten before the editor sees it.
            if (keyDown(source, key, keyEvent->modifiers()))
                return true;
            const QString typed = keyEvent->text();
            // Only a single printable character is offered to the grid, and it eats the keystroke
            // by setting the character to null.
            if (typed.size() == 1 && typed[0].isPrint()) {
                QChar ch = typed[0];
                m_host.editorKeyPress(ch);
                if (ch.isNull())
                    return true;
            }
            break;
        }
        case QEvent::KeyRelease: {
            auto *keyEvent = static_cast<QKeyEvent *>(event);
            int key = keyEvent->key();
            // Every release goes to the grid and then on to the editor.
            m_host.editorKeyUp(key, keyEvent->modifiers());
            break;
        }
        default: break;
        }
        return false;
    }
    if (watched == m_button && event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The combo button opens its list on any mouse button; the dialog button reacts to the
        // left button only.
        if (m_buttonRole == CellEditor::ComboButton) {
            popupList();
            return true;
        }
        if (m_buttonRole == CellEditor::DialogButton && mouse->button() == Qt::LeftButton) {
            m_host.dialogButtonPressed();
            return true;
        }
    }
    // Everything else, including a press on a button with no role, takes the default path.
    return QObject::eventFilter(watched, event);
}
