#pragma once
// The value editor of a plain object or sub-index: one line holding the value as
// the configurator shows it. Enter stores and checks the value and moves on to
// the next node; leaving the line stores it unchecked; Escape undoes the last change.

#include "configurator/windows/TframeData.h"

class QGroupBox;
class QLineEdit;
class TElement;

namespace tunexa {

class FrameHost;

class TframeDefaultEditor : public TframeData
{
    Q_OBJECT

public:
    TframeDefaultEditor(FrameHost &host, QWidget *parent = nullptr);

    void ShowData() override;

    /// The element whose ParameterValue is edited; set before ShowData.
    TElement *Element = nullptr;

    QWidget *pnlDefaultEditor;
    QGroupBox *gbxParameterValue;
    QLineEdit *edtParameterValue;

    void edtParameterValueChange();
    /// Enter and Escape; true when the key was handled.
    bool edtParameterValueKeyDown(int key);
    void edtParameterValueExit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FrameHost &m_host;
};

} // namespace tunexa
