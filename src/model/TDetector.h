/*
 * Declares the detector, a node without a child list. Its constructor is private, so only the two
 * factories can create one, and each factory also builds its single state container.
 */
#pragma once
// An addressable detector on a loop.

#include "model/TAddrNode.h"
#include "model/TDetectorState.h"

#include <memory>

class TDetector : public TAddrNode
{
public:
    static TDetector *CreateFromFile(const QString &fileName, TAddrNodeContainer *siblings, TAddrNode *parent,
        const NodeFileValues *values = nullptr);
    static TDetector *CreateFromTemplate(quint8 address, const QString &name, const QString &templateSection,
                                         TAddrNodeContainer *siblings, TAddrNode *parent, quint8 typeNumber);
    ~TDetector() override;

    // The container stays owned by the detector and is valid only as long as the detector exists.
    TDetectorState *OwnState() const { return m_state.get(); }

    void Draw(Canvas &canvas, const QImage &picture, const ImageList *stateIcons, bool blink,
              const CanvasRect &rect) override;
    bool HasState(const QString &kind) const override;
    QString GetStateText() const override;
    QString ClassName() const override { return QStringLiteral("TDetector"); }
    bool IsKindOf(const QString &className) const override;

private:
    // Kept private so that every detector comes from a factory that runs BuildStates.
    TDetector() = default;
    void BuildStates();

    std::unique_ptr<TDetectorState> m_state;
};
