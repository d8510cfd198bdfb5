/*
 * Shows the cell collection as a table view. A model maps grid rows to view rows, the horizontal
 * header draws the one fixed row, and a separate editors object shows the in-place editor over the
 * current cell. The grid is the collection's host, so cell setters call back here to repaint, sync
 * the editor or fire On* callbacks. The current cell is kept in m_col and m_row; moves from
 * SelectCell, keys and the mouse are first offered to OnSelectCell through askSelect, whose
 * approval currentChanged then uses up. Focus is tracked application-wide so that editors count as
 * inside the grid.
 */
#include "controls/TMultiGrid.h"

#include "controls/CellLook.h"
#include "controls/CellPainter.h"
#include "controls/MultiGridDelegate.h"
#include "controls/MultiGridHeader.h"
#include "controls/MultiGridModel.h"
#include "platform/SystemError.h"

#include <QApplication>
#include <QDialog>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

namespace {

bool isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// The collection starts with three columns and three rows; the grid passes itself as the cell host
// and as the editors' host.
TMultiGrid::TMultiGrid(QWidget *parent)
    : QTableView(parent)
    , m_cells(std::make_unique<TMultiCollection>(static_cast<CellHost *>(this), 3, 3))
    , m_model(new MultiGridModel(m_cells.get(), this))
    , m_header(new MultiGridHeader(this))
    , m_editors(std::make_unique<MultiGridEditors>(this, viewport(), static_cast<MultiGridEditors::Host &>(*this)))
    , m_fixedColor(WinColor::clBtnFace)
{
    setHorizontalHeader(m_header);
    setModel(m_model);
    setItemDelegate(new MultiGridDelegate(this));
    // Rows get one fixed height and no visible vertical header; MDrawCell relies on this to
    // compute a row's place.
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(m_defaultRowHeight);
    m_header->setMinimumSectionSize(1);
    m_header->setDefaultSectionSize(64);
    m_header->setFixedHeight(m_defaultRowHeight);
    // Qt's own editing is off; the editors object does all in-place editing.
    setEditTriggers(NoEditTriggers);
    setSelectionMode(ContiguousSelection);
    setSelectionBehavior(SelectItems);
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollMode(ScrollPerPixel);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    viewport()->setMouseTracking(true);
    m_header->viewport()->setMouseTracking(true);
    // The header's viewport is filtered so that clicks and hints on the fixed row reach the same
    // callbacks as body cells.
    m_header->viewport()->installEventFilter(this);

    // Editors follow column width changes.
    connect(m_header, &QHeaderView::sectionResized, m_editors.get(), &MultiGridEditors::reposition);
    connect(qApp, &QApplication::focusChanged, this, &TMultiGrid::focusChanged);
    // A shown grid filled row by row lays out and repaints at this pace, not per row.
    m_rowFlush.setSingleShot(true);
    m_rowFlush.setInterval(50);
    connect(&m_rowFlush, &QTimer::timeout, this, &TMultiGrid::flushRows);
    // Aligns the view's current index with m_col and m_row from the start.
    syncCurrentIndex();
}

TMultiGrid::~TMultiGrid()
{
    // The editor widgets outlive the cells by a moment (Qt deletes children last); an
    // exit they see while the grid goes away must not write into freed cells.
    disconnect(qApp, &QApplication::focusChanged, this, &TMultiGrid::focusChanged);
    m_editors.reset();
    m_header->viewport()->removeEventFilter(this);
}

// ---- cells and counts -------------------------------------------------------

TMultiCell *TMultiGrid::Cells(int col, int row) const
{
    return m_cells->cell(col, row);
}

TMultiColumn *TMultiGrid::Column(int col) const
{
    // Out-of-range columns give null here, where the collection's GetItem would assert.
    return col >= 0 && col < m_cells->Count() ? m_cells->GetItem(col) : nullptr;
}

void TMultiGrid::SetColCount(int count)
{
    count = std::max(count, 0);
    if (count == ColCount())
        return;
    // An editor on a column about to disappear is hidden first; syncCurrentIndex then clamps m_col
    // into the new range.
    if (m_col >= count)
        HideControls();
    m_model->changeColCount(count);
    syncCurrentIndex();
    if (OnColCountChange)
        OnColCountChange(this);
    viewport()->update();
}

void TMultiGrid::SetRowCount(int count)
{
    count = std::max(count, 0);
    if (count == RowCount())
        return;
    if (m_row >= count)
        HideControls();
    // Rows added while the grid is shown may be held back by the model. The single-shot timer
    // starts only when it is not running, so a loop of a thousand SetRowCount calls ends in one
    // flush about 50 ms after the first.
    m_model->changeRowCount(count, isVisible());
    if (m_model->hasPendingRows() && !m_rowFlush.isActive())
        m_rowFlush.start();
    syncCurrentIndex();
    if (OnRowCountChange)
        OnRowCountChange(this);
}

int TMultiGrid::FixedRows() const
{
    return m_model->fixedRows();
}

void TMultiGrid::SetFixedRows(int rows)
{
    // Only 0 or 1 fixed rows are accepted, since the single fixed row is the header.
    if (rows < 0 || rows > 1)
        throw SystemError(QStringLiteral("the grid shows at most one fixed row, not %1").arg(rows));
    if (rows == FixedRows())
        return;
    HideControls();
    m_model->setFixedRows(rows);
    m_header->setVisible(rows == 1);
    syncCurrentIndex();
}

void TMultiGrid::SetFixedCols(int cols)
{
    // Zero is the only value accepted, and there is nothing to store.
    if (cols != 0)
        throw SystemError(QStringLiteral("the grid has no fixed columns, %1 asked").arg(cols));
}

// ---- current cell and selection ----------------------------------------------

QModelIndex TMultiGrid::indexOf(int col, int row) const
{
    // A row the view has not been told of yet is announced before it is used.
    if (m_model->modelRow(row) >= m_model->rowCount() && m_model->hasPendingRows())
        m_model->flushRows();
    return m_model->indexFor(col, row);
}

void TMultiGrid::flushRows()
{
    // Announces the held-back rows to the view, then lets the current index settle on rows that
    // may only now exist.
    m_model->flushRows();
    syncCurrentIndex();
}

void TMultiGrid::syncCurrentIndex()
{
    const bool hadCell = currentCell() != nullptr;
    // m_col and m_row are clamped to the body: 5 rows with one fixed row allow rows 1..4.
    m_col = std::clamp(m_col, 0, std::max(ColCount() - 1, 0));
    m_row = std::clamp(m_row, FixedRows(), std::max(RowCount() - 1, FixedRows()));
    const QModelIndex index = indexOf(m_col, m_row);
    if (!index.isValid() || currentIndex() == index)
        return;
    // The guard makes currentChanged ignore this move, so OnSelectCell is not asked about a
    // correction the grid made itself.
    m_syncingCurrent = true;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_syncingCurrent = false;
    // The editor is placed again when there was no current cell before or no editor is showing.
    if (!hadCell || VisibleEditor() == CellEditor::None) {
        HideControls();
        m_editors->place();
    }
}

bool TMultiGrid::askSelect(int col, int row)
{
    bool canSelect = true;
    if (OnSelectCell)
        OnSelectCell(this, col, row, canSelect);
    // An approval covers only this cell; currentChanged compares against it so the same move is
    // not asked about twice.
    if (canSelect) {
        m_approvedCol = col;
        m_approvedRow = row;
    }
    return canSelect;
}

bool TMultiGrid::SelectCell(int col, int row)
{
    const QModelIndex index = indexOf(col, row);
    // Fixed rows and cells outside the grid can never be selected.
    if (!index.isValid() || row < FixedRows())
        return false;
    if (col == m_col && row == m_row)
        return true;
    if (!askSelect(col, row))
        return false;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    // setCurrentIndex runs currentChanged synchronously; the result is true only if that accepted
    // the move and updated m_col and m_row.
    return m_col == col && m_row == row;
}

void TMultiGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // Moves made by syncCurrentIndex, or by undoing a refusal, arrive here with the guard set and
    // change nothing.
    if (m_syncingCurrent || !current.isValid())
        return;
    const int col = current.column();
    const int row = m_model->gridRow(current.row());
    if (col == m_col && row == m_row)
        return;
    const bool approved = col == m_approvedCol && row == m_approvedRow;
    // The approval is used up whichever way this goes, so a later move to the same cell is asked
    // again.
    m_approvedCol = m_approvedRow = -1;
    // A move that askSelect did not approve beforehand is asked now; a refusal puts back the
    // previous current index under the guard.
    if (!approved && !askSelect(col, row)) {
        m_approvedCol = m_approvedRow = -1;
        QModelIndex back = indexOf(m_col, m_row);
        m_syncingCurrent = true;
        selectionModel()->setCurrentIndex(back, QItemSelectionModel::ClearAndSelect);
        m_syncingCurrent = false;
        return;
    }
    m_approvedCol = m_approvedRow = -1;
    SelectCellEvent(col, row);
}

