/*
 * Edits a formula held in an element's ParameterValue, in two modes. In edit mode (text changed
 * and not yet compiled), Apply and Restore buttons replace the result label and the emulator pane
 * is hidden. In view mode, the emulator grid lists the formula's variable arguments, the user sets
 * their values, and the label shows the formula's result. setServices must be called before Init,
 * and Init fails without an engine. Compiling goes through FormulaEngine::Apply: on failure the
 * wrong word is selected and an error hint is shown. FormulaEdit's signals open the completion
 * list and the index hint pop-ups.
 */
#include "configurator/windows/TframeFormulaEditor.h"

#include "configurator/FormulaEditorHost.h"
#include "configurator/FormulaEngine.h"
#include "configurator/FormulaWords.h"
#include "configurator/OperationHost.h"
#include "configurator/windows/FormulaEdit.h"
#include "configurator/windows/FormulaHighlighter.h"
#include "configurator/windows/FormulaItemList.h"
#include "configurator/windows/HintBox.h"
#include "controls/TMultiCell.h"
#include "controls/TMultiGrid.h"
#include "dictionary/TElement.h"
#include "platform/WinColor.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// The frame's starting size. The splitter's first sizes are derived from the height.
constexpr int kFrameWidth = 443;
constexpr int kFrameHeight = 501;
// The editor pane never shrinks below this; showEmulatorPanel keeps this much of it when giving
// the emulator back its height.
constexpr int kMainMinimumHeight = 100;
// The emulator's starting height, and the height it gets back if none was recorded before it was
// hidden.
constexpr int kEmulatorHeight = 110;
constexpr int kEmulatorMinimumHeight = 50;
// The two starting widths add up to 411. Later, pnlFormulaEditorEmuResize lets the argument column
// take whatever the value column leaves.
constexpr int kArgumentColumnWidth = 284;
constexpr int kValueColumnWidth = 127;
constexpr int kEmulatorRowHeight = 22;
constexpr int kCellIndent = 2;
// Numeric arguments are spun from 0 up to this value and wrap around.
constexpr int kHighestNumber = 255;
// clInfoText, the system colour of hint text.
constexpr quint32 kInfoText = 0xFF000017;

void setInformationColours(QWidget *widget)
{
    // Without auto-fill the label would not paint its Window colour, and the hint background would
    // not show.
    widget->setAutoFillBackground(true);
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Window, WinColor::toQColor(WinColor::clInfoBk));
    colours.setColor(QPalette::WindowText, WinColor::toQColor(kInfoText));
    widget->setPalette(colours);
}

} // namespace

TframeFormulaEditor::TframeFormulaEditor(QWidget *parent) : TframeData(parent)
{
    buildForm();
    buildMenu();
}

TframeFormulaEditor::~TframeFormulaEditor() = default;

