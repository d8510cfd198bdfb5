#pragma once
// A controller: the top of a branch of the network, with its own folder of node
// files. It carries its own states, five failure channels and eight signal channels,
// and the constants the simplified topology read asks the controller with.

#include "model/TControllerState.h"
#include "model/TIOChannelState.h"
#include "model/TParentAddrNode.h"

#include <QStringList>

#include <array>
#include <memory>

class TController : public TParentAddrNode
{
public:
    static TController *CreateFromFile(const QString &fileName, TAddrNodeContainer *siblings,
                                       const NodeFileValues *values = nullptr);
    static TController *CreateFromTemplate(quint8 address, const QString &name, const QString &templateSection,
                                           TAddrNodeContainer *siblings, quint8 typeNumber);
    ~TController() override;

    /// Failure channels 0-4; null outside.
    TIOChannelState *GetFailureChannel(int index) const;
    /// Signal channels 0-7; null outside.
    TIOChannelState *GetChannel(int index) const;
    TControllerState *OwnState() const { return m_state.get(); }

    // Topology read: the bus table and the per-bus device tables of the controller.
    static quint16 GetBusTableIndex() { return 0x2420; }
    /// The device table of bus address a is object 0x2440 + a.
    static quint16 GetDeviceTableBaseIndex() { return 0x2440; }
    static int GetBusTableSubCount() { return 15; }
    static int GetDeviceTableSubCount() { return 8; }
    static int GetBusTableDataLength() { return 18; }
    static int GetDeviceTableDataLength() { return 32; }
    /// "00" (bus address 0) followed by the first two characters of every line.
    static QString JoinBusTypeCodes(const QStringList &lines);
    /// All lines concatenated.
    static QString JoinDeviceTypeCodes(const QStringList &lines);

    void Draw(Canvas &canvas, const QImage &picture, const ImageList *stateIcons, bool blink,
              const CanvasRect &rect) override;
    bool HasState(const QString &kind) const override;
    QString GetStateText() const override;
    QString ClassName() const override { return QStringLiteral("TController"); }
    bool IsKindOf(const QString &className) const override;

private:
    TController() = default;
    void BuildStates();

    std::unique_ptr<TControllerState> m_state;
    std::array<std::unique_ptr<TIOChannelState>, 5> m_failureChannels;
    std::array<std::unique_ptr<TIOChannelState>, 8> m_channels;
};
