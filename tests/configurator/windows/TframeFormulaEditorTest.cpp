// The formula editor frame driven offscreen as a user drives it: typing with its item
// list and hint boxes, Apply and Restore, the emulator, and the read-only case.

#include "configurator/OperationRecorders.h"

#include "configurator/FormulaEngine.h"
#include "configurator/windows/FormulaEdit.h"
#include "configurator/windows/FormulaItemList.h"
#include "configurator/windows/HintBox.h"
#include "configurator/windows/TframeFormulaEditor.h"
#include "controls/TMultiCell.h"
#include "controls/TMultiGrid.h"
#include "platform/Cp1251Codec.h"
#include "support/ArgumentDataBaseFixture.h"
#include "support/QtPrinters.h"
#include "support/RecordingDialogs.h"
#include "support/WaitFor.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QKeySequence>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QSplitter>
#include <QScrollBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// Dictionary text with four objects. Three share DataType 0x00F0: the read-write 2100 with the
// state Пожар used twice and a constant, the read-write 2101 holding a constant, and the read-only
// 2102. The fourth, 2200, has DataType 0x00A0 and is not compiled in SetUp.
const char kNodeFile[] = R"([ManufacturerObjects]
SupportedObjects=4
1=0x2100
2=0x2101
3=0x2102
4=0x2200
[2100]
ParameterName=Формула 1
ObjectType=0x7
DataType=0x00F0
AccessType=rw
HighLimit=64
ParameterValue=Дат[3,17].Пожар и Дат[3,17].Запыленность > 5 или Дат[3,17].Пожар
[2101]
ParameterName=Постоянная
ObjectType=0x7
DataType=0x00F0
AccessType=rw
HighLimit=16
ParameterValue=Истина
[2102]
ParameterName=Заводская
ObjectType=0x7
DataType=0x00F0
AccessType=ro
HighLimit=16
ParameterValue=Пульт.ДЫМ
[2200]
ParameterName=Аргументы
ObjectType=0x7
DataType=0x00A0
AccessType=rw
HighLimit=64
)";

/// Types text as the keyboard would; QTest's key clicks know only Latin letters.
void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        // A non-ASCII character, such as a Cyrillic letter, gets key code 0 and travels only in
        // the event's text. An ASCII character also carries the key that QKeySequence parses from
        // it.
        const int key = c.unicode() < 0x80 ? QKeySequence(QString(c))[0].key() : 0;
        // Each character is one press and one release with no modifiers, delivered to the widget
        // synchronously by sendEvent.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

class TframeFormulaEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString fileName = m_folder.filePath(QStringLiteral("node.ini"));
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is written in CP1251 with CRLF line ends before LoadFromFile reads it back.
        file.write(Cp1251Codec::encode(QString::fromUtf8(kNodeFile).replace(u'\n', QStringLiteral("\r\n"))));
        file.close();
        ASSERT_TRUE(dictionary.LoadFromFile(fileName).ok());

        // The engine is opened over the dictionary loaded just above, so loading must succeed
        // first.
        engine = FormulaEngine::open(database.path(), dictionary, run, log, host);
        ASSERT_TRUE(engine);
        frame.setServices(host, editorHost);
        frame.setEngine(engine.get());
        ASSERT_TRUE(frame.Init());
        // Each object whose DataType is 0xF0 (here 2100, 2101 and 2102) is marked Changed and
        // compiled without an editor. Showing one later therefore finds a compiled formula with a
        // result to display.
        for (const auto &object : dictionary.Indices)
            if (object->DataType == 0xF0) {
                object->Changed = true;
                ASSERT_TRUE(engine->CompileHidden(*object));
            }
        frame.resize(600, 420);
        frame.show();
        // The item list stays open only while the editor has the keyboard focus.
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame, kGenerousWaitMs));
    }

    void showObject(quint16 index)
    {
        // HideData comes before the new element is set, and ShowData after it.
        frame.HideData();
        // The programmatic flag is raised only around the switch, marking the text changes it
        // causes as not the user's edits.
        editorHost.programmatic = true;
        frame.setElement(dictionary.FindIndex(index));
        frame.ShowData();
        editorHost.programmatic = false;
    }

    /// Waits for the item list that a typed dot or blank opens once the lists' trigger
    /// delay has passed; whether it opened.
    static bool itemListOpens(const TframeFormulaEditor &editor)
    {
        // The result is waitFor's answer: true once isOpen holds within the wait.
        return waitFor([&editor] { return editor.scpFormulaItem->isOpen(); });
    }

    QString editorText() const { return frame.sedtFormula->toPlainText(); }

    RecordingDialogs dialogs;
    RecordingConfiguratorRun run;
    ArgumentDataBaseFixture database;
    TDictionary dictionary;
    RecordingLog log;
    RecordingHost host;
    RecordingEditorHost editorHost;
    std::unique_ptr<FormulaEngine> engine;
    TframeFormulaEditor frame;