void TframeFormulaEditor::buildForm()
{
    setObjectName(QStringLiteral("frameFormulaEditor"));
    resize(kFrameWidth, kFrameHeight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    splFormulaEditor = new QSplitter(Qt::Vertical, this);
    // Neither pane can be dragged down to nothing.
    splFormulaEditor->setChildrenCollapsible(false);
    splFormulaEditor->setOpaqueResize(true);
    layout->addWidget(splFormulaEditor);

    pnlFormulaEditorMain = new QWidget(splFormulaEditor);
    pnlFormulaEditorMain->setMinimumHeight(kMainMinimumHeight);
    auto *mainLayout = new QVBoxLayout(pnlFormulaEditorMain);
    mainLayout->setContentsMargins(4, 4, 4, 4);
    lblFormula = new QLabel(QStringLiteral("Формула:"), pnlFormulaEditorMain);
    mainLayout->addWidget(lblFormula);
    sedtFormula = new FormulaEdit(pnlFormulaEditorMain);
    // The highlighter works on the editor's document and is parented to it.
    m_highlighter = new FormulaHighlighter(sedtFormula->document());
    mainLayout->addWidget(sedtFormula, 1);
    auto *bottom = new QHBoxLayout;
    pnlFormulaResult = new QLabel(pnlFormulaEditorMain);
    pnlFormulaResult->setAlignment(Qt::AlignCenter);
    pnlFormulaResult->setFrameShape(QFrame::Panel);
    pnlFormulaResult->setFrameShadow(QFrame::Sunken);
    QFont bold = pnlFormulaResult->font();
    bold.setBold(true);
    pnlFormulaResult->setFont(bold);
    setInformationColours(pnlFormulaResult);
    // Hidden until SetEditMode(false) shows it with a result.
    pnlFormulaResult->hide();
    bottom->addWidget(pnlFormulaResult, 1);
    btnApplyFormula = new QPushButton(QStringLiteral("Применить"), pnlFormulaEditorMain);
    // Default button of the frame.
    btnApplyFormula->setDefault(true);
    btnRestoreFormula = new QPushButton(QStringLiteral("Восстановить"), pnlFormulaEditorMain);
    bottom->addStretch(0);
    bottom->addWidget(btnApplyFormula);
    bottom->addWidget(btnRestoreFormula);
    mainLayout->addLayout(bottom);

    pnlFormulaEditorEmu = new QWidget(splFormulaEditor);
    pnlFormulaEditorEmu->setMinimumHeight(kEmulatorMinimumHeight);
    // Resizes of the emulator pane trigger pnlFormulaEditorEmuResize, which refits the argument
    // column.
    pnlFormulaEditorEmu->installEventFilter(this);
    auto *emulatorLayout = new QVBoxLayout(pnlFormulaEditorEmu);
    emulatorLayout->setContentsMargins(0, 0, 0, 0);
    mgdFormulaEmu = new TMultiGrid(pnlFormulaEditorEmu);
    mgdFormulaEmu->SetColCount(2);
    // One header row plus at least one data row, as FillEmulator also keeps.
    mgdFormulaEmu->SetFixedRows(1);
    mgdFormulaEmu->SetRowCount(2);
    mgdFormulaEmu->SetColWidths(0, kArgumentColumnWidth);
    mgdFormulaEmu->SetColWidths(1, kValueColumnWidth);
    mgdFormulaEmu->SetDefaultRowHeight(kEmulatorRowHeight);
    mgdFormulaEmu->SetBackColor(WinColor::clWindow);
    mgdFormulaEmu->SetAlignmentH(mahCenter);
    mgdFormulaEmu->SetAlignmentV(mavCenter);
    mgdFormulaEmu->SetIndentH(kCellIndent);
    mgdFormulaEmu->SetIndentV(kCellIndent);
    mgdFormulaEmu->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mgdFormulaEmu->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    emulatorLayout->addWidget(mgdFormulaEmu);
    pnlFormulaEmuNoArgs = new QLabel(QStringLiteral("Формула не содержит переменных аргументов"), pnlFormulaEditorEmu);
    pnlFormulaEmuNoArgs->setAlignment(Qt::AlignCenter);
    pnlFormulaEmuNoArgs->hide();
    emulatorLayout->addWidget(pnlFormulaEmuNoArgs);
    // Extra height goes to the editor pane; the emulator keeps the height it was given.
    splFormulaEditor->setStretchFactor(0, 1);
    splFormulaEditor->setStretchFactor(1, 0);
    splFormulaEditor->setSizes({kFrameHeight - kEmulatorHeight, kEmulatorHeight});
    // The emulator's height as last seen on screen, kept so it can be given back after edit mode.
    m_emulatorHeight = kEmulatorHeight;

    // The three pop-ups are children of the editor.
    scpFormulaItem = new FormulaItemList(sedtFormula);
    scpFormulaParams = new HintBox(sedtFormula);
    scpError = new HintBox(sedtFormula);

    connect(sedtFormula, &QPlainTextEdit::textChanged, this, &TframeFormulaEditor::sedtFormulaChange);
    connect(sedtFormula, &FormulaEdit::left, this, &TframeFormulaEditor::sedtFormulaExit);
    connect(sedtFormula, &FormulaEdit::enterPressed, this, [this] {
        // Enter applies only in edit mode, that is, when there is text still to compile.
        if (m_editMode)
            btnApplyFormulaClick();
    });
    connect(sedtFormula, &FormulaEdit::itemListRequested, this, &TframeFormulaEditor::scpFormulaItemExecute);
    connect(sedtFormula, &FormulaEdit::indexHintRequested, this, [this] { scpFormulaParamsExecute(); });
    connect(sedtFormula, &FormulaEdit::keyTyped, this, [this] {
        // Typing hides both hint boxes; the completion list is not touched here.
        scpFormulaParams->hide();
        scpError->hide();
    });
    connect(scpFormulaItem, &FormulaItemList::chosen, this, &TframeFormulaEditor::scpFormulaItemChosen);
    connect(btnApplyFormula, &QPushButton::clicked, this, &TframeFormulaEditor::btnApplyFormulaClick);
    connect(btnRestoreFormula, &QPushButton::clicked, this, &TframeFormulaEditor::btnRestoreFormulaClick);
    // Each edit of an emulator cell passes the new value to the engine and shows the new result.
    mgdFormulaEmu->OnSetEditText = [this](TMultiGrid *, int col, int row, const QString &) {
        mgdFormulaEmuSetEditText(col, row);
    };
    mgdFormulaEmu->OnDblClick = [this](TMultiGrid *) { mgdFormulaEmuDblClick(); };
}

void TframeFormulaEditor::buildMenu()
{
    pumFormulaEditor = new QMenu(this);
    pumFormulaEditor_Undo = pumFormulaEditor->addAction(QStringLiteral("&Отменить"), sedtFormula, &QPlainTextEdit::undo);
    pumFormulaEditor_Redo = pumFormulaEditor->addAction(QStringLiteral("&Повторить"), sedtFormula, &QPlainTextEdit::redo);
    pumFormulaEditor->addSeparator();
    pumFormulaEditor_Cut = pumFormulaEditor->addAction(QStringLiteral("&Вырезать"), sedtFormula, &QPlainTextEdit::cut);
    pumFormulaEditor_Copy = pumFormulaEditor->addAction(QStringLiteral("&Копировать"), sedtFormula, &QPlainTextEdit::copy);
    pumFormulaEditor_Paste = pumFormulaEditor->addAction(QStringLiteral("Вст&авить"), sedtFormula, &QPlainTextEdit::paste);
    // Unlike the other entries, Delete works on the selection directly, so the read-only check is
    // made here.
    pumFormulaEditor_Delete = pumFormulaEditor->addAction(QStringLiteral("&Удалить"), this, [this] {
        if (!sedtFormula->isReadOnly())
            sedtFormula->textCursor().removeSelectedText();
    });
    pumFormulaEditor->addSeparator();
    pumFormulaEditor_SelectAll =
        pumFormulaEditor->addAction(QStringLiteral("В&ыделить все"), sedtFormula, &QPlainTextEdit::selectAll);
    connect(sedtFormula, &QWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        // The entries are enabled to match the editor's state just before the menu opens.
        pumFormulaEditorPopup();
        pumFormulaEditor->exec(sedtFormula->viewport()->mapToGlobal(position));
    });
}