QModelIndex TMultiGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex target = QTableView::moveCursor(action, modifiers);
    if (!target.isValid() || target == currentIndex())
        return target;
    // Keyboard moves are asked about before the view moves; returning the current index keeps the
    // cursor still, and an approval is recorded for currentChanged.
    if (!askSelect(target.column(), m_model->gridRow(target.row())))
        return currentIndex();
    return target;
}

void TMultiGrid::SelectCellEvent(int col, int row)
{
    // The old cell's editor is hidden before m_col and m_row change; then both cells repaint and
    // the editors are placed on the new one.
    HideControls();
    const int oldCol = m_col;
    const int oldRow = m_row;
    m_col = col;
    m_row = row;
    MDrawCell(oldCol, oldRow);
    MDrawCell(col, row);
    m_editors->place();
}

QRect TMultiGrid::Selection() const
{
    const QItemSelection selection = selectionModel()->selection();
    // With nothing selected, the result is the current cell alone, as a rectangle whose two
    // corners are equal; otherwise only the first selection range counts, with its rows converted
    // to grid rows.
    if (selection.isEmpty())
        return QRect(QPoint(m_col, m_row), QPoint(m_col, m_row));
    const QItemSelectionRange range = selection.first();
    return QRect(QPoint(range.left(), m_model->gridRow(range.top())),
                 QPoint(range.right(), m_model->gridRow(range.bottom())));
}