private:
    QTemporaryDir m_folder;
};

} // namespace

TEST_F(TframeFormulaEditorTest, CompiledFormula_ShowsItsResultAndOneEmulatorRowPerState)
{
    showObject(0x2100);

    EXPECT_FALSE(frame.editMode());
    EXPECT_TRUE(frame.btnApplyFormula->isHidden());
    EXPECT_TRUE(frame.btnRestoreFormula->isHidden());
    EXPECT_FALSE(frame.pnlFormulaResult->isHidden());
    EXPECT_EQ(frame.pnlFormulaResult->text(), QStringLiteral("Ложь"));
    EXPECT_EQ(frame.mgdFormulaEmu->RowCount(), 3) << "the header and two states; the constant 5 and the repeat get none";
    EXPECT_EQ(frame.mgdFormulaEmu->Cells(0, 0)->Text(), QStringLiteral("Аргумент"));
    EXPECT_EQ(frame.mgdFormulaEmu->Cells(1, 0)->Text(), QStringLiteral("Значение"));
    EXPECT_EQ(frame.mgdFormulaEmu->Cells(0, 1)->Text(), QStringLiteral("Дат[3,17].Пожар"));
    EXPECT_EQ(frame.mgdFormulaEmu->Cells(1, 1)->CellType(), mctCombo);
    // The combo starts at Ложь, item 0; the toggle test below shows that item 1 is Истина.
    EXPECT_EQ(frame.mgdFormulaEmu->Cells(1, 1)->Text(), QStringLiteral("Ложь"));
    EXPECT_EQ(frame.mgdFormulaEmu->Cells(0, 2)->Text(), QStringLiteral("Дат[3,17].Запыленность"));
    EXPECT_EQ(frame.mgdFormulaEmu->Cells(1, 2)->CellType(), mctSpin);
    EXPECT_TRUE(frame.mgdFormulaEmu->Cells(1, 2)->SpinWrap()) << "255 wraps to 0";
    EXPECT_EQ(frame.mgdFormulaEmu->Cells(1, 2)->MaxValue(), 255);
    EXPECT_TRUE(frame.pnlFormulaEmuNoArgs->isHidden());

    // 2101 is the bare constant Истина with no arguments, so the grid hides and the no-arguments
    // panel shows.
    showObject(0x2101);
    EXPECT_EQ(frame.pnlFormulaResult->text(), QStringLiteral("Истина"));
    EXPECT_TRUE(frame.mgdFormulaEmu->isHidden());
    EXPECT_FALSE(frame.pnlFormulaEmuNoArgs->isHidden());
}

TEST_F(TframeFormulaEditorTest, Emulator_ResultFollowsTheValuesSet)
{
    showObject(0x2100);
    struct Values
    {
        int fire;    ///< item index of "Дат[3,17].Пожар"
        const char *dust;
        const char *result;
    };
    // Пожар и Запыленность > 5 или Пожар
    const std::vector<Values> table = {{0, "9", "Ложь"}, {1, "5", "Истина"}, {1, "6", "Истина"}, {0, "255", "Ложь"}};
    for (const Values &values : table) {
        SCOPED_TRACE(values.dust);
        // Setting a cell's value alone recomputes nothing here. The frame's edit handler for that
        // cell is called by hand after each change, and the result is read only after both.
        frame.mgdFormulaEmu->Cells(1, 1)->SetItemIndex(values.fire);
        frame.mgdFormulaEmuSetEditText(1, 1);
        frame.mgdFormulaEmu->Cells(1, 2)->SetText(QString::fromUtf8(values.dust));
        frame.mgdFormulaEmuSetEditText(1, 2);
        EXPECT_EQ(frame.pnlFormulaResult->text(), QString::fromUtf8(values.result));
    }

    // A double click on a combo cell toggles it and updates the result at once.
    frame.mgdFormulaEmu->Cells(1, 1)->SetItemIndex(0);
    frame.mgdFormulaEmuSetEditText(1, 1);
    ASSERT_TRUE(frame.mgdFormulaEmu->SelectCell(1, 1));
    frame.mgdFormulaEmuDblClick();
    EXPECT_EQ(frame.mgdFormulaEmu->Cells(1, 1)->Text(), QStringLiteral("Истина"));
    EXPECT_EQ(frame.pnlFormulaResult->text(), QStringLiteral("Истина"));
}

