/*
 * Builds a frame that holds a single label: bold, centred, word-wrapped and in the hot-light
 * colour, inside an 8-pixel margin. The main window calls SetCaption to replace the label's text
 * for each node it shows.
 */
#include "configurator/windows/TframeParameterName.h"

#include "platform/WinColor.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tunexa {

TframeParameterName::TframeParameterName(QWidget *parent) : TframeData(parent)
{
    lblParameterName = new QLabel(QStringLiteral("Название выбранного параметра"), this);
    lblParameterName->setAlignment(Qt::AlignCenter);
    lblParameterName->setWordWrap(true);
    QFont font = lblParameterName->font();
    font.setBold(true);
    lblParameterName->setFont(font);
    QPalette colours = lblParameterName->palette();
    colours.setColor(QPalette::WindowText, WinColor::toQColor(WinColor::clHotLight));
    lblParameterName->setPalette(colours);
    // The frame keeps at least 48 pixels of label height, plus its margins, even when the caption
    // is one short line.
    lblParameterName->setMinimumHeight(48);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(lblParameterName);
}

void TframeParameterName::SetCaption(const QString &text)
{
    lblParameterName->setText(text);
}

} // namespace tunexa