QPoint TMultiGrid::MouseCoord(const QPoint &point) const
{
    // Points are in grid widget coordinates; a point over the header maps to row 0, the fixed row,
    // or to (-1, -1) past the sections.
    if (!m_header->isHidden() && m_header->geometry().contains(point)) {
        const int col = m_header->logicalIndexAt(point.x() - m_header->x());
        return col >= 0 ? QPoint(col, 0) : QPoint(-1, -1);
    }
    const QPoint inViewport = point - viewport()->pos();
    if (!viewport()->rect().contains(inViewport))
        return {-1, -1};
    const QModelIndex index = indexAt(inViewport);
    return index.isValid() ? QPoint(index.column(), m_model->gridRow(index.row())) : QPoint(-1, -1);
}

QRect TMultiGrid::CellRect(int col, int row) const
{
    if (!Cells(col, row))
        return {};
    // A fixed-row cell's rectangle is its header section, moved into grid coordinates.
    if (row < FixedRows()) {
        const int x = m_header->sectionViewportPosition(col);
        return QRect(x + m_header->x(), m_header->y(), m_header->sectionSize(col), m_header->height());
    }
    return bodyCellRect(col, row).translated(viewport()->pos());
}

QRect TMultiGrid::bodyCellRect(int col, int row) const
{
    return visualRect(indexOf(col, row));
}

int TMultiGrid::TopRow() const
{
    // rowAt(0) is the view row at the top of the viewport, mapped back to a grid row.
    return m_model->gridRow(rowAt(0));
}

void TMultiGrid::SetTopRow(int row)
{
    const QModelIndex index = indexOf(m_col, row);
    if (index.isValid())
        scrollTo(index, PositionAtTop);
}

// ---- settings ---------------------------------------------------------------------

