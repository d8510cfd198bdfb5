/*
 * Builds a bus unit from a node file or a template, then gives it state containers: one for
 * itself, one for its loop and four for its output keys. Both factories run BuildStates only after
 * the base initialization, so the containers receive the initialized node as owner. Draw colours
 * the unit, loop and key areas from those containers. HasState and GetStateText combine all six
 * containers, in the same order each time.
 */
#include "model/TBusUnit.h"

#include "model/NodePainter.h"
#include "model/StateText.h"

using NodePainter::blinking;
using NodePainter::kSkyBlue;
using namespace WinColor;

TBusUnit *TBusUnit::CreateFromFile(const QString &fileName, TAddrNodeContainer *siblings, TAddrNode *parent,
        const NodeFileValues *values)
{
    // The unique_ptr deletes the node if initialization or BuildStates throws. release then hands
    // ownership to the caller.
    std::unique_ptr<TBusUnit> node(new TBusUnit);
    node->initFromFile(fileName, siblings, parent, values);
    node->BuildStates();
    return node.release();
}

TBusUnit *TBusUnit::CreateFromTemplate(quint8 address, const QString &name, const QString &templateSection,
                                       TAddrNodeContainer *siblings, TAddrNode *parent, quint8 typeNumber)
{
    std::unique_ptr<TBusUnit> node(new TBusUnit);
    node->initFromTemplate(address, name, templateSection, siblings, parent, typeNumber);
    node->BuildStates();
    return node.release();
}

TBusUnit::~TBusUnit() = default;

void TBusUnit::BuildStates()
{
    // The unit's own states get an empty name, and the loop container gets the loop name. Keys are
    // named with i + 1, so their names run from 1 to 4.
    m_state = std::make_unique<TBusUnitState>(this, QString());
    m_busState = std::make_unique<TBusUnitBusState>(this, QStringLiteral("Шлейф"));
    for (std::size_t i = 0; i < m_channels.size(); ++i)
        m_channels[i] = std::make_unique<TIOChannelState>(this, QStringLiteral("Ключ ") + QString::number(i + 1));
}

TIOChannelState *TBusUnit::GetChannel(int index) const
{
    // A negative index or an index of 4 or more gives null instead of reading outside the array.
    return index >= 0 && index < int(m_channels.size()) ? m_channels[std::size_t(index)].get() : nullptr;
}

