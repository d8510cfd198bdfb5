/*
 * Builds the group rename dialog: a template line, a grid of seven buttons that each insert an
 * escape into it, and the counter's start and step. The template is limited to the node name
 * length and to what the CP1251 validator accepts. Each button's click passes the button itself to
 * btnIdentClick, which takes the escape from the start of that button's caption, so a caption and
 * its escape can only change together.
 */
#include "designer/windows/TfrmGroupRename.h"

#include "controls/TWinSpinEdit.h"
#include "designer/NodeName.h"
#include "designer/windows/DialogButtonRow.h"
#include "platform/Cp1251Validator.h"
#include "platform/ui/WindowPlacement.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmGroupRename::TfrmGroupRename(QWidget *parent)
    : QDialog(parent, Qt::Tool)
    , edtTemplate(new QLineEdit(QStringLiteral("\\i"), this))
    , wseBegin(new TWinSpinEdit(this))
    , wseStep(new TWinSpinEdit(this))
    , btnIdent(new QPushButton(QStringLiteral("\\i - идентификатор"), this))
    , btnAddress(new QPushButton(QStringLiteral("\\a - адрес"), this))
    , btnType(new QPushButton(QStringLiteral("\\t - тип"), this))
    , btnBus(new QPushButton(QStringLiteral("\\b - шлейф"), this))
    , btnCounter(new QPushButton(QStringLiteral("\\c - счетчик"), this))
    , btnZone(new QPushButton(QStringLiteral("\\z - зона"), this))
    , btnBackslash(new QPushButton(QStringLiteral("\\\\ - символ \"\\\""), this))
    , btnOk(new QPushButton(QStringLiteral("ОК"), this))
    , btnCancel(new QPushButton(QStringLiteral("Отмена"), this))
{
    setWindowTitle(QStringLiteral("Групповое переименование"));
    setObjectName(QStringLiteral("frmGroupRename"));
    WindowPlacement::centreOnScreenWhenShown(*this);
    edtTemplate->setMaxLength(NodeName::kMaxLength);
    edtTemplate->setValidator(new Cp1251Validator(edtTemplate));
    for (TWinSpinEdit *spin : {wseBegin, wseStep}) {
        spin->SetSigned(false);
        spin->SetValue(1);
    }

    auto *templateGroup = new QGroupBox(QStringLiteral(" Шаблон идентификатора "), this);
    auto *templateLayout = new QGridLayout(templateGroup);
    templateLayout->addWidget(edtTemplate, 0, 0, 1, 2);
    // Order sets the grid: button i goes to row 1 + i / 2, column i % 2, so \i and \a share row 1
    // and the backslash button sits alone in row 4, column 0.
    QPushButton *const escapes[] = {btnIdent, btnAddress, btnType, btnBus, btnCounter, btnZone, btnBackslash};
    for (int i = 0; i < 7; ++i) {
        QPushButton *button = escapes[i];
        // Not auto-default: an escape button that has just been clicked does not become the button
        // that Enter presses.
        button->setAutoDefault(false);
        button->setStyleSheet(QStringLiteral("text-align: left; padding: 2px 6px;"));
        templateLayout->addWidget(button, 1 + i / 2, i % 2);
        connect(button, &QPushButton::clicked, this, [this, button] { btnIdentClick(button); });
    }
    auto *counterGroup = new QGroupBox(QStringLiteral(" Параметры счетчика "), this);
    auto *counterLayout = new QFormLayout(counterGroup);
    counterLayout->addRow(QStringLiteral("Начать с:"), wseBegin);
    counterLayout->addRow(QStringLiteral("Шаг:"), wseStep);
    auto *note = new QLabel(QStringLiteral("Суммарная длинна нового идентификатора не может превышать 32 символа"), this);
    note->setWordWrap(true);
    note->setFrameShape(QFrame::StyledPanel);
    note->setMargin(4);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(templateGroup);
    layout->addWidget(counterGroup);
    layout->addWidget(note);
    layout->addLayout(dialogButtonRow(this, btnOk, btnCancel));

}

void TfrmGroupRename::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    edtTemplate->setFocus();
    edtTemplate->selectAll();
}

void TfrmGroupRename::btnIdentClick(QPushButton *button)
{
    // The escape is the caption's first two characters: "\i - идентификатор" gives \i, and the
    // backslash button's caption gives two backslashes.
    const QString escape = button->text().left(2);
    // With a selection the escape replaces it from its start; otherwise it goes in at the cursor.
    int position = edtTemplate->hasSelectedText() ? edtTemplate->selectionStart() : edtTemplate->cursorPosition();
    QString text = edtTemplate->text();
    if (edtTemplate->hasSelectedText())
        text.remove(position, edtTemplate->selectedText().size());
    // The length check counts the text after the selection is removed: one character short of the
    // maximum with nothing selected, a click changes nothing, while with two characters selected
    // the escape replaces them.
    if (text.size() + escape.size() > edtTemplate->maxLength())
        return;
    text.insert(position, escape);
    // setText leaves the cursor at the end and the click left focus on the button, so both are put
    // back to just after the inserted escape.
    edtTemplate->setText(text);
    edtTemplate->setFocus();
    edtTemplate->setCursorPosition(position + int(escape.size()));
}