TEST_F(TframeFormulaEditorTest, Typing_SwitchesToEditModeAndMarksTheEdit)
{
    showObject(0x2101);
    frame.sedtFormula->setFocus();
    // The caret goes to the end so the typed x is appended to Истина.
    frame.sedtFormula->moveCursor(QTextCursor::End);

    typeText(frame.sedtFormula, QStringLiteral("x"));

    EXPECT_TRUE(frame.editMode());
    EXPECT_FALSE(frame.btnApplyFormula->isHidden());
    EXPECT_TRUE(frame.pnlFormulaEditorEmu->isHidden());
    EXPECT_TRUE(dictionary.FindIndex(0x2101)->Changed);
    EXPECT_GE(editorHost.edits, 1);
}

TEST_F(TframeFormulaEditorTest, CompletionChain_TypeIndicesStateAndOperation)
{
    showObject(0x2101);
    frame.sedtFormula->setFocus();
    // The text is emptied first, so Ctrl+Space opens the list of what may start a formula.
    frame.sedtFormula->selectAll();
    QTest::keyClick(frame.sedtFormula, Qt::Key_Delete);

    QTest::keyClick(frame.sedtFormula, Qt::Key_Space, Qt::ControlModifier);
    ASSERT_TRUE(frame.scpFormulaItem->isOpen());
    EXPECT_EQ(frame.scpFormulaItem->shownNames(),
              (QStringList{"Блок", "Шлейф", "Дат", "Пульт", "Сирена", "Дубль", "Дубль", "Истина", "Ложь", "не", "("}));
    // Typing narrows the list; Enter takes the first entry left.
    typeText(frame.scpFormulaItem->view(), QStringLiteral("Да"));
    EXPECT_EQ(frame.scpFormulaItem->shownNames(), QStringList{"Дат"});
    QTest::keyClick(frame.scpFormulaItem->view(), Qt::Key_Return);

    // Choosing Дат inserts it with an empty index pair. The caret lands at 4, between [ and the
    // comma, since Д, а, т and [ take positions 0 to 3.
    EXPECT_EQ(editorText(), QStringLiteral("Дат[,]"));
    EXPECT_EQ(frame.sedtFormula->caret(), 4);
    EXPECT_FALSE(frame.scpFormulaParams->isHidden());
    EXPECT_EQ(frame.scpFormulaParams->lines(), (QStringList{"1-8 - Номер шлейфа", "1-250 - Vivor или индекс"}));

    // 3 goes before the comma, Right steps over the comma, 17 goes before ], and End puts the
    // caret after ] so the dot follows the indices.
    typeText(frame.sedtFormula, QStringLiteral("3"));
    QTest::keyClick(frame.sedtFormula, Qt::Key_Right);
    typeText(frame.sedtFormula, QStringLiteral("17"));
    QTest::keyClick(frame.sedtFormula, Qt::Key_End);
    typeText(frame.sedtFormula, QStringLiteral("."));
    ASSERT_TRUE(itemListOpens(frame));
    EXPECT_EQ(frame.scpFormulaItem->shownNames(), (QStringList{"Неисправность", "Пожар", "Запыленность"}));
    // Down moves from Неисправность to Пожар, and Tab takes it as Enter would. The inserted state
    // ends in a blank.
    QTest::keyClick(frame.scpFormulaItem->view(), Qt::Key_Down);
    QTest::keyClick(frame.scpFormulaItem->view(), Qt::Key_Tab);

    EXPECT_EQ(editorText(), QStringLiteral("Дат[3,17].Пожар "));
    ASSERT_TRUE(itemListOpens(frame)) << "the blank after the state opens the operations";
    EXPECT_EQ(frame.scpFormulaItem->shownNames(), (QStringList{"и", "или", "иск", "<", ">", ")"}));
    // choose picks an entry by its name instead of its position in the list.
    ASSERT_TRUE(frame.scpFormulaItem->choose(QStringLiteral("или")));
    EXPECT_EQ(editorText(), QStringLiteral("Дат[3,17].Пожар или "));
    ASSERT_TRUE(itemListOpens(frame));
    EXPECT_EQ(frame.scpFormulaItem->shownNames().last(), QStringLiteral("(")) << "operands follow an operation";
    QTest::keyClick(frame.scpFormulaItem->view(), Qt::Key_Escape);
    EXPECT_FALSE(frame.scpFormulaItem->isOpen());
}

