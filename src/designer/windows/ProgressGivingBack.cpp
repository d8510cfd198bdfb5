#include "designer/windows/ProgressGivingBack.h"

#include <QTimer>

void ProgressGivingBack::end()
{
    m_progress.end();
    if (!m_window)
        return;
    // Posted: the command enables its windows after its progress ends.
    QTimer::singleShot(0, m_window, [window = m_window] {
        if (window && window->isVisible())
            window->activateWindow();
    });
}
