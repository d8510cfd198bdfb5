#pragma once
// The property frame of a formula object: the formula's text with keyword colours, the
// item list and hint boxes while it is typed, Apply (compile) and Restore (the text of
// the compiled list), and an emulator in which the user sets the values of the states
// the formula reads and sees its result.
//
// What the frame decides comes from the core: the formula engine over the argument
// database (completion, hints, emulator, Apply and Restore), which the main window
// opens at start-up and hands to the frame; the frame shows, wires and forwards.

#include "configurator/FormulaEmulator.h"
#include "configurator/windows/TframeData.h"

#include <vector>

class FormulaEdit;
class FormulaEditorHost;
class FormulaEngine;
class FormulaHighlighter;
class FormulaItemList;
class HintBox;
class OperationHost;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class TElement;
class TMultiGrid;

class TframeFormulaEditor : public TframeData
{
    Q_OBJECT

public:
    explicit TframeFormulaEditor(QWidget *parent = nullptr);
    ~TframeFormulaEditor() override;

    // Inputs the main window sets: once before Init, and before each ShowData.
    void setServices(OperationHost &host, FormulaEditorHost &editorHost);
    /// The formula engine the frame works with; not owned, it outlives the frame's use.
    void setEngine(FormulaEngine *engine) { m_engine = engine; }
    void setElement(TElement *element) { m_element = element; }

    /// Takes up the engine set before: false without one (the argument database did
    /// not open; the program then ends with code 6). A second Init changes nothing.
    /// The frame fills what the frames above it leave and shows its data last.
    bool Init() override;
    /// Lets go of the engine.
    void Deinit() override;
    void ShowData() override;
    /// Closes the item list and the hint boxes.
    void HideData() override;

    TElement *CurrentElement() const { return m_element; }
    void SetEditMode(bool edit);
    bool editMode() const { return m_editMode; }
    /// Compiles the shown formula as Apply does (the main window's check of the
    /// focused formula); true when it is valid.
    bool CompileShown();
    /// The formula machinery, there between Init and Deinit.
    FormulaEngine *engine() const { return m_engine; }

    // The frame's controls.
    QSplitter *splFormulaEditor;
    QWidget *pnlFormulaEditorMain;
    QLabel *lblFormula;
    FormulaEdit *sedtFormula;
    QLabel *pnlFormulaResult;
    QPushButton *btnApplyFormula;
    QPushButton *btnRestoreFormula;
    QWidget *pnlFormulaEditorEmu;
    TMultiGrid *mgdFormulaEmu;
    QLabel *pnlFormulaEmuNoArgs;
    QMenu *pumFormulaEditor;
    QAction *pumFormulaEditor_Undo;
    QAction *pumFormulaEditor_Redo;
    QAction *pumFormulaEditor_Cut;
    QAction *pumFormulaEditor_Copy;
    QAction *pumFormulaEditor_Paste;
    QAction *pumFormulaEditor_Delete;
    QAction *pumFormulaEditor_SelectAll;
    FormulaItemList *scpFormulaItem;
    HintBox *scpFormulaParams;
    HintBox *scpError;

    // The form's handlers; public so that the window's tests drive them as a user would.
    void btnApplyFormulaClick();
    void btnRestoreFormulaClick();
    void pumFormulaEditorPopup();
    void scpFormulaItemExecute();
    void scpFormulaParamsExecute(const QString &currentWord = {});
    void mgdFormulaEmuSetEditText(int col, int row);
    void mgdFormulaEmuDblClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    /// The frame fills what the frames above it leave; it asks for no more than its
    /// least height, so that at the window's own size the emulator is in view and the
    /// scroll box scrolls only when even that does not fit.
    QSize sizeHint() const override;

private:
    void buildForm();
    void buildMenu();
    void sedtFormulaChange();
    void sedtFormulaExit();
    void scpFormulaItemChosen(const QString &insertText);
    void scpErrorExecute(const QString &expected);
    void pnlFormulaEditorEmuResize();
    void FillEmulator(TElement *element);
    void showEmulatorPanel();
    void showResult();
    void setEditorText(FormulaEdit *editor, const QString &text);
    void repaintNode();

    FormulaEngine *m_engine = nullptr;
    FormulaHighlighter *m_highlighter;
    OperationHost *m_host = nullptr;
    FormulaEditorHost *m_editorHost = nullptr;
    TElement *m_element = nullptr;
    std::vector<EmulatorRow> m_emulatorRows;
    bool m_editMode = false;
    /// The emulator panel's height while it is hidden in edit mode.
    int m_emulatorHeight = 0;
    /// The frame itself is changing the editor's text: the change handler stays quiet.
    bool m_settingText = false;
    /// A blank or dot kept back from the chosen entry, typed after the insertion.
    QChar m_pendingCompletion;
};
