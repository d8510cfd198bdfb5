#pragma once
// The programs' grid of typed cells (text, combo, spin, date-time, dialog,
// progress, check). Cells are addressed column first, Cells(col, row), with the
// fixed header row as row 0; the selected cell gets the in-place editor its type
// calls for, and every change is reported through the grid's events with the
// cell's column and row. One fixed row, shown as the header, is supported.

#include "controls/CellEditRules.h"
#include "controls/CellHost.h"
#include "controls/MultiGridEditors.h"
#include "controls/TMultiCollection.h"

#include <QEvent>
#include <QTableView>
#include <QTimer>

#include <functional>
#include <memory>

class MultiGridModel;
class MultiGridHeader;

class TMultiGrid : public QTableView, private CellHost, private MultiGridEditors::Host
{
    Q_OBJECT
public:
    explicit TMultiGrid(QWidget *parent = nullptr);
    ~TMultiGrid() override;

    // Cells and counts.
    TMultiCell *Cells(int col, int row) const; ///< none outside the grid
    TMultiColumn *Column(int col) const;       ///< none outside the grid
    TMultiCollection *GetMultiCollection() const { return m_cells.get(); }
    int ColCount() const { return m_cells->Count(); }
    void SetColCount(int count);
    int RowCount() const { return m_cells->rowCount(); }
    void SetRowCount(int count);
    int FixedRows() const;
    /// 0 or 1; more throws SystemError.
    void SetFixedRows(int rows);
    int FixedCols() const { return 0; }
    /// Only 0: fixed columns are refused with SystemError.
    void SetFixedCols(int cols);

    // The current cell and the selection, in grid coordinates.
    int Col() const { return m_col; }
    int Row() const { return m_row; }
    /// Moves the current cell unless OnSelectCell refuses; returns whether it moved.
    bool SelectCell(int col, int row);
    /// Left, top, right, bottom of the selected rectangle.
    QRect Selection() const;
    /// Column and row under a point in the grid's coordinates; -1, -1 outside the cells.
    QPoint MouseCoord(const QPoint &point) const;
    /// The cell's rectangle in the grid's coordinates; empty when it is not shown.
    QRect CellRect(int col, int row) const;
    int TopRow() const;
    void SetTopRow(int row);

    // Layout.
    int DefaultRowHeight() const { return m_defaultRowHeight; }
    void SetDefaultRowHeight(int height);
    int ColWidths(int col) const { return columnWidth(col); }
    void SetColWidths(int col, int width) { setColumnWidth(col, width); }
    quint32 FixedColor() const { return m_fixedColor; }
    void SetFixedColor(quint32 color);