TEST_F(TframeFormulaEditorTest, ApplyWithAnError_SelectsTheWordAndShowsWhatWasExpected)
{
    showObject(0x2101);
    frame.sedtFormula->setFocus();
    frame.sedtFormula->selectAll();
    // The text is typed with blanks inside the brackets and around the dot, which the compile
    // drops.
    typeText(frame.sedtFormula, QStringLiteral("Дат [3,17]. Пожар Пульт.ДЫМ"));

    // Return in the editor applies the formula just as the Apply button does.
    QTest::keyClick(frame.sedtFormula, Qt::Key_Return);

    EXPECT_EQ(editorText(), QStringLiteral("Дат[3,17].Пожар Пульт.ДЫМ"));
    // The compile gets as far as the complete state and selects the first word it cannot take; the
    // text before that word is already rewritten without the blanks.
    EXPECT_EQ(frame.sedtFormula->textCursor().selectedText(), QStringLiteral("Пульт.ДЫМ"));
    EXPECT_FALSE(frame.scpError->isHidden());
    EXPECT_EQ(frame.scpError->lines(), QStringList{"Ожидается: Логическая операция; Конец формулы;"});
    EXPECT_TRUE(frame.editMode());
    EXPECT_EQ(log.lines(), QStringList{"2 Синтаксическая ошибка в формуле | Постоянная:"});
    // The host keeps the node Invalid until Restore brings back the compiled text.
    EXPECT_EQ(host.states[dictionary.FindIndex(0x2101)], NodeState::Invalid);

    // Restore brings back the text of the list that is still compiled.
    frame.btnRestoreFormulaClick();
    EXPECT_EQ(editorText(), QStringLiteral("Истина"));
    EXPECT_FALSE(frame.editMode());
    EXPECT_TRUE(frame.scpError->isHidden());
    EXPECT_EQ(host.states[dictionary.FindIndex(0x2101)], NodeState::Valid);
    EXPECT_TRUE(dictionary.FindIndex(0x2101)->Changed) << "a restored formula is compiled again when shown";
}

TEST_F(TframeFormulaEditorTest, Apply_CompilesIntoTheCanonicalTextAndClearsUndo)
{
    showObject(0x2101);
    frame.sedtFormula->setFocus();
    frame.sedtFormula->selectAll();
    // The formula is typed in lower case and in brackets; Apply's compile rewrites it to the
    // canonical text and stores that in ParameterValue too.
    typeText(frame.sedtFormula, QStringLiteral("не (пульт.дым)"));

    frame.btnApplyFormula->click();

    EXPECT_EQ(editorText(), QStringLiteral("не Пульт.ДЫМ"));
    EXPECT_EQ(dictionary.FindIndex(0x2101)->ParameterValue, QStringLiteral("не Пульт.ДЫМ"));
    EXPECT_FALSE(frame.editMode());
    EXPECT_FALSE(frame.pnlFormulaEditorEmu->isHidden());
    EXPECT_GE(frame.splFormulaEditor->sizes().value(1), frame.pnlFormulaEditorEmu->minimumHeight())
        << "the emulator comes back with room after edit mode";
    EXPECT_FALSE(frame.sedtFormula->document()->isUndoAvailable());
    EXPECT_EQ(frame.pnlFormulaResult->text(), QStringLiteral("Истина"));
    // The popup handler is called to refresh its actions as it would before showing; after Apply
    // there is no undo step.
    frame.pumFormulaEditorPopup();
    EXPECT_FALSE(frame.pumFormulaEditor_Undo->isEnabled());
    EXPECT_FALSE(frame.pumFormulaEditor_Cut->isEnabled());
}