void TMultiGrid::SetDefaultRowHeight(int height)
{
    m_defaultRowHeight = height;
    verticalHeader()->setDefaultSectionSize(height);
    // The header takes the row height too, so the fixed row matches the body rows.
    m_header->setFixedHeight(height);
    m_editors->reposition();
}

void TMultiGrid::SetFixedColor(quint32 color)
{
    m_fixedColor = color;
    m_header->viewport()->update();
}

void TMultiGrid::SetBackColor(quint32 color)
{
    // Cells take the colour without repainting themselves one by one; one update of body and
    // header follows.
    m_cells->setBackColor(color);
    viewport()->update();
    m_header->viewport()->update();
}

void TMultiGrid::SetAlignmentH(TAlignmentH value)
{
    m_cells->setAlignmentH(value);
    viewport()->update();
    m_header->viewport()->update();
}

void TMultiGrid::SetAlignmentV(TAlignmentV value)
{
    m_cells->setAlignmentV(value);
    viewport()->update();
    m_header->viewport()->update();
}

void TMultiGrid::SetIndentH(int value)
{
    // A refused indent changes nothing, so nothing is repainted.
    if (m_cells->setIndentH(value)) {
        viewport()->update();
        m_header->viewport()->update();
    }
}

void TMultiGrid::SetIndentV(int value)
{
    if (m_cells->setIndentV(value)) {
        viewport()->update();
        m_header->viewport()->update();
    }
}

void TMultiGrid::SetReadOnly(bool on)
{
    m_readOnly = on;
    m_cells->setReadOnly(on);
    // An open editor is hidden because every cell's read-only flag has just been rewritten.
    HideControls();
    viewport()->update();
}

void TMultiGrid::SetTag(int value)
{
    m_tag = value;
    if (OnTagChange)
        OnTagChange(this, value);
}

void TMultiGrid::SetHideSelection(bool on)
{
    m_hideSelection = on;
    viewport()->update();
}

void TMultiGrid::SetHideFocus(bool on)
{
    m_hideFocus = on;
    viewport()->update();
}

void TMultiGrid::Clear()
{
    // OnBeforeClear runs before any cell is emptied and OnAfterClear after all of them; fixed rows
    // and columns keep their text.
    if (OnBeforeClear)
        OnBeforeClear(this);
    m_cells->clearBody(FixedCols(), FixedRows());
    viewport()->update();
    if (OnAfterClear)
        OnAfterClear(this);
}

// ---- cells telling the grid -----------------------------------------------------

void TMultiGrid::MDrawCell(int col, int row)
{
    if (!isVisible() || !Cells(col, row))
        return;
    if (row < FixedRows()) {
        m_header->viewport()->update();
        return;
    }
    // Rows have one height and scroll by whole rows, so a cell's place is arithmetic;
    // asking the view would walk all rows after each added one.
    const int modelRow = m_model->modelRow(row);
    // With per-item scrolling, the scroll bar value is the first visible view row. Scrolled to row
    // 10, with 20 px rows and a 200 px viewport, rows 10..21 count as visible (the +1 covers a
    // partly shown row), and view row 15 repaints at y = 100.
    const int first = verticalScrollBar()->value();
    // A height of at least 1 keeps the division below defined.
    const int height = std::max(verticalHeader()->defaultSectionSize(), 1);
    if (modelRow < first || modelRow > first + viewport()->height() / height + 1)
        return;
    viewport()->update(QRect(columnViewportPosition(col), (modelRow - first) * height, columnWidth(col), height));
}

void TMultiGrid::cellChanged(int col, int row)
{
    MDrawCell(col, row);
}

void TMultiGrid::cellTextSet(TMultiCell &cell)
{
    // Only the current, writable cell has an editor to sync.
    if (&cell != currentCell() || cell.ReadOnly())
        return;
    const CellEditor editor = VisibleEditor();
    if (editor != CellEditor::Text && editor != CellEditor::Spin && editor != CellEditor::DateTime)
        return;
    // The editor is written only when its text differs, so an unchanged cell leaves it alone.
    if (GetEditorText() != cell.Text())
        SetEditorText(cell.Text());
}

