#pragma once
// One device template of templates.ini: how nodes of one device type are made. A
// node's template is found again by its level, its type number (the number of the
// template section) and its address range.

#include <QString>
#include <QtGlobal>

class TAddrNode;
class TAddrNodeContainer;

class TNodeTypeData
{
public:
    TNodeTypeData() = default;
    virtual ~TNodeTypeData() = default;

    /// A new node of this template with its new node file, not yet added to any list;
    /// null when ClassName names none of the four node classes.
    TAddrNode *CreateNode(quint8 address, TAddrNode *parent, const QString &name, TAddrNodeContainer *siblings) const;

    QString Name;
    QString SubName1;
    QString SubName2;
    QString Description;
    QString ArgsBase;    ///< file name of the argument database in Templates/
    QString Template;    ///< file name of the device template in Templates/
    QString SectionName; ///< "Detector_Template_2"
    QString ClassName;   ///< "TDetector"
    quint8 MaxObjects = 0;
    quint8 ClassMaxObjects = 0;
    /// Not 0: the structure tree shows the children in two groups, SubName1 and SubName2.
    quint8 MaxSubs = 0;
    quint8 MinAddr = 0;
    quint8 MaxAddr = 0;
    quint8 TypeNumber = 0;
    quint8 Level = 0;
    int IconIndex = 0;
    bool AutoAddr = false;
};