TEST_F(TframeFormulaEditorTest, ReadOnlyFormula_CannotBeEditedOrCompleted)
{
    showObject(0x2102);

    EXPECT_TRUE(frame.sedtFormula->isReadOnly());
    frame.sedtFormula->setFocus();
    // Ctrl+Space in a read-only editor opens no item list.
    QTest::keyClick(frame.sedtFormula, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_FALSE(frame.scpFormulaItem->isOpen());
    frame.sedtFormula->selectAll();
    // Even the popup's Delete with everything selected leaves the text unchanged.
    frame.pumFormulaEditor_Delete->trigger();
    EXPECT_EQ(editorText(), QStringLiteral("Пульт.ДЫМ"));
}

TEST_F(TframeFormulaEditorTest, Screenshot_WithTheItemListOpen)
{
    showObject(0x2100);
    frame.sedtFormula->setFocus();
    frame.sedtFormula->moveCursor(QTextCursor::End);
    // An operation followed by a blank opens the operand list.
    typeText(frame.sedtFormula, QStringLiteral(" или "));
    ASSERT_TRUE(itemListOpens(frame));
    QTreeView *list = frame.scpFormulaItem->view();
    // The list must be at least its fixed column width plus a vertical scroll bar, so the bar
    // never covers the entries.
    EXPECT_GE(list->width(), FormulaItemList::kWidth + list->verticalScrollBar()->sizeHint().width());

    // On a real display the screen shows the list where it stands; offscreen it is a
    // window of its own, painted onto the frame at its place.
    QImage picture;
    // xcb is Qt's X11 platform; any other platform, offscreen included, takes the composited
    // branch.
    if (QGuiApplication::platformName() == u"xcb") {
        // The list is painted when the display shows it; the grab then reads it back.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list->window(), kGenerousWaitMs));
        // grabWindow with window 0 grabs the whole screen on X11, so the list shows wherever it
        // stands.
        picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    } else {
        // The list's corner is mapped through global coordinates into the frame's. For example, a
        // list at global (250,300) over a frame at global (200,100) lands at (50,200). The picture
        // is the union of both rectangles, so a list reaching past the frame's bottom still fits.
        const QPoint listPlace = frame.mapFromGlobal(list->mapToGlobal(QPoint(0, 0)));
        const QRect whole = frame.rect().united(QRect(listPlace, list->size()));
        picture = QImage(whole.size(), QImage::Format_ARGB32);
        // White fills whatever lies outside both the frame and the list.
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.drawPixmap(0, 0, frame.grab());
        painter.drawPixmap(listPlace, list->grab());
    }
    const QString path = QStringLiteral(TEST_BINARY_DIR "/formula-editor-list.png");
    EXPECT_TRUE(picture.save(path)) << path.toStdString();

    // The same formula shown again: its result and the emulator.
    showObject(0x2100);
    EXPECT_GE(frame.splFormulaEditor->sizes().value(1), frame.pnlFormulaEditorEmu->minimumHeight());
    const QString emulator = QStringLiteral(TEST_BINARY_DIR "/formula-editor-emulator.png");
    EXPECT_TRUE(frame.grab().save(emulator)) << emulator.toStdString();
}

namespace {

/// Every entry the list shows stands whole in its columns, and the list whole on the screen.
void expectWholeOnScreen(FormulaItemList &items)
{
    QTreeView *view = items.view();
    // The list's geometry is compared with the available area of its own screen, not just with the
    // frame.
    EXPECT_TRUE(view->screen()->availableGeometry().contains(view->geometry()))
        << "list at " << view->x() << "," << view->y() << " " << view->width() << "x" << view->height();
    QFont bold = view->font();
    bold.setBold(true);
    const QAbstractItemModel *shown = view->model();
    // Both columns together fit within the viewport, so neither is scrolled out of view.
    EXPECT_LE(view->columnWidth(0) + view->columnWidth(1), view->viewport()->width());
    for (int row = 0; row < shown->rowCount(); ++row) {
        const QString name = shown->index(row, 0).data().toString();
        const QString description = shown->index(row, 1).data().toString();
        // Names are measured in bold and descriptions in the view's font; each must be strictly
        // narrower than its column.
        EXPECT_LT(QFontMetrics(bold).horizontalAdvance(name), view->columnWidth(0)) << name.toStdString();
        EXPECT_LT(QFontMetrics(view->font()).horizontalAdvance(description), view->columnWidth(1))
            << description.toStdString();
    }
}

/// Puts the frame's right edge at the screen's, where lists at the caret must move left.
void moveToTheRightEdge(QWidget &frame)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // frameGeometry includes the window frame. With an available area ending at x 1919 and a frame
    // 620 wide, x = 1919 - 620 + 1 = 1300, so the outer right edge sits at 1919.
    frame.move(area.right() - frame.frameGeometry().width() + 1, area.top());
}

} // namespace

