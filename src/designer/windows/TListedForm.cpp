/*
 * Implements the listed-window base. The constructor adds the window's item to the main window's
 * list. Each activation checks that item, and the first show borrows the main menu's shortcuts.
 * Closing or destruction removes the item through unlist, which the m_listed flag guards. A close
 * that canClose refuses leaves the window open and still listed.
 */
#include "designer/windows/TListedForm.h"

#include "designer/WindowList.h"
#include "designer/windows/TfrmMain.h"

#include <QCloseEvent>

TListedForm::TListedForm(planora::TfrmMain &mainForm, const QString &caption, int imageIndex, unsigned number)
    : QWidget(nullptr, Qt::Window), m_mainForm(mainForm), m_imageIndex(imageIndex)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(WindowList::numberedCaption(caption, number));
    m_mainForm.AddWindowItem(this);
    m_listed = true;
}

TListedForm::~TListedForm()
{
    unlist();
}

void TListedForm::Refresh(bool)
{
}

void TListedForm::RefreshNodeCaption(TAddrNode *)
{
}

void TListedForm::changeEvent(QEvent *event)
{
    // After unlist has run, m_listed is false, so activations stop touching the main window's
    // list.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_listed)
        m_mainForm.CheckWindowItem(this);
    QWidget::changeEvent(event);
}

void TListedForm::showEvent(QShowEvent *event)
{
    // Once the window has made its own commands, so that its own keys are known.
    if (!m_lentShortcuts) {
        m_lentShortcuts = true;
        m_mainForm.lendMenuShortcuts(*this);
    }
    QWidget::showEvent(event);
}

void TListedForm::closeEvent(QCloseEvent *event)
{
    if (!canClose()) {
        event->ignore();
        return;
    }
    unlist();
    event->accept();
}

void TListedForm::unlist()
{
    // unlist is reached from both closeEvent and the destructor, so this flag makes the second
    // call do nothing and RemoveWindowItem runs at most once.
    if (!m_listed)
        return;
    m_listed = false;
    m_mainForm.RemoveWindowItem(this);
}