void TframeFormulaEditor::setServices(OperationHost &host, FormulaEditorHost &editorHost)
{
    // The pointers are stored for later use; Init checks the operation host is there.
    m_host = &host;
    m_editorHost = &editorHost;
}

// ---- the frame's protocol ------------------------------------------------------------------

bool TframeFormulaEditor::Init()
{
    ShowAlign = Align::Client;
    DeferShow = true;
    // Without an engine the frame cannot work; Init's false means the program ends.
    if (!m_engine)
        return false;
    Q_ASSERT_X(m_host, "TframeFormulaEditor::Init", "services are set first");
    // Header texts of the two columns.
    mgdFormulaEmu->Cells(0, 0)->SetText(QStringLiteral("Аргумент"));
    mgdFormulaEmu->Cells(1, 0)->SetText(QStringLiteral("Значение"));
    // View mode with no element yet: the emulator gets no rows, and the no-arguments label shows.
    SetEditMode(false);
    return true;
}

void TframeFormulaEditor::Deinit()
{
    HideData();
    // Clearing the engine makes the methods that check m_engine return early from then on.
    m_engine = nullptr;
}

void TframeFormulaEditor::ShowData()
{
    if (!m_element || !m_engine)
        return;
    // Loaded through setEditorText, so showing the value does not count as an edit.
    setEditorText(sedtFormula, m_element->ParameterValue);
    sedtFormula->setReadOnly(FormulaEngine::IsReadOnly(*m_element));
    // A changed formula opens in edit mode and is compiled at once. If it compiles, CompileShown
    // switches to view mode. If not, it stays in edit mode with the error marked.
    SetEditMode(m_element->Changed);
    if (m_element->Changed)
        CompileShown();
}

