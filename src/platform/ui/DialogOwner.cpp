#include "platform/ui/DialogOwner.h"

DialogOwner::DialogOwner(QWidget &dialog, QWidget &owner)
    : m_dialog(&dialog), m_owner(owner.window()), m_previousParent(dialog.parentWidget())
{
    if (m_owner != m_previousParent && m_owner != m_dialog) {
        // The window flags go along: without them the dialog would become a child widget.
        dialog.setParent(m_owner, dialog.windowFlags());
        m_reparented = true;
    }
}

DialogOwner::~DialogOwner()
{
    // Given back, so that the dialog outlives an owner that closes later.
    if (m_reparented && m_dialog)
        m_dialog->setParent(m_previousParent, m_dialog->windowFlags());
    if (m_owner && m_owner->isVisible())
        m_owner->activateWindow();
}