void TMultiGrid::cellAccessChanged(TMultiCell &cell)
{
    // A current cell that is disabled or made read-only loses its editor.
    if (&cell == currentCell())
        HideControls();
}

void TMultiGrid::cellTagChanged(TMultiCell &cell, int value)
{
    if (OnCellsTagChange)
        OnCellsTagChange(this, &cell, cell.Col(), cell.Row(), value);
}

void TMultiGrid::cellChecked(TMultiCell &cell)
{
    if (OnCheck)
        OnCheck(this, cell.Col(), cell.Row(), cell.Checked());
}

void TMultiGrid::columnTagChanged(int col, int value)
{
    if (OnColumnsTagChange)
        OnColumnsTagChange(this, col, value);
}

// ---- painting ------------------------------------------------------------------------

void TMultiGrid::drawCell(QPainter *painter, const QRect &rect, int col, int row) const
{
    const TMultiCell *cell = Cells(col, row);
    if (!cell)
        return;
    CellState state;
    state.fixed = row < FixedRows();
    state.current = col == m_col && row == m_row;
    // Fixed cells are never drawn selected; body cells ask the selection model.
    state.selected = !state.fixed && selectionModel()->isSelected(m_model->indexFor(col, row));
    state.hideSelection = m_hideSelection;
    state.hideFocus = m_hideFocus;
    state.gridFocused = m_focusWithin;
    CellPainter::paint(painter, rect, *cell, CellLooks::lookFor(*cell, state, m_fixedColor), this);
}

int TMultiGrid::gridRowOf(const QModelIndex &index) const
{
    return m_model->gridRow(index.row());
}

// ---- editors -----------------------------------------------------------------------

CellEditor TMultiGrid::VisibleEditor() const
{
    return m_editors->visible();
}

void TMultiGrid::HideControls()
{
    m_editors->hide();
}

QString TMultiGrid::GetEditorText() const
{
    return m_editors->text();
}

void TMultiGrid::SetEditorText(const QString &text)
{
    m_editors->setText(text);
}

TMultiCell *TMultiGrid::editedCell() const
{
    // No cell is edited on a fixed row.
    return m_row < FixedRows() ? nullptr : currentCell();
}

QRect TMultiGrid::editedCellRect() const
{
    return bodyCellRect(m_col, m_row);
}

void TMultiGrid::editorEntered()
{
    if (OnEditorEnter) {
        const TMultiCell *cell = currentCell();
        OnEditorEnter(this, m_col, m_row, cell ? cell->Text() : QString());
    }
}

void TMultiGrid::editorApplied(TMultiCell &cell)
{
    // An applied edit fires OnSetEditText and then OnEditorApply, both with the cell's text after
    // the edit.
    if (OnSetEditText)
        OnSetEditText(this, m_col, m_row, cell.Text());
    if (OnEditorApply)
        OnEditorApply(this, m_col, m_row, cell.Text());
}

void TMultiGrid::editorTextSet(TMultiCell &cell)
{
    if (OnSetEditText)
        OnSetEditText(this, m_col, m_row, cell.Text());
}

void TMultiGrid::editorKeyDown(int &key, Qt::KeyboardModifiers modifiers)
{
    if (OnKeyDown)
        OnKeyDown(this, key, modifiers);
}

void TMultiGrid::editorKeyUp(int &key, Qt::KeyboardModifiers modifiers)
{
    if (OnKeyUp)
        OnKeyUp(this, key, modifiers);
}

void TMultiGrid::editorKeyPress(QChar &key)
{
    if (OnKeyPress)
        OnKeyPress(this, key);
}

void TMultiGrid::dialogButtonPressed()
{
    DlgBtnMouseDown();
}