void TframeFormulaEditor::HideData()
{
    scpFormulaItem->close();
    scpFormulaParams->hide();
    scpError->hide();
}

void TframeFormulaEditor::SetEditMode(bool edit)
{
    m_editMode = edit;
    btnApplyFormula->setVisible(edit);
    btnRestoreFormula->setVisible(edit);
    pnlFormulaResult->setVisible(!edit);
    if (edit) {
        // The height is read from the splitter before hiding. A hidden pane would report 0 and
        // overwrite the remembered height.
        if (!pnlFormulaEditorEmu->isHidden())
            m_emulatorHeight = splFormulaEditor->sizes().value(1, m_emulatorHeight);
        pnlFormulaEditorEmu->hide();
        return;
    }
    // Each return to view mode rebuilds the emulator for the current formula and refreshes the
    // result.
    FillEmulator(m_element);
    showResult();
}

// ---- the editor ---------------------------------------------------------------------------------

void TframeFormulaEditor::setEditorText(FormulaEdit *editor, const QString &text)
{
    // setPlainText also clears the undo history, as a newly shown or compiled text needs.
    m_settingText = true;
    // While the flag is set, the change handler ignores the textChanged this call emits.
    editor->setPlainText(text);
    m_settingText = false;
}

void TframeFormulaEditor::sedtFormulaChange()
{
    // Text set by this frame or by the host, or typed with no element, does not count as an edit.
    if (m_settingText || !m_element || (m_editorHost && m_editorHost->programmaticChange()))
        return;
    // The first edit hides the emulator. Marking the element Changed makes ShowData compile it the
    // next time it is shown.
    SetEditMode(true);
    m_element->Changed = true;
    if (m_editorHost)
        m_editorHost->formulaEdited();
}

void TframeFormulaEditor::sedtFormulaExit()
{
    scpFormulaParams->hide();
    scpError->hide();
    if (!m_element)
        return;
    // Leaving the editor stores the text as it stands, compiled or not, and redraws the element's
    // node.
    m_element->ParameterValue = sedtFormula->line();
    repaintNode();
}

void TframeFormulaEditor::repaintNode()
{
    if (m_element && m_editorHost)
        m_editorHost->repaintElement(*m_element);
}

bool TframeFormulaEditor::CompileShown()
{
    scpError->hide();
    // With nothing to compile, the result counts as success.
    if (!m_element || !m_engine)
        return true;
    // Read before Apply. Only a formula that was marked changed before this compile leaves edit
    // mode when it succeeds.
    const bool changed = m_element->Changed;
    const CompileResult result = m_engine->Apply(*m_element, sedtFormula->line());
    // The engine's text replaces the editor's without counting as an edit, and the undo history is
    // cleared.
    setEditorText(sedtFormula, result.text);
    if (result.ok) {
        if (changed)
            SetEditMode(false);
    } else {
        const auto span = FormulaWords::wordSpan(result.text, result.errorIndex);
        // The faulty word is selected when errorIndex names an existing word. Otherwise, for
        // example when errorIndex equals the number of words, the caret goes after the last
        // character.
        if (span && result.errorIndex < result.words.size())
            sedtFormula->selectRange(span->start, span->length);
        else
            sedtFormula->setCaret(int(result.text.size()));
        scpErrorExecute(result.expected);
    }
    repaintNode();
    return result.ok;
}

void TframeFormulaEditor::btnApplyFormulaClick()
{
    scpError->hide();
    CompileShown();
}

void TframeFormulaEditor::btnRestoreFormulaClick()
{
    scpError->hide();
    if (!m_element || !m_engine)
        return;
    if (const std::optional<QString> text = m_engine->Restore(*m_element)) {
        // Through the change handler, so the formula stays marked for its next compile.
        sedtFormula->setPlainText(*text);
        SetEditMode(false);
        // The restored formula marks the element's node valid again.
        m_host->setElementState(*m_element, NodeState::Valid);
    }
    repaintNode();
}

