/*
 * Builds a detector from a node file or a template and gives it a single state container. Draw
 * paints the whole rect one colour chosen by priority, and adds a test icon when the state is
 * known. HasState and GetStateText read only that container.
 */
#include "model/TDetector.h"

#include "model/NodePainter.h"
#include "model/StateText.h"

using NodePainter::blinking;
using namespace WinColor;

TDetector *TDetector::CreateFromFile(const QString &fileName, TAddrNodeContainer *siblings, TAddrNode *parent,
        const NodeFileValues *values)
{
    // The unique_ptr deletes the node if initialization or BuildStates throws. release then hands
    // ownership to the caller.
    std::unique_ptr<TDetector> node(new TDetector);
    node->initFromFile(fileName, siblings, parent, values);
    node->BuildStates();
    return node.release();
}

TDetector *TDetector::CreateFromTemplate(quint8 address, const QString &name, const QString &templateSection,
                                         TAddrNodeContainer *siblings, TAddrNode *parent, quint8 typeNumber)
{
    std::unique_ptr<TDetector> node(new TDetector);
    node->initFromTemplate(address, name, templateSection, siblings, parent, typeNumber);
    node->BuildStates();
    return node.release();
}

TDetector::~TDetector() = default;

void TDetector::BuildStates()
{
    m_state = std::make_unique<TDetectorState>(this, QString());
}

void TDetector::Draw(Canvas &canvas, const QImage &picture, const ImageList *stateIcons, bool blink,
                     const CanvasRect &rect)
{
    const TDetectorState &own = *m_state;
    NodePainter::drawNode(canvas, picture, rect, Monitoring(), own, [&] {
        const bool notResponding = own.IsActive(QStringLiteral("NotResponse"));
        // The colour stays empty when the state is unknown and the detector still answers.
        std::optional<quint32> color;
        if (own.StateKnown) {
            // Priority: fire gives blinking red, then attention or failure gives blinking yellow,
            // then disconnected gives steady silver, then not responding gives blinking silver,
            // and otherwise it is lime.
            if (own.IsActive(QStringLiteral("Fire")))
                color = blinking(clRed, blink);
            else if (own.IsActive(QStringLiteral("Attention")) || own.IsActive(QStringLiteral("Failure")))
                color = blinking(clYellow, blink);
            else if (own.IsActive(QStringLiteral("Disconnect")))
                color = clSilver;
            else if (notResponding)
                color = blinking(clSilver, blink);
            else
                color = clLime;
        } else if (notResponding) {
            color = blinking(clSilver, blink);
        }
        NodePainter::paintArea(canvas, rect, color);
        // Only the test icon is drawn here, not the full set of unit icons.
        if (own.StateKnown)
            NodePainter::drawTestIcon(canvas, stateIcons, own, rect);
    });
}

bool TDetector::HasState(const QString &kind) const
{
    return m_state->AnyActiveOfKind(kind);
}

QString TDetector::GetStateText() const
{
    return StateText::ownPart(*m_state);
}

bool TDetector::IsKindOf(const QString &className) const
{
    // A detector derives from TAddrNode, so the fallback skips the parent-node class.
    return className.compare(ClassName(), Qt::CaseInsensitive) == 0 || TAddrNode::IsKindOf(className);
}
