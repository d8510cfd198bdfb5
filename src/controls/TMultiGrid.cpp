#include "controls/TMultiGrid.h"

#include "controls/CellDateTime.h"
#include "controls/CellLook.h"
#include "controls/CellPainter.h"
#include "platform/DialogService.h"
#include "controls/MultiGridDelegate.h"
#include "controls/MultiGridHeader.h"
#include "controls/MultiGridModel.h"
#include "platform/NumberText.h"
#include "platform/SystemError.h"
#include "controls/TWinSpinEdit.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QDialog>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

namespace {

bool isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Focus that moves to a popup (a menu, the calendar) or another window has not left the editor.
bool leavesEditor(Qt::FocusReason reason)
{
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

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
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar ch = format[i];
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

} // namespace

TMultiGrid::TMultiGrid(QWidget *parent)
    : QTableView(parent)
    , m_cells(std::make_unique<TMultiCollection>(static_cast<CellHost *>(this), 3, 3))
    , m_model(new MultiGridModel(m_cells.get(), this))
    , m_header(new MultiGridHeader(this))
    , m_textEditor(new QLineEdit(viewport()))
    , m_spinEditor(new TWinSpinEdit(viewport()))
    , m_dateTimeEditor(new QDateTimeEdit(viewport()))
    , m_cellButton(new QPushButton(QStringLiteral("..."), viewport()))
    , m_listMenu(new QMenu(this))
    , m_fixedColor(WinColor::clBtnFace)
{
    setHorizontalHeader(m_header);
    setModel(m_model);
    setItemDelegate(new MultiGridDelegate(this));
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(m_defaultRowHeight);
    m_header->setMinimumSectionSize(1);
    m_header->setDefaultSectionSize(64);
    m_header->setFixedHeight(m_defaultRowHeight);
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
    m_header->viewport()->installEventFilter(this);

    for (QWidget *editor : {static_cast<QWidget *>(m_textEditor), static_cast<QWidget *>(m_spinEditor),
                            static_cast<QWidget *>(m_dateTimeEditor), static_cast<QWidget *>(m_cellButton)})
        editor->hide();
    m_textEditor->setFrame(false);
    m_textEditor->installEventFilter(this);
    connect(m_textEditor, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_textCharCase == CharCase::Normal)
            return;
        const int cursor = m_textEditor->cursorPosition();
        m_textEditor->setText(m_textCharCase == CharCase::Upper ? text.toUpper() : text.toLower());
        m_textEditor->setCursorPosition(cursor);
    });
    m_spinEditor->setFrame(false);
    m_spinEditor->OnEnter = [this](TWinSpinEdit *) { EditEnter(); };
    m_spinEditor->OnExit = [this](TWinSpinEdit *) { commit(EditorSource::Spin); };
    m_spinEditor->OnKeyDown = [this](TWinSpinEdit *, int &key, Qt::KeyboardModifiers modifiers) {
        if (editorKeyDown(EditorSource::Spin, key, modifiers))
            key = 0;
    };
    m_spinEditor->OnKeyUp = [this](TWinSpinEdit *, int &key, Qt::KeyboardModifiers modifiers) {
        if (OnKeyUp)
            OnKeyUp(this, key, modifiers);
    };
    m_spinEditor->OnKeyPress = [this](TWinSpinEdit *, QChar &key) {
        if (OnKeyPress)
            OnKeyPress(this, key);
    };
    m_spinEditor->OnBtnClick = [this](TWinSpinEdit *, SpinButton) { SpinBtnClick(); };
    m_dateTimeEditor->setFrame(false);
    m_dateTimeEditor->installEventFilter(this);
    connect(m_dateTimeEditor, &QDateTimeEdit::dateTimeChanged, m_dateTimeEditor, qOverload<>(&QWidget::update));
    m_cellButton->setFocusPolicy(Qt::NoFocus);
    m_cellButton->installEventFilter(this);
    connect(m_listMenu, &QMenu::triggered, this, [this](QAction *action) { ListClick(action->data().toString()); });
    connect(m_header, &QHeaderView::sectionResized, this, &TMultiGrid::repositionEditor);
    connect(qApp, &QApplication::focusChanged, this, &TMultiGrid::focusChanged);
    // A shown grid filled row by row lays out and repaints at this pace, not per row.
    m_rowFlush.setSingleShot(true);
    m_rowFlush.setInterval(50);
    connect(&m_rowFlush, &QTimer::timeout, this, &TMultiGrid::flushRows);
    syncCurrentIndex();
}

