/*
 * Declares the bus unit node. Its constructor is private, so only the two factories can create
 * one. It owns its state containers through unique pointers, and the out-of-line destructor frees
 * them.
 */
#pragma once
// A bus unit: drives one detector loop ("Шлейф") and has four output keys.

#include "model/TBusUnitBusState.h"
#include "model/TBusUnitState.h"
#include "model/TIOChannelState.h"
#include "model/TParentAddrNode.h"

#include <array>
#include <memory>

class TBusUnit : public TParentAddrNode
{
public:
    static TBusUnit *CreateFromFile(const QString &fileName, TAddrNodeContainer *siblings, TAddrNode *parent,
        const NodeFileValues *values = nullptr);
    static TBusUnit *CreateFromTemplate(quint8 address, const QString &name, const QString &templateSection,
                                        TAddrNodeContainer *siblings, TAddrNode *parent, quint8 typeNumber);
    ~TBusUnit() override;

    /// Keys 0-3; null outside.
    TIOChannelState *GetChannel(int index) const;
    // The container stays owned by the unit and is valid only as long as the unit exists.
    TBusUnitState *OwnState() const { return m_state.get(); }
    TBusUnitBusState *BusState() const { return m_busState.get(); }

    void Draw(Canvas &canvas, const QImage &picture, const ImageList *stateIcons, bool blink,
              const CanvasRect &rect) override;
    bool HasState(const QString &kind) const override;
    QString GetStateText() const override;
    QString ClassName() const override { return QStringLiteral("TBusUnit"); }
    bool IsKindOf(const QString &className) const override;

private:
    // Being private, the constructor can be reached only through the factories, and each factory
    // also runs BuildStates.
    TBusUnit() = default;
    void BuildStates();

    std::unique_ptr<TBusUnitState> m_state;
    std::unique_ptr<TBusUnitBusState> m_busState;
    // The four output keys, indexed 0 to 3 by GetChannel and Draw.
    std::array<std::unique_ptr<TIOChannelState>, 4> m_channels;
};
