#pragma once
// The configurator's run control as its core sees it: whether boxes are suppressed (a
// batch run), the result code, and the debug mode of -debug, in which reading the
// selected object logs the values read. TProcessCtrl implements it.

#include "dictionary/RunControl.h"

class ConfiguratorRun : public RunControl
{
public:
    virtual bool debugMode() const = 0;
};