TMultiGrid::~TMultiGrid()
{
    // The editors outlive the cells by a moment (Qt deletes children last); an exit
    // they see while the grid goes away must not write into freed cells.
    disconnect(qApp, &QApplication::focusChanged, this, &TMultiGrid::focusChanged);
    m_apply = false;
    m_textEditor->removeEventFilter(this);
    m_dateTimeEditor->removeEventFilter(this);
    m_cellButton->removeEventFilter(this);
    m_header->viewport()->removeEventFilter(this);
    m_spinEditor->OnEnter = nullptr;
    m_spinEditor->OnExit = nullptr;
    m_spinEditor->OnKeyDown = nullptr;
    m_spinEditor->OnKeyUp = nullptr;
    m_spinEditor->OnKeyPress = nullptr;
    m_spinEditor->OnBtnClick = nullptr;
}

// ---- cells and counts -------------------------------------------------------

TMultiCell *TMultiGrid::Cells(int col, int row) const
{
    return m_cells->cell(col, row);
}

TMultiColumn *TMultiGrid::Column(int col) const
{
    return col >= 0 && col < m_cells->Count() ? m_cells->GetItem(col) : nullptr;
}

void TMultiGrid::SetColCount(int count)
{
    count = std::max(count, 0);
    if (count == ColCount())
        return;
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
    m_model->flushRows();
    syncCurrentIndex();
}

void TMultiGrid::syncCurrentIndex()
{
    const bool hadCell = currentCell() != nullptr;
    m_col = std::clamp(m_col, 0, std::max(ColCount() - 1, 0));
    m_row = std::clamp(m_row, FixedRows(), std::max(RowCount() - 1, FixedRows()));
    const QModelIndex index = indexOf(m_col, m_row);
    if (!index.isValid() || currentIndex() == index)
        return;
    m_syncingCurrent = true;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_syncingCurrent = false;
    if (!hadCell || VisibleEditor() == CellEditor::None) {
        HideControls();
        placeEditor();
    }
}

bool TMultiGrid::askSelect(int col, int row)
{
    bool canSelect = true;
    if (OnSelectCell)
        OnSelectCell(this, col, row, canSelect);
    if (canSelect) {
        m_approvedCol = col;
        m_approvedRow = row;
    }
    return canSelect;
}

bool TMultiGrid::SelectCell(int col, int row)
{
    const QModelIndex index = indexOf(col, row);
    if (!index.isValid() || row < FixedRows())
        return false;
    if (col == m_col && row == m_row)
        return true;
    if (!askSelect(col, row))
        return false;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    return m_col == col && m_row == row;
}

void TMultiGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (m_syncingCurrent || !current.isValid())
        return;
    const int col = current.column();
    const int row = m_model->gridRow(current.row());
    if (col == m_col && row == m_row)
        return;
    const bool approved = col == m_approvedCol && row == m_approvedRow;
    m_approvedCol = m_approvedRow = -1;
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
    if (!askSelect(target.column(), m_model->gridRow(target.row())))
        return currentIndex();
    return target;
}

void TMultiGrid::SelectCellEvent(int col, int row)
{
    HideControls();
    const int oldCol = m_col;
    const int oldRow = m_row;
    m_col = col;
    m_row = row;
    MDrawCell(oldCol, oldRow);
    MDrawCell(col, row);
    placeEditor();
}

QRect TMultiGrid::Selection() const
{
    const QItemSelection selection = selectionModel()->selection();
    if (selection.isEmpty())
        return QRect(QPoint(m_col, m_row), QPoint(m_col, m_row));
    const QItemSelectionRange range = selection.first();
    return QRect(QPoint(range.left(), m_model->gridRow(range.top())),
                 QPoint(range.right(), m_model->gridRow(range.bottom())));
}

QPoint TMultiGrid::MouseCoord(const QPoint &point) const
{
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
    m_header->setFixedHeight(height);
    repositionEditor();
}

void TMultiGrid::SetFixedColor(quint32 color)
{
    m_fixedColor = color;
    m_header->viewport()->update();
}

