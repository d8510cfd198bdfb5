#pragma once
// The in-place editors of a TMultiGrid: a line edit, a spin edit, a date picker,
// the cell button of combo and dialog cells and the combo's list. It places over
// the grid's current cell the editor that the cell's type calls for, loaded from
// the cell; Enter or leaving the editor writes the edited text back into the cell
// (Escape does not), and the grid is told through Host so that it can raise its
// events.

#include "controls/CellEditRules.h"
#include "controls/MultiGridTypes.h"

#include <QObject>
#include <QRect>
#include <QString>

class QDateTimeEdit;
class QLineEdit;
class QMenu;
class PasswordCharStyle;
class QPushButton;
class TMultiCell;
class TWinSpinEdit;

class MultiGridEditors : public QObject
{
    Q_OBJECT

public:
    /// What the editors ask of their grid and tell it.
    class Host
    {
    public:
        virtual ~Host() = default;

        /// The cell being edited; none where no editor belongs (outside the body).
        virtual TMultiCell *editedCell() const = 0;
        /// Its rectangle in the viewport's coordinates.
        virtual QRect editedCellRect() const = 0;

        /// An editor took the focus; its text will be written back.
        virtual void editorEntered() = 0;
        /// The edited text went into the cell (Enter or leaving the editor).
        virtual void editorApplied(TMultiCell &cell) = 0;
        /// The spin buttons or the combo's list changed the cell's text.
        virtual void editorTextSet(TMultiCell &cell) = 0;
        /// Keys of the editors, as the grid's own; a key set to 0 is swallowed.
        virtual void editorKeyDown(int &key, Qt::KeyboardModifiers modifiers) = 0;
        virtual void editorKeyUp(int &key, Qt::KeyboardModifiers modifiers) = 0;
        virtual void editorKeyPress(QChar &key) = 0;
        /// The dialog cell's button was pressed.
        virtual void dialogButtonPressed() = 0;
    };

    /// The editors are children of the grid's viewport; the list belongs to the grid.
    MultiGridEditors(QWidget *grid, QWidget *viewport, Host &host);
    /// Lets go of the editor widgets, which the viewport deletes: whatever they see
    /// while the grid goes away reaches no cell.
    ~MultiGridEditors() override;

    /// Which editor is shown now (None when all are hidden).
    CellEditor visible() const;
    /// Shows the editor of the edited cell over it; nothing for a cell without one.
    void place();
    /// Moves the shown editor over the cell after a scroll or a resize.
    void reposition();
    /// Hides every editor; a focused one hands the focus back to the grid first, and
    /// its exit writes its value as usual.
    void hide();
    /// Shows the cell's editor when none is shown and gives it the focus.
    void focus();

    /// The text of the cell's editor; empty for cells without one.
    QString text() const;
    void setText(const QString &text);

    /// Opens the combo cell's list under the cell.
    void popupList();
    /// Where the dialog cell's button is, or would be, in the viewport's coordinates.
    QRect dialogButtonRect() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Source { Text, Spin, DateTime };

    void placeText(const TMultiCell &cell, const QRect &rect);
    void placeSpin(const TMultiCell &cell, const QRect &rect);
    void placeDateTime(const TMultiCell &cell, const QRect &rect);
    void placeButton(const QString &caption, int width, const QRect &rect);
    void enter();
    void commit(Source source);
    bool keyDown(Source source, int &key, Qt::KeyboardModifiers modifiers);
    void spinButtonClicked();
    void listItemChosen(const QString &item);

    QWidget *m_grid;
    QWidget *m_viewport;
    Host &m_host;
    QLineEdit *m_text;
    PasswordCharStyle *m_textStyle; ///< owned by m_text
    TWinSpinEdit *m_spin;
    QDateTimeEdit *m_dateTime;
    QPushButton *m_button;
    QMenu *m_list;
    CellEditor m_buttonRole = CellEditor::None;
    CharCase m_textCharCase = CharCase::Normal;
    /// Set when an editor is entered; the next commit writes the cell only then.
    bool m_apply = false;
};
