#pragma once
// The properties of the selected object or sub-index: its type and access, its
// limits and default value (with "Восстановить"), the number of its elements and
// its description. Panels without content stay hidden.

#include "configurator/windows/TframeData.h"

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TElement;

namespace tunexa {

class FrameHost;

class TframeDefaultData : public TframeData
{
    Q_OBJECT

public:
    TframeDefaultData(FrameHost &host, QWidget *parent = nullptr);

    void ShowData() override;
    void HideData() override;

    /// The object or sub-index shown; set by the main window before ShowData.
    TElement *Element = nullptr;

    QWidget *pnlParameterAccessType;
    QGroupBox *gbxParameterType;
    QLabel *lblParameterType;
    QGroupBox *gbxAccessType;
    QLabel *lblAccessTypeRead;
    QLabel *lblAccessTypeWrite;
    QLabel *imgAccessTypeRead;
    QLabel *imgAccessTypeWrite;
    QWidget *pnlSubNumber;
    QGroupBox *gbxSubNumber;
    QLabel *lblSubNumber;
    QWidget *pnlLimitsDef;
    QGroupBox *gbxLimits;
    QLabel *lblLimits;
    QGroupBox *gbxDefaultValue;
    QLabel *lblDefaultValue;
    QPushButton *btnDefaultValue;
    QWidget *pnlDenotation;
    QGroupBox *gbxDenotation;
    QPlainTextEdit *memDenotation;

    void btnDefaultValueClick();
    void pnlLimitsDefResize();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FrameHost &m_host;
    void showAccess(QLabel *label, QLabel *picture, bool write, bool enabled);
};

} // namespace tunexa
