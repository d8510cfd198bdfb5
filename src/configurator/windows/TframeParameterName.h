#pragma once
// The frame on top of every node's frames: the name of the file's node or of the
// selected parameter, bold and centred.

#include "configurator/windows/TframeData.h"

class QLabel;

namespace tunexa {

class TframeParameterName : public TframeData
{
    Q_OBJECT

public:
    explicit TframeParameterName(QWidget *parent = nullptr);

    void SetCaption(const QString &text);

    QLabel *lblParameterName;
};

} // namespace tunexa
