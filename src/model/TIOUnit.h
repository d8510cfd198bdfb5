/*
 * Declares the input/output unit node. It is built only through the two static factories, since
 * the constructor is private. The node owns the unit state and four channel states and frees them
 * with itself.
 */
#pragma once
// An input/output unit on a loop, with four switched channels.

#include "model/TAddrNode.h"
#include "model/TIOChannelState.h"
#include "model/TIOUnitState.h"

#include <array>
#include <memory>

class TIOUnit : public TAddrNode
{
public:
    static TIOUnit *CreateFromFile(const QString &fileName, TAddrNodeContainer *siblings, TAddrNode *parent,
        const NodeFileValues *values = nullptr);
    static TIOUnit *CreateFromTemplate(quint8 address, const QString &name, const QString &templateSection,
                                       TAddrNodeContainer *siblings, TAddrNode *parent, quint8 typeNumber);
    ~TIOUnit() override;

    /// Channels 0-3; null outside.
    TIOChannelState *GetChannel(int index) const;
    // Borrowed pointer; the node keeps ownership.
    TIOUnitState *OwnState() const { return m_state.get(); }

    void Draw(Canvas &canvas, const QImage &picture, const ImageList *stateIcons, bool blink,
              const CanvasRect &rect) override;
    bool HasState(const QString &kind) const override;
    QString GetStateText() const override;
    QString ClassName() const override { return QStringLiteral("TIOUnit"); }
    bool IsKindOf(const QString &className) const override;

private:
    TIOUnit() = default;
    void BuildStates();

    std::unique_ptr<TIOUnitState> m_state;
    // Fixed at four; BuildStates fills every slot, which HasState and GetStateText rely on.
    std::array<std::unique_ptr<TIOChannelState>, 4> m_channels;
};