void TMultiGrid::DlgBtnMouseDown()
{
    const TMultiCell *cell = currentCell();
    if (!cell)
        return;
    // The position is copied before the dialog runs, so OnDialogClose names the same cell as
    // OnDialogShow.
    const int col = m_col;
    const int row = m_row;
    // The dialog button's rectangle, moved from viewport into grid coordinates, is passed to
    // OnDialogShow as top, left, height, width.
    const QRect button = m_editors->dialogButtonRect().translated(viewport()->pos());
    if (OnDialogShow)
        OnDialogShow(this, col, row, button.top(), button.left(), button.height(), button.width());
    // Without a form only OnDialogShow fires; a form runs modally, and its exec result goes to
    // OnDialogClose.
    if (QDialog *form = cell->DlgForm()) {
        const int result = form->exec();
        if (OnDialogClose)
            OnDialogClose(this, col, row, result);
    }
    // Focus returns to the grid after the dialog.
    setFocus(Qt::OtherFocusReason);
}

void TMultiGrid::toggleCheck(TMultiCell *cell)
{
    cell->SetChecked(!cell->Checked());
}

// ---- focus ---------------------------------------------------------------------------

bool TMultiGrid::containsFocus(QWidget *widget) const
{
    // Editors are descendants of the grid, so focus in an editor counts as within it.
    return widget && (widget == this || isAncestorOf(widget));
}

void TMultiGrid::focusChanged(QWidget *, QWidget *now)
{
    // Leaving the application or opening a popup is not leaving the grid.
    if (!now || now->window()->windowType() == Qt::Popup)
        return;
    const bool within = containsFocus(now);
    // Only a change between inside and outside fires Enter or Exit, so moving focus from the grid
    // into its editor fires nothing.
    if (within == m_focusWithin)
        return;
    m_focusWithin = within;
    if (within)
        EnterEvent();
    else
        ExitEvent();
}

void TMultiGrid::EnterEvent()
{
    viewport()->update();
    // On entry an editor is placed if none is showing.
    if (VisibleEditor() == CellEditor::None)
        m_editors->place();
    if (OnEnter)
        OnEnter(this);
}

void TMultiGrid::ExitEvent()
{
    // Editors stay open on exit unless HideFocus is set.
    if (m_hideFocus)
        HideControls();
    viewport()->update();
    if (OnExit)
        OnExit(this);
}

void TMultiGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // Editors follow the scroll, and OnTopLeftChanged reports it.
    m_editors->reposition();
    if (OnTopLeftChanged)
        OnTopLeftChanged(this);
}

// ---- keys and mouse -----------------------------------------------------------------------

void TMultiGrid::keyPressEvent(QKeyEvent *event)
{
    int key = event->key();
    bool handled = false;
    // Enter, Return and Space on the current cell do the action for the cell's type and are not
    // passed to the view.
    if (TMultiCell *cell = currentCell(); cell && (isEnterKey(key) || key == Qt::Key_Space)) {
        handled = true;
        switch (CellEditRules::keyActionFor(*cell)) {
        case CellKeyAction::FocusEditor: m_editors->focus(); break;
        case CellKeyAction::OpenList: m_editors->popupList(); break;
        case CellKeyAction::RunDialog: DlgBtnMouseDown(); break;
        case CellKeyAction::ToggleCheck: toggleCheck(cell); break;
        case CellKeyAction::None: break;
        }
    }
    // OnKeyDown takes the key by reference; setting it to 0 consumes the event.
    if (OnKeyDown)
        OnKeyDown(this, key, event->modifiers());
    if (handled || key == 0) {
        event->accept();
        return;
    }
    const QString typed = event->text();
    // OnKeyPress hears only a single printable character, and the view still gets the key
    // afterwards.
    if (OnKeyPress && typed.size() == 1 && typed[0].isPrint()) {
        QChar ch = typed[0];
        OnKeyPress(this, ch);
    }
    QTableView::keyPressEvent(event);
}

void TMultiGrid::keyReleaseEvent(QKeyEvent *event)
{
    int key = event->key();
    if (OnKeyUp)
        OnKeyUp(this, key, event->modifiers());
    QTableView::keyReleaseEvent(event);
}

QPoint TMultiGrid::gridPoint(const QWidget *from, const QPointF &position) const
{
    return from->mapTo(this, position.toPoint());
}

