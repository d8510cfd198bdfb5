/*
 * Builds input/output unit nodes, draws them and reports their state. Both factories run the base
 * initialisation and then BuildStates, so the unit state and all four channel states exist before
 * the node is returned. The unique_ptr frees the half-made node if either step throws. Draw
 * colours the upper area from the unit state and a bottom strip of four cells from the channels.
 * HasState and GetStateText combine the unit with every channel.
 */
#include "model/TIOUnit.h"

#include "model/NodePainter.h"
#include "model/StateText.h"

using NodePainter::blinking;
using NodePainter::kSkyBlue;
using namespace WinColor;

TIOUnit *TIOUnit::CreateFromFile(const QString &fileName, TAddrNodeContainer *siblings, TAddrNode *parent,
        const NodeFileValues *values)
{
    std::unique_ptr<TIOUnit> node(new TIOUnit);
    node->initFromFile(fileName, siblings, parent, values);
    node->BuildStates();
    return node.release();
}

TIOUnit *TIOUnit::CreateFromTemplate(quint8 address, const QString &name, const QString &templateSection,
                                     TAddrNodeContainer *siblings, TAddrNode *parent, quint8 typeNumber)
{
    std::unique_ptr<TIOUnit> node(new TIOUnit);
    node->initFromTemplate(address, name, templateSection, siblings, parent, typeNumber);
    node->BuildStates();
    return node.release();
}

TIOUnit::~TIOUnit() = default;

void TIOUnit::BuildStates()
{
    // The unit state gets an empty name; channel i is named with the number i + 1, so index 0
    // shows 1.
    m_state = std::make_unique<TIOUnitState>(this, QString());
    for (std::size_t i = 0; i < m_channels.size(); ++i)
        m_channels[i] = std::make_unique<TIOChannelState>(this, QStringLiteral("Ключ ") + QString::number(i + 1));
}

TIOChannelState *TIOUnit::GetChannel(int index) const
{
    // The bounds check is done in int, so a negative index gives null instead of wrapping into a
    // huge size_t.
    return index >= 0 && index < int(m_channels.size()) ? m_channels[std::size_t(index)].get() : nullptr;
}

void TIOUnit::Draw(Canvas &canvas, const QImage &picture, const ImageList *stateIcons, bool blink,
                   const CanvasRect &rect)
{
    const TIOUnitState &own = *m_state;
    NodePainter::drawNode(canvas, picture, rect, Monitoring(), own, [&] {
        const bool notResponding = own.IsActive(QStringLiteral("NotResponse"));
        // The unit area and every cell start from this default, which is empty unless the unit
        // does not respond.
        const std::optional<quint32> silent =
            notResponding ? std::optional<quint32>(blinking(clSilver, blink)) : std::nullopt;
        std::optional<quint32> color = silent;
        // With the state unknown the area keeps that default. Otherwise the priority is Fire red,
        // then Attention or Failure yellow, then Disconnect silver, and lime only while the unit
        // responds.
        if (own.StateKnown) {
            if (own.IsActive(QStringLiteral("Fire")))
                color = blinking(clRed, blink);
            else if (own.IsActive(QStringLiteral("Attention")) || own.IsActive(QStringLiteral("Failure")))
                color = blinking(clYellow, blink);
            else if (own.IsActive(QStringLiteral("Disconnect")))
                color = clSilver;
            else if (!notResponding)
                color = clLime;
        }
        // The unit area stops 14 pixels above the bottom, leaving the strip below to the channel
        // cells.
        NodePainter::paintArea(canvas, {rect.left, rect.top, rect.right, rect.bottom - 14}, color);
        if (own.StateKnown)
            NodePainter::drawTestIcon(canvas, stateIcons, own, rect);

        for (int i = 0; i < 4; ++i) {
            const CanvasRect cell{rect.left + 14 * i, rect.bottom - 15, rect.right - 14 * (3 - i), rect.bottom};
            const TIOChannelState *channel = GetChannel(i);
            std::optional<quint32> cellColor = silent;
            // A channel adds OnOff as sky blue below the failure states; an unknown or missing
            // channel keeps the unit's default.
            if (channel && channel->StateKnown) {
                if (channel->IsActive(QStringLiteral("Fire")))
                    cellColor = blinking(clRed, blink);
                else if (channel->IsActive(QStringLiteral("Failure")))
                    cellColor = blinking(clYellow, blink);
                else if (channel->IsActive(QStringLiteral("Disconnect")))
                    cellColor = clSilver;
                else if (channel->IsActive(QStringLiteral("OnOff")))
                    cellColor = kSkyBlue;
                else if (!notResponding)
                    cellColor = clLime;
            }
            NodePainter::paintArea(canvas, cell, cellColor);
        }
    });
}

bool TIOUnit::HasState(const QString &kind) const
{
    // One active state of that kind, in any channel or in the unit's own state, is enough.
    for (const auto &channel : m_channels)
        if (channel->AnyActiveOfKind(kind))
            return true;
    return m_state->AnyActiveOfKind(kind);
}

QString TIOUnit::GetStateText() const
{
    // The unit part comes first, ended by a separator with a line break, then each channel's part
    // in index order.
    QString text = StateText::ownPart(*m_state) + QStringLiteral(";<br>");
    for (const auto &channel : m_channels)
        text += StateText::channelPart(channel.get());
    return text;
}

bool TIOUnit::IsKindOf(const QString &className) const
{
    // Its own class name matches regardless of letter case; any other name is left to the base
    // class chain.
    return className.compare(ClassName(), Qt::CaseInsensitive) == 0 || TAddrNode::IsKindOf(className);
}