void TframeFormulaEditor::pumFormulaEditorPopup()
{
    const bool selection = sedtFormula->textCursor().hasSelection();
    // Undo and Redo follow the document's history, which setEditorText clears after each load or
    // compile.
    pumFormulaEditor_Undo->setEnabled(sedtFormula->document()->isUndoAvailable());
    pumFormulaEditor_Redo->setEnabled(sedtFormula->document()->isRedoAvailable());
    pumFormulaEditor_Cut->setEnabled(selection);
    pumFormulaEditor_Copy->setEnabled(selection);
    pumFormulaEditor_Delete->setEnabled(selection);
    pumFormulaEditor_Paste->setEnabled(sedtFormula->canPaste());
}

// ---- lists and boxes --------------------------------------------------------------------------------

void TframeFormulaEditor::scpFormulaItemExecute()
{
    // Nothing is offered for a read-only formula.
    if (!m_engine || sedtFormula->isReadOnly())
        return;
    // The word before the caret is what the engine matches its completion list against.
    const QString word = FormulaWords::wordBefore(sedtFormula->line(), sedtFormula->caret());
    if (const std::optional<CompletionList> list = m_engine->completion().Execute(word))
        scpFormulaItem->open(*list);
}

void TframeFormulaEditor::scpFormulaItemChosen(const QString &insertText)
{
    const CompletionInsert insert = FormulaCompletion::CodeCompletion(insertText);
    // A character that completion leaves pending is typed after the inserted text.
    m_pendingCompletion = insert.pending;
    sedtFormula->insertPlainText(insert.text);
    const AfterCompletion after = FormulaCompletion::AfterCodeCompletion(insert.text);
    // Moves the caret back into the inserted text. For example, a caretLeft of 1 with the caret at
    // 10 leaves it at 9.
    if (after.caretLeft > 0)
        sedtFormula->setCaret(sedtFormula->caret() - after.caretLeft);
    if (after.openIndexHint)
        scpFormulaParamsExecute(after.hintWord);
    if (!m_pendingCompletion.isNull()) {
        // The pending character is cleared before it is typed, so anything typing it sets off
        // cannot type it again.
        const QChar pending = std::exchange(m_pendingCompletion, QChar());
        sedtFormula->typeCharacter(pending);
    }
}

void TframeFormulaEditor::scpFormulaParamsExecute(const QString &currentWord)
{
    if (!m_engine)
        return;
    // The word at the caret takes precedence; the word given by the caller is used only when there
    // is none.
    QString word = FormulaWords::wordAt(sedtFormula->line(), sedtFormula->caret());
    if (word.isEmpty())
        word = currentWord;
    if (const std::optional<QStringList> lines = m_engine->hints().IndexRangeLines(word))
        scpFormulaParams->showLines(*lines, sedtFormula->popupPosition());
}

void TframeFormulaEditor::scpErrorExecute(const QString &expected)
{
    scpError->showLines({FormulaHints::ExpectedLine(expected)}, sedtFormula->popupPosition());
}

// ---- the emulator -----------------------------------------------------------------------------------