void TMultiGrid::mouseEventAt(QEvent::Type type, const QMouseEvent *event, const QPoint &at)
{
    const QPoint cellAt = MouseCoord(at);
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        // On a cell whose rules toggle by mouse, a press or double click flips Checked, which
        // fires OnCheck.
        TMultiCell *cell = Cells(cellAt.x(), cellAt.y());
        if (cell && CellEditRules::togglesByMouse(*cell))
            toggleCheck(cell);
        if (type == QEvent::MouseButtonPress && OnMouseDown)
            OnMouseDown(this, event->button(), event->modifiers(), at.x(), at.y(), cellAt.x(), cellAt.y());
    } else if (type == QEvent::MouseMove && OnMouseMove) {
        OnMouseMove(this, event->modifiers(), at.x(), at.y(), cellAt.x(), cellAt.y());
    } else if (type == QEvent::MouseButtonRelease && OnMouseUp) {
        OnMouseUp(this, event->button(), event->modifiers(), at.x(), at.y(), cellAt.x(), cellAt.y());
    }
}

void TMultiGrid::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = gridPoint(viewport(), event->position());
    const QPoint cellAt = MouseCoord(at);
    // Only a click that would move to another body cell is asked about. A refusal skips the view's
    // handling, so the current cell and selection stay, but the grid still takes focus.
    const bool moves = cellAt.y() >= FixedRows() && (cellAt.x() != m_col || cellAt.y() != m_row);
    if (!moves || cellAt.x() < 0 || askSelect(cellAt.x(), cellAt.y()))
        QTableView::mousePressEvent(event);
    else
        setFocus(Qt::MouseFocusReason);
    // Mouse callbacks fire whether or not the move was allowed.
    mouseEventAt(QEvent::MouseButtonPress, event, at);
}

void TMultiGrid::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = gridPoint(viewport(), event->position());
    const QPoint cellAt = MouseCoord(at);
    const bool dragging = event->buttons() != Qt::NoButton;
    // A drag into another body cell is asked about like a click; plain moves go straight to the
    // view.
    const bool moves = cellAt.x() >= 0 && cellAt.y() >= FixedRows() && (cellAt.x() != m_col || cellAt.y() != m_row);
    if (!dragging || !moves || askSelect(cellAt.x(), cellAt.y()))
        QTableView::mouseMoveEvent(event);
    mouseEventAt(QEvent::MouseMove, event, at);
}

void TMultiGrid::mouseReleaseEvent(QMouseEvent *event)
{
    QTableView::mouseReleaseEvent(event);
    mouseEventAt(QEvent::MouseButtonRelease, event, gridPoint(viewport(), event->position()));
}

void TMultiGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    // The second press of a double click toggles a check cell again, as any press does.
    mouseEventAt(QEvent::MouseButtonDblClick, event, gridPoint(viewport(), event->position()));
    if (OnDblClick)
        OnDblClick(this);
}

bool TMultiGrid::showHint(const QPoint &at, const QPoint &globalPosition)
{
    const QPoint cellAt = MouseCoord(at);
    QString text = toolTip();
    // With tool tips on, a body cell's own text is its hint; elsewhere the widget's tool tip
    // shows, and an empty hint hides any hint already shown.
    if (m_toolTips && cellAt.x() >= FixedCols() && cellAt.y() >= FixedRows()) {
        if (const TMultiCell *cell = Cells(cellAt.x(), cellAt.y()))
            text = cell->Text();
    }
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(globalPosition, text, this);
    // The event is always consumed, so the view's own tool tip handling never runs.
    return true;
}

bool TMultiGrid::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        return showHint(gridPoint(viewport(), help->pos()), help->globalPos());
    }
    return QTableView::viewportEvent(event);
}

bool TMultiGrid::eventFilter(QObject *watched, QEvent *event)
{
    // Header mouse events reach the same callbacks as body events and then go on to the base
    // filter; only hints are consumed here.
    if (watched == m_header->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            mouseEventAt(event->type(), mouse, gridPoint(m_header->viewport(), mouse->position()));
            break;
        }
        case QEvent::ToolTip: {
            const auto *help = static_cast<QHelpEvent *>(event);
            return showHint(gridPoint(m_header->viewport(), help->pos()), help->globalPos());
        }
        default: break;
        }
    }
    return QTableView::eventFilter(watched, event);
}