// The shipped database's lists cut "Задымленность" and the long type descriptions, and
// the list ran off the screen's right edge.
TEST_F(TframeFormulaEditorTest, ShippedDatabasesLists_ShowEveryEntryWholeOnTheScreen)
{
    // The built ArgDef.mdb is opened here instead of the fixture's database, with a frame of its
    // own set up the way SetUp sets up the fixture's frame.
    const std::unique_ptr<FormulaEngine> shippedEngine =
        FormulaEngine::open(QStringLiteral(BUILT_PROGRAM_DIR "/ArgDef.mdb"), dictionary, run, log, host);
    ASSERT_TRUE(shippedEngine);
    TframeFormulaEditor shipped;
    shipped.setServices(host, editorHost);
    shipped.setEngine(shippedEngine.get());
    ASSERT_TRUE(shipped.Init());
    shipped.resize(600, 420);
    // The frame is moved before show, so it opens already at the screen's right edge.
    moveToTheRightEdge(shipped);
    shipped.show();
    shipped.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&shipped, kGenerousWaitMs));
    // The same switch as showObject, but on this frame.
    editorHost.programmatic = true;
    shipped.setElement(dictionary.FindIndex(0x2101));
    shipped.ShowData();
    editorHost.programmatic = false;
    shipped.sedtFormula->setFocus();
    shipped.sedtFormula->moveCursor(QTextCursor::End);

    // ИПД and its state list come from the built database, not from the fixture's.
    typeText(shipped.sedtFormula, QStringLiteral(" или ИПД[1,2]."));
    ASSERT_TRUE(itemListOpens(shipped));
    ASSERT_TRUE(shipped.scpFormulaItem->shownNames().contains(QStringLiteral("Задымленность")));
    expectWholeOnScreen(*shipped.scpFormulaItem);

    // Choosing the state and typing a comparison with an operation opens the operand list again.
    // That list is checked to contain БВВП before its layout is checked.
    ASSERT_TRUE(shipped.scpFormulaItem->choose(QStringLiteral("Задымленность")));
    typeText(shipped.sedtFormula, QStringLiteral("> 5 или "));
    ASSERT_TRUE(itemListOpens(shipped));
    ASSERT_TRUE(shipped.scpFormulaItem->shownNames().contains(QStringLiteral("БВВП")));
    expectWholeOnScreen(*shipped.scpFormulaItem);
}

// "Ожидается: ..." under a word near the screen's right edge ran off the screen.
TEST_F(TframeFormulaEditorTest, ErrorHintNearTheScreensEdge_StaysWholeOnTheScreen)
{
    moveToTheRightEdge(frame);
    showObject(0x2100);
    frame.sedtFormula->setFocus();
    frame.sedtFormula->moveCursor(QTextCursor::End);
    // The typed text ends in a word the compile cannot take, near the right end of a frame at the
    // screen's edge, so the error hint opens close to that edge.
    typeText(frame.sedtFormula, QStringLiteral(" или Дат[3,17].Пожар Пульт.ДЫМ"));

    frame.btnApplyFormula->click();

    ASSERT_FALSE(frame.scpError->isHidden());
    // The hint is checked against its own screen's available area, which keeps it fully visible.
    EXPECT_TRUE(frame.scpError->screen()->availableGeometry().contains(frame.scpError->geometry()))
        << "hint at " << frame.scpError->x() << "," << frame.scpError->y() << " " << frame.scpError->width() << "x"
        << frame.scpError->height();
}

// A formula that no editor shows is compiled from its value as the editor would hold
// it; the editor is the measure of that text.
TEST(FormulaEngine, EditorText_IsWhatTheFormulaEditorHolds)
{
    // The values cover each kind of line end (CRLF, a lone CR, LF, and the Unicode line and
    // paragraph separators), noncharacters, a no-break space, a tab and the empty string.
    const QString values[] = {
        QStringLiteral("Пульт.ДЫМ и Дат[3,17].Пожар"),
        QStringLiteral("а\r\nб"),
        QStringLiteral("а\rб\r"),
        QStringLiteral("\r\r\n"),
        QStringLiteral("а\nб"),
        QStringLiteral("а\u2028б\u2029в"),
        QStringLiteral("а\uFDD0б\uFDD1в"),
        QStringLiteral("Пульт.\u00A0ДЫМ\tи"),
        QStringLiteral(""),
    };
    // One editor serves every value; setPlainText replaces its whole text, so no value carries
    // over into the next.
    FormulaEdit editor;
    for (const QString &value : values) {
        SCOPED_TRACE(value.toStdString());
        editor.setPlainText(value);
        EXPECT_EQ(FormulaEngine::editorText(value), editor.line());
    }
}