void TMultiGrid::SetBackColor(quint32 color)
{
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
    const int first = verticalScrollBar()->value();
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
    if (&cell != currentCell() || cell.ReadOnly())
        return;
    const CellEditor editor = VisibleEditor();
    if (editor != CellEditor::Text && editor != CellEditor::Spin && editor != CellEditor::DateTime)
        return;
    if (GetEditorText() != cell.Text())
        SetEditorText(cell.Text());
}

void TMultiGrid::cellAccessChanged(TMultiCell &cell)
{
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
    if (!m_textEditor->isHidden())
        return CellEditor::Text;
    if (!m_spinEditor->isHidden())
        return CellEditor::Spin;
    if (!m_dateTimeEditor->isHidden())
        return CellEditor::DateTime;
    if (!m_cellButton->isHidden())
        return m_buttonRole;
    return CellEditor::None;
}

void TMultiGrid::HideControls()
{
    // Hiding a focused editor would pass the focus on to some other widget; the grid
    // takes it back, and the editor's exit writes its value as usual.
    QWidget *focused = QApplication::focusWidget();
    if (focused && focused != this && isAncestorOf(focused) && focused != viewport())
        setFocus(Qt::OtherFocusReason);
    m_textEditor->hide();
    m_spinEditor->hide();
    m_dateTimeEditor->hide();
    m_cellButton->hide();
    m_buttonRole = CellEditor::None;
}

void TMultiGrid::placeEditor()
{
    const TMultiCell *cell = currentCell();
    if (!cell || m_row < FixedRows())
        return;
    const QRect rect = bodyCellRect(m_col, m_row);
    switch (CellEditRules::editorFor(*cell)) {
    case CellEditor::Text: placeTextEditor(*cell, rect); break;
    case CellEditor::Spin: placeSpinEditor(*cell, rect); break;
    case CellEditor::DateTime: placeDateTimeEditor(*cell, rect); break;
    case CellEditor::ComboButton:
        placeCellButton(QStringLiteral("..."), 18, rect);
        m_buttonRole = CellEditor::ComboButton;
        break;
    case CellEditor::DialogButton:
        placeCellButton(cell->DlgBtnCaption(), cell->DlgBtnWidth(), rect);
        m_buttonRole = CellEditor::DialogButton;
        break;
    case CellEditor::None: break;
    }
}

void TMultiGrid::placeTextEditor(const TMultiCell &cell, const QRect &rect)
{
    setEditorColours(m_textEditor, cell);
    m_textEditor->setMaxLength(cell.MaxLength() > 0 ? cell.MaxLength() : 32767);
    m_textCharCase = cell.CharCase();
    m_textEditor->setEchoMode(cell.PasswordChar().isNull() ? QLineEdit::Normal : QLineEdit::Password);
    m_textEditor->setInputMask(CellEditRules::inputMaskFor(cell.EditMask()));
    m_textEditor->setText(cell.Text());
    m_textEditor->setGeometry(rect.adjusted(1, 1, -1, -1));
    m_textEditor->show();
}

void TMultiGrid::placeSpinEditor(const TMultiCell &cell, const QRect &rect)
{
    setEditorColours(m_spinEditor, cell);
    // Each limit is refused while it would cross the other, so the order depends
    // on where the new range lies.
    if (cell.MinValue() > m_spinEditor->MaxValue()) {
        m_spinEditor->SetMaxValue(cell.MaxValue());
        m_spinEditor->SetMinValue(cell.MinValue());
    } else {
        m_spinEditor->SetMinValue(cell.MinValue());
        m_spinEditor->SetMaxValue(cell.MaxValue());
    }
    m_spinEditor->SetIncrement(cell.Increment());
    m_spinEditor->SetWrap(cell.SpinWrap());
    m_spinEditor->SetValue(CellEditRules::spinStartValue(cell));
    m_spinEditor->setGeometry(rect.adjusted(1, 1, -1, -1));
    m_spinEditor->show();
    m_spinEditor->RepaintBtn();
}

