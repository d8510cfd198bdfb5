/*
 * A frameless tool-tip label that shows lines of text in the system hint colours, placed inside
 * the screen at a given point; the lines are kept so that they can be read back as shown.
 */
#include "configurator/windows/HintBox.h"

#include "platform/WinColor.h"
#include "platform/ui/WindowPlacement.h"

namespace {

// clInfoText, the system colour of hint text.
constexpr quint32 kInfoText = 0xFF000017;

} // namespace

HintBox::HintBox(QWidget *owner) : QLabel(owner, Qt::ToolTip | Qt::FramelessWindowHint)
{
    // Shown without activation and never focused, so the editor keeps the keyboard while the box
    // is visible.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::Box);
    setMargin(3);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, WinColor::toQColor(WinColor::clInfoBk));
    colours.setColor(QPalette::WindowText, WinColor::toQColor(kInfoText));
    setPalette(colours);
}

void HintBox::showLines(const QStringList &lines, const QPoint &globalPosition)
{
    m_lines = lines;
    setText(lines.join(u'\n'));
    adjustSize();
    WindowPlacement::placeInsideScreen(*this, globalPosition);
    show();
}
