// A window with one row per cell type and a spin edit, for looking at the
// controls in a real window: build/demo/ControlsDemo.

#include "controls/TMultiGrid.h"
#include "controls/TWinSpinEdit.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

int main(int argc, char *argv[])
{
    // The QApplication has to exist before any widget is built.
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Controls"));
    auto *layout = new QVBoxLayout(&window);

    // The spin edit spans -100..100 and steps by 5.
    auto *spin = new TWinSpinEdit(&window);
    spin->SetMaxValue(100);
    spin->SetMinValue(-100);
    spin->SetIncrement(5);
    layout->addWidget(spin);

    auto *grid = new TMultiGrid(&window);
    grid->SetColCount(3);
    // Row 0 holds the headers and rows 1 to 8 hold one cell type each, eight names in all.
    grid->SetRowCount(9);
    grid->SetColWidths(0, 110);
    grid->SetColWidths(1, 200);
    grid->SetColWidths(2, 220);
    const QStringList header{QStringLiteral("Тип"), QStringLiteral("Ячейка"), QStringLiteral("Выключенная")};
    for (int col = 0; col < 3; ++col)
        grid->Cells(col, 0)->SetText(header[col]);

    // The dialog lives in main for the whole of app.exec, so the pointer the dialog cells get
    // through SetDlgForm stays valid while the window is open.
    QDialog dialog(&window);
    dialog.setWindowTitle(QStringLiteral("Диалог ячейки"));
    // The label is parented to the dialog, so the dialog owns it.
    new QLabel(QStringLiteral("Закройте окно"), &dialog);

    const QStringList names{QStringLiteral("Текст"),    QStringLiteral("Список"),   QStringLiteral("Число"),
                            QStringLiteral("Дата"),     QStringLiteral("Время"),    QStringLiteral("Диалог"),
                            QStringLiteral("Прогресс"), QStringLiteral("Флажок")};
    // Rows start at 1 because of the header row, hence the index row - 1.
    for (int row = 1; row <= names.size(); ++row) {
        grid->Cells(0, row)->SetText(names[row - 1]);
        // Column 0 is a read-only label naming the type shown in that row.
        grid->Cells(0, row)->SetReadOnly(true);
        for (int col = 1; col < 3; ++col) {
            TMultiCell *cell = grid->Cells(col, row);
            // The row number picks the cell type; row 1 keeps the default type and only gets text.
            switch (row) {
            case 1: cell->SetText(QStringLiteral("правка")); break;
            case 2:
                cell->SetCellType(mctCombo);
                cell->SetItems({QStringLiteral("Первый"), QStringLiteral("Второй"), QStringLiteral("A & B")});
                cell->SetItemIndex(0);
                break;
            case 3:
                cell->SetCellType(mctSpin);
                cell->SetMaxValue(50);
                cell->SetIncrement(5);
                // A starting value of 10 stays inside the maximum of 50 and fits the step of 5.
                cell->SetText(QStringLiteral("10"));
                cell->SetAlignmentH(mahRight);
                break;
            case 4:
                cell->SetCellType(mctDateTime);
                // The date is given as text in day.month.year form.
                cell->SetText(QStringLiteral("13.12.2026"));
                break;
            case 5:
                cell->SetCellType(mctDateTime);
                // This row uses the same date-time type as row 4, switched to time with SetDTKind.
                cell->SetDTKind(DateTimeKind::Time);
                cell->SetText(QStringLiteral("18:45:00"));
                break;
            case 6:
                cell->SetCellType(mctDialog);
                cell->SetText(QStringLiteral("открыть"));
                cell->SetDlgForm(&dialog);
                break;
            case 7:
                cell->SetCellType(mctProgress);
                cell->SetMaxValue(100);
                cell->SetProgress(40);
                break;
            case 8:
                cell->SetCellType(mctCheck);
                cell->SetText(QStringLiteral("включено"));
                cell->SetChecked(true);
                break;
            }
            // Column 2 repeats column 1 but disabled, so both states sit side by side.
            if (col == 2)
                cell->SetEnabled(false);
        }
        // Only column 1 alternates: odd rows get white and even rows get 0xF0FFF0, so row 1 is
        // white and row 2 is not.
        grid->Cells(1, row)->SetBackColor(row % 2 ? WinColor::clWhite : 0xF0FFF0);
    }
    grid->SetToolTips(true);
    layout->addWidget(grid);
    window.resize(600, 320);
    window.show();
    // exec runs the event loop until the window closes and returns the exit code.
    return app.exec();
}