void TMultiGrid::placeDateTimeEditor(const TMultiCell &cell, const QRect &rect)
{
    QDateTimeEdit *picker = m_dateTimeEditor;
    picker->setDateTimeRange(QDateTime(CellDateTime::zeroDate(), QTime(0, 0)),
                             QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)));
    const bool timeKind = cell.DTKind() == DateTimeKind::Time;
    QString format = pickerFormat(cell.DTFormat());
    if (format.isEmpty()) {
        format = timeKind ? QStringLiteral("hh:mm:ss")
                 : cell.DateFormat() == DateFormat::Long ? QStringLiteral("d MMMM yyyy")
                                                         : QStringLiteral("dd.MM.yyyy");
    }
    picker->setDisplayFormat(format);
    picker->setCalendarPopup(!timeKind && cell.DateMode() == DateMode::ComboBox);
    setEditorColours(picker, cell);
    QDateTime value = QDateTime::currentDateTime();
    if (timeKind) {
        if (const auto time = CellDateTime::readTime(cell.Text()))
            value.setTime(*time);
    } else if (const auto date = CellDateTime::readDate(cell.Text())) {
        value = QDateTime(*date, QTime(0, 0));
    }
    picker->setDateTime(value);
    picker->setMaximumDateTime(cell.MaxDate());
    picker->setMinimumDateTime(cell.MinDate());
    picker->setGeometry(rect.adjusted(1, 1, -1, -1));
    picker->show();
}

void TMultiGrid::placeCellButton(const QString &caption, int width, const QRect &rect)
{
    m_cellButton->setText(caption);
    m_cellButton->setGeometry(rect.left() + rect.width() - width - 1, rect.top() + 1, width, rect.height() - 2);
    m_cellButton->show();
}

void TMultiGrid::repositionEditor()
{
    if (!currentCell() || m_row < FixedRows())
        return;
    const QRect rect = bodyCellRect(m_col, m_row);
    switch (VisibleEditor()) {
    case CellEditor::Text: m_textEditor->setGeometry(rect.adjusted(1, 1, -1, -1)); break;
    case CellEditor::Spin: m_spinEditor->setGeometry(rect.adjusted(1, 1, -1, -1)); break;
    case CellEditor::DateTime: m_dateTimeEditor->setGeometry(rect.adjusted(1, 1, -1, -1)); break;
    case CellEditor::ComboButton:
    case CellEditor::DialogButton:
        placeCellButton(m_cellButton->text(), m_cellButton->width(), rect);
        break;
    case CellEditor::None: break;
    }
}

QString TMultiGrid::GetEditorText() const
{
    const TMultiCell *cell = currentCell();
    if (!cell)
        return {};
    switch (cell->CellType()) {
    case mctText: return m_textEditor->text();
    case mctSpin: return m_spinEditor->text();
    case mctDateTime: {
        const QDateTime value = m_dateTimeEditor->dateTime();
        return CellDateTime::writeText(cell->DTKind(), cell->DTTextFormat(), value.date(), value.time());
    }
    default: return {};
    }
}

void TMultiGrid::SetEditorText(const QString &text)
{
    const TMultiCell *cell = currentCell();
    if (!cell)
        return;
    switch (cell->CellType()) {
    case mctText: m_textEditor->setText(text); break;
    case mctSpin: m_spinEditor->SetValue(NumberText::parseInt32(text).value_or(m_spinEditor->MinValue())); break;
    case mctDateTime: {
        QDateTime value = QDateTime::currentDateTime();
        if (cell->DTKind() == DateTimeKind::Time) {
            if (const auto time = CellDateTime::readTime(text))
                value.setTime(*time);
        } else if (const auto date = CellDateTime::readDate(text)) {
            value = QDateTime(*date, QTime(0, 0));
        }
        m_dateTimeEditor->setDateTime(value);
        break;
    }
    default: break;
    }
    repositionEditor();
}

void TMultiGrid::focusEditor()
{
    if (VisibleEditor() == CellEditor::None)
        placeEditor();
    switch (VisibleEditor()) {
    case CellEditor::Text:
        m_textEditor->setFocus(Qt::OtherFocusReason);
        m_textEditor->selectAll();
        break;
    case CellEditor::Spin: m_spinEditor->setFocus(Qt::OtherFocusReason); break;
    case CellEditor::DateTime: m_dateTimeEditor->setFocus(Qt::OtherFocusReason); break;
    default: break;
    }
}