void TframeFormulaEditor::FillEmulator(TElement *element)
{
    // Without an element or an engine the emulator gets no rows.
    m_emulatorRows = element && m_engine ? m_engine->emulator().FillEmulator(*element) : std::vector<EmulatorRow>();
    const int rows = int(m_emulatorRows.size());
    // A header row plus one row per argument, with at least one data row. Three arguments give 4
    // rows; none gives 2.
    mgdFormulaEmu->SetRowCount(std::max(2, rows + 1));
    // Clears the first data cell, which is the only one left showing when there are no arguments.
    mgdFormulaEmu->Cells(0, 1)->SetText(QString());
    for (int i = 0; i < rows; ++i) {
        const EmulatorRow &row = m_emulatorRows[std::size_t(i)];
        TMultiCell *argument = mgdFormulaEmu->Cells(0, i + 1);
        argument->SetCellType(mctText);
        argument->SetText(row.argument);
        argument->SetReadOnly(true);
        TMultiCell *value = mgdFormulaEmu->Cells(1, i + 1);
        // The tag records the engine's slot for this argument; mgdFormulaEmuSetEditText passes it
        // back to SetValue.
        value->SetTag(row.slot);
        value->SetReadOnly(false);
        // Numeric arguments get a wrapping spin cell from 0; all others get a combo of logical
        // values, starting at the first item.
        if (row.numeric) {
            value->SetCellType(mctSpin);
            value->SetMinValue(0);
            value->SetMaxValue(kHighestNumber);
            value->SetSpinWrap(true);
            value->SetText(QStringLiteral("0"));
        } else {
            value->SetCellType(mctCombo);
            value->SetItems(FormulaEmulator::LogicalItems());
            value->SetItemIndex(0);
        }
    }
    mgdFormulaEmu->SetAlignmentH(mahCenter);
    mgdFormulaEmu->SetAlignmentV(mavCenter);
    // The grid is shown only if there are arguments; otherwise the no-arguments label takes its
    // place.
    mgdFormulaEmu->setVisible(rows > 0);
    pnlFormulaEmuNoArgs->setVisible(rows == 0);
    showEmulatorPanel();
    pnlFormulaEditorEmuResize();
}

void TframeFormulaEditor::showEmulatorPanel()
{
    // The splitter gives a panel that comes back from hiding no room: it gets the
    // height it had before.
    pnlFormulaEditorEmu->show();
    const QList<int> sizes = splFormulaEditor->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    // Only when the splitter is on screen and has left the emulator less than its minimum height.
    if (splFormulaEditor->isVisible() && sizes.value(1) < pnlFormulaEditorEmu->minimumHeight()) {
        // For example, with 110 remembered and 400 in total, the emulator gets 110. With 120 in
        // total, the upper bound is 50, so it gets 50.
        const int height = std::clamp(m_emulatorHeight, kEmulatorMinimumHeight, std::max(kEmulatorMinimumHeight, total - kMainMinimumHeight));
        splFormulaEditor->setSizes({total - height, height});
    }
}

void TframeFormulaEditor::showResult()
{
    if (m_element && m_engine)
        pnlFormulaResult->setText(m_engine->emulator().ResultText(*m_element));
}

void TframeFormulaEditor::mgdFormulaEmuSetEditText(int col, int row)
{
    // Only the value column of an argument row has a value to pass on.
    if (col != 1 || row < 1 || row > int(m_emulatorRows.size()) || !m_engine)
        return;
    const EmulatorRow &emulatorRow = m_emulatorRows[std::size_t(row - 1)];
    const TMultiCell *cell = mgdFormulaEmu->Cells(col, row);
    // The cell's text is converted to a value according to the row's kind and stored in the slot
    // the cell's tag names.
    m_engine->emulator().SetValue(cell->Tag(), FormulaEmulator::CellValue(emulatorRow, cell->Text()));
    showResult();
}

void TframeFormulaEditor::mgdFormulaEmuDblClick()
{
    const int col = mgdFormulaEmu->Col();
    const int row = mgdFormulaEmu->Row();
    TMultiCell *cell = mgdFormulaEmu->Cells(col, row);
    if (!cell || cell->CellType() != mctCombo)
        return;
    // Toggles between the first two items; any other index goes to the second.
    cell->SetItemIndex(cell->ItemIndex() == 1 ? 0 : 1);
    mgdFormulaEmuSetEditText(col, row);
}

void TframeFormulaEditor::pnlFormulaEditorEmuResize()
{
    // The argument column fills the viewport except for the value column and 2 pixels. A 413-pixel
    // viewport gives 413 − 127 − 2 = 284.
    mgdFormulaEmu->SetColWidths(0, mgdFormulaEmu->viewport()->width() - mgdFormulaEmu->ColWidths(1) - 2);
}

QSize TframeFormulaEditor::sizeHint() const
{
    // The frame asks for only its minimum height, while the width comes from the base class's
    // hint.
    return {TframeData::sizeHint().width(), minimumSizeHint().height()};
}

bool TframeFormulaEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == pnlFormulaEditorEmu && event->type() == QEvent::Resize)
        pnlFormulaEditorEmuResize();
    return QFrame::eventFilter(watched, event);
}