    // Grid-wide settings, written into every cell.
    quint32 BackColor() const { return m_cells->defaults().backColor; }
    void SetBackColor(quint32 color);
    TAlignmentH AlignmentH() const { return m_cells->defaults().alignmentH; }
    void SetAlignmentH(TAlignmentH value);
    TAlignmentV AlignmentV() const { return m_cells->defaults().alignmentV; }
    void SetAlignmentV(TAlignmentV value);
    int IndentH() const { return m_cells->defaults().indentH; }
    void SetIndentH(int value);
    int IndentV() const { return m_cells->defaults().indentV; }
    void SetIndentV(int value);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool on);
    int Tag() const { return m_tag; }
    void SetTag(int value);
    bool HideSelection() const { return m_hideSelection; }
    void SetHideSelection(bool on);
    bool HideFocus() const { return m_hideFocus; }
    void SetHideFocus(bool on);
    bool ToolTips() const { return m_toolTips; }
    void SetToolTips(bool on) { m_toolTips = on; }

    /// Empties every cell outside the fixed row, between OnBeforeClear and OnAfterClear.
    void Clear();

    /// The text of the current cell's editor; empty for cells without one.
    QString GetEditorText() const;
    void SetEditorText(const QString &text);
    void HideControls();
    /// Repaints one cell.
    void MDrawCell(int col, int row);

    /// Which editor is shown now (None when all are hidden).
    CellEditor VisibleEditor() const;

    /// Painting entry of the delegate and the header.
    void drawCell(QPainter *painter, const QRect &rect, int col, int row) const;
    int gridRowOf(const QModelIndex &index) const;

    // Events.
    std::function<void(TMultiGrid *)> OnEnter, OnExit, OnTopLeftChanged;
    std::function<void(TMultiGrid *)> OnColCountChange, OnRowCountChange;
    std::function<void(TMultiGrid *)> OnBeforeClear, OnAfterClear;
    std::function<void(TMultiGrid *, TMultiCell *Cell, int ACol, int ARow, int Value)> OnCellsTagChange;
    std::function<void(TMultiGrid *, int ACol, int Value)> OnColumnsTagChange;
    std::function<void(TMultiGrid *, int Value)> OnTagChange;
    std::function<void(TMultiGrid *, int ACol, int ARow, bool &CanSelect)> OnSelectCell;
    std::function<void(TMultiGrid *, int ACol, int ARow, int DlgBtnTop, int DlgBtnLeft, int DlgBtnHeight,
                       int DlgBtnWidth)>
        OnDialogShow;
    std::function<void(TMultiGrid *, int ACol, int ARow, int ModalResult)> OnDialogClose;
    std::function<void(TMultiGrid *, Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y, int ACol, int ARow)>
        OnMouseDown, OnMouseUp;
    std::function<void(TMultiGrid *, Qt::KeyboardModifiers, int X, int Y, int ACol, int ARow)> OnMouseMove;
    std::function<void(TMultiGrid *, int &Key, Qt::KeyboardModifiers)> OnKeyDown, OnKeyUp;
    std::function<void(TMultiGrid *, QChar &Key)> OnKeyPress;
    std::function<void(TMultiGrid *, int ACol, int ARow, const QString &Text)> OnEditorEnter, OnEditorApply;
    std::function<void(TMultiGrid *, int ACol, int ARow, const QString &Value)> OnSetEditText;
    std::function<void(TMultiGrid *, int ACol, int ARow, bool Checked)> OnCheck;
    std::function<void(TMultiGrid *)> OnDblClick;

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyboardSearch(const QString &) override {}

private:
    // CellHost
    void cellChanged(int col, int row) override;
    void cellTextSet(TMultiCell &cell) override;
    void cellAccessChanged(TMultiCell &cell) override;
    void cellTagChanged(TMultiCell &cell, int value) override;
    void cellChecked(TMultiCell &cell) override;
    void columnTagChanged(int col, int value) override;

    // MultiGridEditors::Host
    TMultiCell *editedCell() const override;
    QRect editedCellRect() const override;
    void editorEntered() override;
    void editorApplied(TMultiCell &cell) override;
    void editorTextSet(TMultiCell &cell) override;
    void editorKeyDown(int &key, Qt::KeyboardModifiers modifiers) override;
    void editorKeyUp(int &key, Qt::KeyboardModifiers modifiers) override;
    void editorKeyPress(QChar &key) override;
    void dialogButtonPressed() override;

    TMultiCell *currentCell() const { return Cells(m_col, m_row); }
    QModelIndex indexOf(int col, int row) const;
    void flushRows();
    bool askSelect(int col, int row);
    void SelectCellEvent(int col, int row);
    QRect bodyCellRect(int col, int row) const;
    void syncCurrentIndex();

    void DlgBtnMouseDown();
    void toggleCheck(TMultiCell *cell);
    void EnterEvent();
    void ExitEvent();
    void focusChanged(QWidget *old, QWidget *now);
    bool containsFocus(QWidget *widget) const;
    QPoint gridPoint(const QWidget *from, const QPointF &position) const;
    void mouseEventAt(QEvent::Type type, const QMouseEvent *event, const QPoint &gridPosition);
    bool showHint(const QPoint &gridPosition, const QPoint &globalPosition);

    std::unique_ptr<TMultiCollection> m_cells;
    MultiGridModel *m_model;
    MultiGridHeader *m_header;
    std::unique_ptr<MultiGridEditors> m_editors;
    QTimer m_rowFlush;

    int m_col = 0;
    int m_row = 1;
    int m_approvedCol = -1;
    int m_approvedRow = -1;
    int m_tag = 0;
    int m_defaultRowHeight = 24;
    quint32 m_fixedColor;
    bool m_readOnly = false;
    bool m_hideSelection = false;
    bool m_hideFocus = false;
    bool m_toolTips = false;
    bool m_focusWithin = false;
    bool m_syncingCurrent = false;
};