void TMultiGrid::EditEnter()
{
    m_apply = true;
    if (OnEditorEnter) {
        const TMultiCell *cell = currentCell();
        OnEditorEnter(this, m_col, m_row, cell ? cell->Text() : QString());
    }
}

void TMultiGrid::commit(EditorSource source)
{
    // The flag is taken before the editors hide: hiding the focused editor runs
    // its exit once more, which then only hides.
    const bool apply = m_apply;
    m_apply = false;
    const TMultiCell *cell = currentCell();
    QString text;
    if (apply && cell) {
        switch (source) {
        case EditorSource::Text:
            text = CellEditRules::committedText(*cell, m_textEditor->displayText(), m_textEditor->text());
            break;
        case EditorSource::Spin: text = m_spinEditor->text(); break;
        case EditorSource::DateTime: {
            const QDateTime value = m_dateTimeEditor->dateTime();
            text = CellDateTime::writeText(cell->DTKind(), cell->DTTextFormat(), value.date(), value.time());
            m_dateTimeEditor->update();
            break;
        }
        }
    }
    HideControls();
    if (!apply || !currentCell())
        return;
    TMultiCell *target = currentCell();
    try {
        target->SetText(text);
    } catch (const SystemError &error) {
        // A date written in a format that does not read back: the cell keeps its
        // text and the user is told why the picked value was not taken.
        DialogService::instance().showError(error.text());
        return;
    }
    if (OnSetEditText)
        OnSetEditText(this, m_col, m_row, target->Text());
    if (OnEditorApply)
        OnEditorApply(this, m_col, m_row, target->Text());
}

bool TMultiGrid::editorKeyDown(EditorSource source, int &key, Qt::KeyboardModifiers modifiers)
{
    const bool enter = isEnterKey(key);
    const bool escape = key == Qt::Key_Escape;
    if (enter || escape) {
        m_apply = enter;
        commit(source);
    }
    if (OnKeyDown)
        OnKeyDown(this, key, modifiers);
    if (enter || escape) {
        // The cell stays selected, so its editor comes back, loaded from the cell.
        placeEditor();
        return true;
    }
    return key == 0;
}

void TMultiGrid::SpinBtnClick()
{
    TMultiCell *cell = currentCell();
    if (!cell)
        return;
    cell->SetText(m_spinEditor->text());
    if (OnSetEditText)
        OnSetEditText(this, m_col, m_row, cell->Text());
    m_spinEditor->update();
    m_spinEditor->RepaintBtn();
}

void TMultiGrid::DropDownMouseDown()
{
    const TMultiCell *cell = currentCell();
    if (!cell)
        return;
    m_listMenu->clear();
    for (const QString &item : cell->Items()) {
        // No automatic hot keys: an '&' in an item is shown as it is.
        QAction *action = m_listMenu->addAction(QString(item).replace(u'&', QStringLiteral("&&")));
        action->setData(item);
    }
    const QRect rect = CellRect(m_col, m_row);
    m_listMenu->popup(mapToGlobal(rect.bottomLeft() + QPoint(0, 1)));
}

void TMultiGrid::ListClick(const QString &item)
{
    TMultiCell *cell = currentCell();
    if (!cell)
        return;
    cell->SetText(item);
    HideControls();
    if (OnSetEditText)
        OnSetEditText(this, m_col, m_row, cell->Text());
}

void TMultiGrid::DlgBtnMouseDown()
{
    const TMultiCell *cell = currentCell();
    if (!cell)
        return;
    const int col = m_col;
    const int row = m_row;
    QRect button = m_cellButton->geometry();
    if (m_cellButton->isHidden()) {
        const QRect rect = bodyCellRect(col, row);
        const int width = cell->DlgBtnWidth();
        button = QRect(rect.left() + rect.width() - width - 1, rect.top() + 1, width, rect.height() - 2);
    }
    button.translate(viewport()->pos());
    if (OnDialogShow)
        OnDialogShow(this, col, row, button.top(), button.left(), button.height(), button.width());
    if (QDialog *form = cell->DlgForm()) {
        const int result = form->exec();
        if (OnDialogClose)
            OnDialogClose(this, col, row, result);
    }
    setFocus(Qt::OtherFocusReason);
}

void TMultiGrid::toggleCheck(TMultiCell *cell)
{
    cell->SetChecked(!cell->Checked());
}

