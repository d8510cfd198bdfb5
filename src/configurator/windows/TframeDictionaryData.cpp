/*
 * Shows the open dictionary's version, creation time and description, none of which can be edited,
 * and its comment lines, which can. Init makes the frame fill the client area and delays ShowData
 * until the node's frames are placed. Comment edits mark the host modified and pending; the text
 * is written back into Dictionary->Comments only when the memo loses focus. The top row's two
 * boxes have no layout: FrameResize places them from an event filter on their panel.
 */
#include "configurator/windows/TframeDictionaryData.h"

#include "configurator/PropertyTexts.h"
#include "configurator/windows/FrameHost.h"
#include "dictionary/TDictionary.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace tunexa {

namespace {

// Inset of the frame's contents from its left and right edges.
constexpr int kMargin = 8;

// Splits the memo text into comment lines. For example, "a\nb\n" gives ["a", "b"], "a\n\nb" gives
// ["a", "", "b"], and an empty text gives no lines.
QStringList memoLines(const QString &text)
{
    // As a memo counts lines: no text has none, and a final line break opens no line.
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

TframeDictionaryData::TframeDictionaryData(FrameHost &host, QWidget *parent) : TframeData(parent), m_host(host)
{
    // The version and creation boxes share the top row; FrameResize places them.
    pnlDicTop = new QWidget(this);
    // The top row's height is fixed, so all the vertical room left over goes to the two memos.
    pnlDicTop->setFixedHeight(56);
    // The panel's resize events are the only cue for FrameResize to place the two boxes again.
    pnlDicTop->installEventFilter(this);
    gbxDicVersion = new QGroupBox(QStringLiteral(" Версия "), pnlDicTop);
    lblDicVersion = new QLabel(gbxDicVersion);
    lblDicVersion->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(gbxDicVersion))->addWidget(lblDicVersion);
    gbxDicCreation = new QGroupBox(QStringLiteral(" Время создания "), pnlDicTop);
    lblDicCreation = new QLabel(gbxDicCreation);
    lblDicCreation->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(gbxDicCreation))->addWidget(lblDicCreation);

    gbxDicDescription = new QGroupBox(QStringLiteral(" Описание "), this);
    memDicDescription = new QPlainTextEdit(gbxDicDescription);
    memDicDescription->setReadOnly(true);
    (new QVBoxLayout(gbxDicDescription))->addWidget(memDicDescription);

    gbxDicComments = new QGroupBox(QStringLiteral(" Комментарии "), this);
    memDicComments = new QPlainTextEdit(gbxDicComments);
    (new QVBoxLayout(gbxDicComments))->addWidget(memDicComments);

    // The memos take the height left to them, not their preferred one: the frame
    // fills the scroll box without making it scroll.
    for (QPlainTextEdit *memo : {memDicDescription, memDicComments}) {
        memo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
        memo->setMinimumHeight(48);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, 4, kMargin, 4);
    layout->addWidget(pnlDicTop);
    // Stretch factors 1 and 2: of the room the top row leaves, the comments get twice the
    // description's share.
    layout->addWidget(gbxDicDescription, 1);
    layout->addWidget(gbxDicComments, 2);

    connect(memDicComments, &QPlainTextEdit::textChanged, this, &TframeDictionaryData::memDicCommentsChange);
    memDicComments->installEventFilter(this);
}

bool TframeDictionaryData::Init()
{
    // The frame fills the space below the top frames. ShowData waits until all of the node's
    // frames are placed.
    ShowAlign = Align::Client;
    DeferShow = true;
    return true;
}

void TframeDictionaryData::ShowData()
{
    if (!Dictionary)
        return;
    lblDicVersion->setText(Dictionary->FileVersion);
    // Time first, then two spaces, then the date.
    lblDicCreation->setText(Dictionary->CreationTime + QStringLiteral("  ") + Dictionary->CreationDate);
    memDicDescription->setPlainText(Dictionary->Description);
    // Lines are joined with line breaks; memoLines splits them the same way when the memo is left.
    memDicComments->setPlainText(Dictionary->Comments.join(QLatin1Char('\n')));
}

void TframeDictionaryData::memDicCommentsChange()
{
    if (m_host.ProgrammaticChange())
        return;
    m_host.SetModified(true);
    m_host.SetEditPending(true);
}

void TframeDictionaryData::memDicCommentsExit()
{
    // Comments reach the dictionary only on focus out, so edits still in the memo are not yet
    // stored.
    if (Dictionary)
        Dictionary->Comments = memoLines(memDicComments->toPlainText());
}

void TframeDictionaryData::FrameResize()
{
    // The split is made across the panel's whole width from x = 0, because the frame's layout
    // already applies the side margins.
    const PropertyTexts::SideBySide boxes = PropertyTexts::sideBySide(0, pnlDicTop->width());
    gbxDicVersion->setGeometry(0, 0, boxes.firstWidth, pnlDicTop->height());
    gbxDicCreation->setGeometry(boxes.secondLeft, 0, boxes.secondWidth, pnlDicTop->height());
}

bool TframeDictionaryData::eventFilter(QObject *watched, QEvent *event)
{
    // The top panel is checked first; memo focus-outs are the only other event acted on. Every
    // event is still passed on to the base class.
    if (watched == pnlDicTop && event->type() == QEvent::Resize)
        FrameResize();
    else if (watched == memDicComments && event->type() == QEvent::FocusOut)
        memDicCommentsExit();
    return TframeData::eventFilter(watched, event);
}

} // namespace tunexa