void TBusUnit::Draw(Canvas &canvas, const QImage &picture, const ImageList *stateIcons, bool blink,
                    const CanvasRect &rect)
{
    const TBusUnitState &own = *m_state;
    const TBusUnitBusState &bus = *m_busState;
    // drawNode receives the painting as a lambda. The lambda captures the states and blink by
    // reference.
    NodePainter::drawNode(canvas, picture, rect, Monitoring(), own, [&] {
        const bool notResponding = own.IsActive(QStringLiteral("NotResponse"));
        // The unit area runs from 14 px below the top down to the bottom. Its colour follows a
        // fixed priority: a failure gives blinking yellow, then disconnected gives steady silver,
        // then not responding gives blinking silver, and otherwise it is lime.
        if (own.StateKnown) {
            quint32 unit = clLime;
            if (own.AnyActiveOfKind(QStringLiteral("Failure")))
                unit = blinking(clYellow, blink);
            else if (own.IsActive(QStringLiteral("Disconnect")))
                unit = clSilver;
            else if (notResponding)
                unit = blinking(clSilver, blink);
            NodePainter::paintArea(canvas, {rect.left, rect.top + 14, rect.right, rect.bottom}, unit);
            // The loop strip is painted only when the loop state is known. It covers the top 15
            // px, so it overlaps the unit area by one row and, being painted later, wins there.
            if (bus.StateKnown) {
                quint32 loop = clLime;
                // Loop priority: fire gives blinking red, then attention or any failure gives
                // blinking yellow, then not responding gives blinking silver, and otherwise it is
                // lime.
                if (bus.IsActive(QStringLiteral("Fire")))
                    loop = blinking(clRed, blink);
                else if (bus.IsActive(QStringLiteral("Attention")) || bus.AnyActiveOfKind(QStringLiteral("Failure")))
                    loop = blinking(clYellow, blink);
                else if (bus.IsActive(QStringLiteral("NotResponse")))
                    loop = blinking(clSilver, blink);
                NodePainter::paintArea(canvas, {rect.left, rect.top, rect.right, rect.top + 15}, loop);
                NodePainter::drawUnitIcons(canvas, stateIcons, bus, rect);
            }
        } else {
            // When the unit's own state is unknown, the whole rect gets blinking silver if the
            // unit is not responding, and no colour otherwise.
            NodePainter::paintArea(canvas, rect,
                                   notResponding ? std::optional<quint32>(blinking(clSilver, blink)) : std::nullopt);
        }

        // The four key cells sit in the bottom 29 px. Each cell is W − 57 wide, where W is the
        // rect width, and the cells step 14 px apart. With W = 71, each cell is 14 px wide and
        // starts at offset 15, 29, 43 or 57.
        for (int i = 0; i < 4; ++i) {
            const int left = rect.left + 15 + 14 * i;
            const int right = rect.right - 14 * (3 - i);
            const TIOChannelState *channel = GetChannel(i);
            // A missing or unknown key is painted as one area over both halves.
            if (!channel || !channel->StateKnown) {
                NodePainter::paintArea(canvas, {left, rect.bottom - 29, right, rect.bottom},
                                       notResponding ? std::optional<quint32>(blinking(clSilver, blink))
                                                     : std::nullopt);
                continue;
            }
            // Upper half priority: fire gives blinking red, then failure gives blinking yellow,
            // then an unanswering unit gives blinking silver, and otherwise it is lime.
            quint32 upper = clLime;
            if (channel->IsActive(QStringLiteral("Fire")))
                upper = blinking(clRed, blink);
            else if (channel->IsActive(QStringLiteral("Failure")))
                upper = blinking(clYellow, blink);
            else if (notResponding)
                upper = blinking(clSilver, blink);
            // The lower half shows on/off: sky blue when off. Disconnected gives steady silver,
            // then on gives lime, then an unanswering unit gives blinking silver.
            quint32 lower = kSkyBlue;
            if (channel->IsActive(QStringLiteral("Disconnect")))
                lower = clSilver;
            else if (channel->IsActive(QStringLiteral("OnOff")))
                lower = clLime;
            else if (notResponding)
                lower = blinking(clSilver, blink);
            NodePainter::paintArea(canvas, {left, rect.bottom - 29, right, rect.bottom - 15}, upper);
            NodePainter::paintArea(canvas, {left, rect.bottom - 15, right, rect.bottom}, lower);
        }
    });
}

bool TBusUnit::HasState(const QString &kind) const
{
    // The keys are checked first, then the unit's own states, then the loop. The first match
    // returns true.
    for (const auto &channel : m_channels)
        if (channel->AnyActiveOfKind(kind))
            return true;
    return m_state->AnyActiveOfKind(kind) || m_busState->AnyActiveOfKind(kind);
}

QString TBusUnit::GetStateText() const
{
    // The text is the unit's own part and a separator, then the loop, then the four keys in index
    // order.
    QString text = StateText::ownPart(*m_state) + QStringLiteral(";<br>");
    text += StateText::channelPart(m_busState.get());
    for (const auto &channel : m_channels)
        text += StateText::channelPart(channel.get());
    return text;
}

bool TBusUnit::IsKindOf(const QString &className) const
{
    // A case-insensitive match on this class name is checked first. Otherwise the question is
    // passed to the parent class.
    return className.compare(ClassName(), Qt::CaseInsensitive) == 0 || TParentAddrNode::IsKindOf(className);
}
