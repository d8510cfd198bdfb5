/*
 * Builds a frameless, stay-on-top modal message box of fixed size. A raised bevel surrounds a
 * cream panel that holds a sunken info panel and an OK button that accepts the dialog. The info
 * panel shows a large bold caption, a bold target line and a read-only message text. The setters
 * convert colour values through WinColor to recolour the caption and target text and the
 * backgrounds of the window and info panel, and they fill in the three texts.
 */
#include "designer/windows/TfrmEventMessage.h"

#include "platform/WinColor.h"
#include "platform/ui/WindowPlacement.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The cream of the panel around the message.
const QColor kCream(255, 251, 240);

QFont boldFont(const QFont &base, int pixelSize)
{
    // A pixel size of zero or less keeps the base font's size and only makes it bold; the message
    // text uses this.
    QFont font = base;
    font.setBold(true);
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    return font;
}

void setColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    // The widget's own palette is copied, changed in one role and set back, so the other roles
    // keep their values.
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

} // namespace

TfrmEventMessage::TfrmEventMessage(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmEventMessage"));
    WindowPlacement::centreOnScreenWhenShown(*this);
    setModal(true);
    setFixedSize(580, 420);
    // Auto-fill lets the Window colour from SetBackColor actually paint the dialog background.
    setAutoFillBackground(true);

    // The bevel around the whole window, then the cream panel inside it.
    auto *bevel = new QFrame(this);
    bevel->setFrameStyle(QFrame::Box | QFrame::Raised);
    bevel->setLineWidth(2);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(bevel);

    auto *cream = new QFrame(bevel);
    cream->setAutoFillBackground(true);
    setColour(cream, QPalette::Window, kCream);
    auto *bevelLayout = new QVBoxLayout(bevel);
    bevelLayout->setContentsMargins(4, 4, 4, 4);
    bevelLayout->addWidget(cream);

    pnlEventInfo = new QFrame(cream);
    pnlEventInfo->setObjectName(QStringLiteral("pnlEventInfo"));
    pnlEventInfo->setAutoFillBackground(true);
    pnlEventInfo->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    lblCaption = new QLabel(pnlEventInfo);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->setAlignment(Qt::AlignCenter);
    lblCaption->setWordWrap(true);
    lblCaption->setTextFormat(Qt::PlainText);
    lblCaption->setFont(boldFont(font(), 24));

    lblTarget = new QLabel(pnlEventInfo);
    lblTarget->setObjectName(QStringLiteral("lblTarget"));
    lblTarget->setAlignment(Qt::AlignCenter);
    lblTarget->setWordWrap(true);
    lblTarget->setTextFormat(Qt::PlainText);
    lblTarget->setFont(boldFont(font(), 16));

    memMessageText = new QTextEdit(pnlEventInfo);
    memMessageText->setObjectName(QStringLiteral("memMessageText"));
    memMessageText->setReadOnly(true);
    // With no focus, the read-only text cannot take the keyboard away from the default OK button.
    memMessageText->setFocusPolicy(Qt::NoFocus);
    memMessageText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memMessageText->setFont(boldFont(font(), 0));

    auto *info = new QVBoxLayout(pnlEventInfo);
    info->setContentsMargins(12, 12, 12, 12);
    info->setSpacing(10);
    info->addWidget(lblCaption);
    info->addWidget(lblTarget);
    // Stretch 1 gives the message text all the spare height, so the caption and target keep their
    // natural heights.
    info->addWidget(memMessageText, 1);

    btnOK = new QPushButton(QStringLiteral("OK"), cream);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnOK->setMinimumWidth(90);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

    auto *creamLayout = new QVBoxLayout(cream);
    creamLayout->setContentsMargins(10, 10, 10, 10);
    creamLayout->addWidget(pnlEventInfo, 1);
    creamLayout->addWidget(btnOK, 0, Qt::AlignHCenter);
}

void TfrmEventMessage::SetFontColor(quint32 colour)
{
    // Only the caption and target take the font colour; the message text keeps its own palette.
    for (QLabel *label : {lblCaption, lblTarget})
        setColour(label, QPalette::WindowText, WinColor::toQColor(colour));
}

void TfrmEventMessage::SetBackColor(quint32 colour)
{
    setColour(this, QPalette::Window, WinColor::toQColor(colour));
    // The info panel gets the same colour as the window, while the cream frame between them keeps
    // its own colour.
    setColour(pnlEventInfo, QPalette::Window, WinColor::toQColor(colour));
}

void TfrmEventMessage::SetCaptionText(const QString &text)
{
    lblCaption->setText(text);
}

void TfrmEventMessage::SetTargetText(const QString &text)
{
    lblTarget->setText(text);
}

void TfrmEventMessage::SetMessageText(const QString &text)
{
    memMessageText->setPlainText(text);
    // The text is centred after setPlainText, which replaces the document's blocks; a cursor that
    // selects the whole document merges the centred alignment into every paragraph.
    QTextCursor all(memMessageText->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    all.mergeBlockFormat(centred);
}