// ---- focus ---------------------------------------------------------------------------

bool TMultiGrid::containsFocus(QWidget *widget) const
{
    return widget && (widget == this || isAncestorOf(widget));
}

void TMultiGrid::focusChanged(QWidget *, QWidget *now)
{
    // Leaving the application or opening a popup is not leaving the grid.
    if (!now || now->window()->windowType() == Qt::Popup)
        return;
    const bool within = containsFocus(now);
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
    if (VisibleEditor() == CellEditor::None)
        placeEditor();
    if (OnEnter)
        OnEnter(this);
}

void TMultiGrid::ExitEvent()
{
    if (m_hideFocus)
        HideControls();
    viewport()->update();
    if (OnExit)
        OnExit(this);
}

void TMultiGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    repositionEditor();
    if (OnTopLeftChanged)
        OnTopLeftChanged(this);
}

// ---- keys and mouse -----------------------------------------------------------------------

void TMultiGrid::keyPressEvent(QKeyEvent *event)
{
    int key = event->key();
    bool handled = false;
    if (TMultiCell *cell = currentCell(); cell && (isEnterKey(key) || key == Qt::Key_Space)) {
        handled = true;
        switch (CellEditRules::keyActionFor(*cell)) {
        case CellKeyAction::FocusEditor: focusEditor(); break;
        case CellKeyAction::OpenList: DropDownMouseDown(); break;
        case CellKeyAction::RunDialog: DlgBtnMouseDown(); break;
        case CellKeyAction::ToggleCheck: toggleCheck(cell); break;
        case CellKeyAction::None: break;
        }
    }
    if (OnKeyDown)
        OnKeyDown(this, key, event->modifiers());
    if (handled || key == 0) {
        event->accept();
        return;
    }
    const QString typed = event->text();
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
    const bool moves = cellAt.y() >= FixedRows() && (cellAt.x() != m_col || cellAt.y() != m_row);
    if (!moves || cellAt.x() < 0 || askSelect(cellAt.x(), cellAt.y()))
        QTableView::mousePressEvent(event);
    else
        setFocus(Qt::MouseFocusReason);
    mouseEventAt(QEvent::MouseButtonPress, event, at);
}

void TMultiGrid::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = gridPoint(viewport(), event->position());
    const QPoint cellAt = MouseCoord(at);
    const bool dragging = event->buttons() != Qt::NoButton;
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
    if (m_toolTips && cellAt.x() >= FixedCols() && cellAt.y() >= FixedRows()) {
        if (const TMultiCell *cell = Cells(cellAt.x(), cellAt.y()))
            text = cell->Text();
    }
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(globalPosition, text, this);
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
    if (watched == m_textEditor || watched == m_dateTimeEditor) {
        const EditorSource source = watched == m_textEditor ? EditorSource::Text : EditorSource::DateTime;
        switch (event->type()) {
        case QEvent::FocusIn:
            if (leavesEditor(static_cast<QFocusEvent *>(event)->reason()))
                EditEnter();
            break;
        case QEvent::FocusOut:
            if (leavesEditor(static_cast<QFocusEvent *>(event)->reason()))
                commit(source);
            break;
        case QEvent::KeyPress: {
            auto *keyEvent = static_cast<QKeyEvent *>(event);
            int key = keyEvent->key();
            if (editorKeyDown(source, key, keyEvent->modifiers()))
                return true;
            const QString typed = keyEvent->text();
            if (OnKeyPress && typed.size() == 1 && typed[0].isPrint()) {
                QChar ch = typed[0];
                OnKeyPress(this, ch);
                if (ch.isNull())
                    return true;
            }
            break;
        }
        case QEvent::KeyRelease:
            if (OnKeyUp) {
                auto *keyEvent = static_cast<QKeyEvent *>(event);
                int key = keyEvent->key();
                OnKeyUp(this, key, keyEvent->modifiers());
            }
            break;
        default: break;
        }
        return false;
    }
    if (watched == m_cellButton && event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_buttonRole == CellEditor::ComboButton) {
            DropDownMouseDown();
            return true;
        }
        if (m_buttonRole == CellEditor::DialogButton && mouse->button() == Qt::LeftButton) {
            DlgBtnMouseDown();
            return true;
        }
        return false;
    }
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
