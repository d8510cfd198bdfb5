/*
 * Builds a controller, always with a null parent, from a node file or a template. It then gives
 * the controller its own states, five failure channels and eight signal channels, named from the
 * two tables. Draw paints the body and two rows of channel cells. HasState and GetStateText
 * combine all fourteen containers. Two static helpers join lines of topology data into code
 * strings.
 */
#include "model/TController.h"

#include "model/NodePainter.h"
#include "model/StateText.h"

using NodePainter::blinking;
using NodePainter::kSkyBlue;
using namespace WinColor;

namespace {

// Names for failure channels 0 to 4, in index order. BuildStates reads one entry per array slot,
// so there must be five.
const char *const kFailureChannelNames[] = {
    "Авария источника питания", "Авария пожаротушения", "Авария ПЦН", "Авария оповещателей", "Авария извещателей",
};
// Names for signal channels 0 to 7, in index order.
const char *const kChannelNames[] = {
    "Канал \"Пожар\"", "Канал \"Охрана\"", "Канал \"Неисправность\"", "Канал \"Свет\"", "Канал \"Звук\"",
    "Канал 1", "Канал 2", "Канал 3",
};

} // namespace

TController *TController::CreateFromFile(const QString &fileName, TAddrNodeContainer *siblings, const NodeFileValues *values)
{
    std::unique_ptr<TController> node(new TController);
    // A controller is created with no parent.
    node->initFromFile(fileName, siblings, nullptr, values);
    node->BuildStates();
    return node.release();
}

TController *TController::CreateFromTemplate(quint8 address, const QString &name, const QString &templateSection,
                                             TAddrNodeContainer *siblings, quint8 typeNumber)
{
    std::unique_ptr<TController> node(new TController);
    node->initFromTemplate(address, name, templateSection, siblings, nullptr, typeNumber);
    node->BuildStates();
    return node.release();
}

TController::~TController() = default;

void TController::BuildStates()
{
    m_state = std::make_unique<TControllerState>(this, QString());
    for (std::size_t i = 0; i < m_failureChannels.size(); ++i)
        m_failureChannels[i] = std::make_unique<TIOChannelState>(this, QString::fromUtf8(kFailureChannelNames[i]));
    for (std::size_t i = 0; i < m_channels.size(); ++i)
        m_channels[i] = std::make_unique<TIOChannelState>(this, QString::fromUtf8(kChannelNames[i]));
}

TIOChannelState *TController::GetFailureChannel(int index) const
{
    return index >= 0 && index < int(m_failureChannels.size()) ? m_failureChannels[std::size_t(index)].get() : nullptr;
}

TIOChannelState *TController::GetChannel(int index) const
{
    return index >= 0 && index < int(m_channels.size()) ? m_channels[std::size_t(index)].get() : nullptr;
}

QString TController::JoinBusTypeCodes(const QStringList &lines)
{
    // Bus address 0 starts the string as "00", and then the first two characters of each line are
    // added. A shorter line adds what it has. For example, lines "12ab" and "3" give "00123".
    QString codes = QStringLiteral("00");
    for (const QString &line : lines)
        codes += line.left(2);
    return codes;
}

QString TController::JoinDeviceTypeCodes(const QStringList &lines)
{
    // The lines are joined with no separator, so an empty list gives an empty string.
    return lines.join(QString());
}

void TController::Draw(Canvas &canvas, const QImage &picture, const ImageList *stateIcons, bool blink,
                       const CanvasRect &rect)
{
    const TControllerState &own = *m_state;
    NodePainter::drawNode(canvas, picture, rect, Monitoring(), own, [&] {
        const bool notResponding = own.IsActive(QStringLiteral("NotResponse"));
        // The colour stays empty when the state is unknown and the controller still answers.
        std::optional<quint32> color;
        if (own.StateKnown) {
            // Priority: fire gives blinking red, then attention or failure gives blinking yellow,
            // then not responding gives blinking silver, and otherwise it is lime.
            if (own.IsActive(QStringLiteral("Fire")))
                color = blinking(clRed, blink);
            else if (own.IsActive(QStringLiteral("Attention")) || own.IsActive(QStringLiteral("Failure")))
                color = blinking(clYellow, blink);
            else if (notResponding)
                color = blinking(clSilver, blink);
            else
                color = clLime;
        } else if (notResponding) {
            color = blinking(clSilver, blink);
        }
        NodePainter::paintArea(canvas, rect, color);
        if (own.StateKnown)
            NodePainter::drawUnitIcons(canvas, stateIcons, own, rect);

        // A channel cell: silver while the controller does not answer, else its colour
        // when determined, else the undetermined look.
        auto cellColor = [&](const TIOChannelState *channel, quint32 onColor) -> std::optional<quint32> {
            // Not responding overrides every channel, even one whose state is known.
            if (notResponding)
                return blinking(clSilver, blink);
            if (!channel || !channel->StateKnown)
                return std::nullopt;
            return channel->IsActive(QStringLiteral("OnOff")) ? onColor : kSkyBlue;
        };
        // Failure row: five cells in the band from 29 to 14 px above the bottom. With a rect 127
        // px wide, each cell is 21 px wide and starts at offset 22, 43, 64, 85 or 106.
        for (int i = 0; i < 5; ++i) {
            const CanvasRect cell{rect.left + 22 + 21 * i, rect.bottom - 29, rect.right - 21 * (4 - i), rect.bottom - 14};
            // An active failure channel shows blinking yellow, and an inactive one shows sky blue.
            NodePainter::paintArea(canvas, cell, cellColor(GetFailureChannel(i), blinking(clYellow, blink)));
        }
        // Signal row: eight cells in the bottom 15 px. With a rect 127 px wide, each cell is 14 px
        // wide and starts at offsets 15 to 113.
        for (int i = 0; i < 8; ++i) {
            const CanvasRect cell{rect.left + 15 + 14 * i, rect.bottom - 15, rect.right - 14 * (7 - i), rect.bottom};
            NodePainter::paintArea(canvas, cell, cellColor(GetChannel(i), clLime));
        }
    });
}

bool TController::HasState(const QString &kind) const
{
    // The failure channels are checked first, then the signal channels, then the controller's own
    // states.
    for (const auto &channel : m_failureChannels)
        if (channel->AnyActiveOfKind(kind))
            return true;
    for (const auto &channel : m_channels)
        if (channel->AnyActiveOfKind(kind))
            return true;
    return m_state->AnyActiveOfKind(kind);
}

QString TController::GetStateText() const
{
    // The controller's own part and a separator come first, then the failure channels, then the
    // signal channels, in index order.
    QString text = StateText::ownPart(*m_state) + QStringLiteral(";<br>");
    for (const auto &channel : m_failureChannels)
        text += StateText::channelPart(channel.get());
    for (const auto &channel : m_channels)
        text += StateText::channelPart(channel.get());
    return text;
}

bool TController::IsKindOf(const QString &className) const
{
    return className.compare(ClassName(), Qt::CaseInsensitive) == 0 || TParentAddrNode::IsKindOf(className);
}
