#pragma once
// The device templates of one node class, in the order of their section numbers.

#include "model/TNodeTypeData.h"
#include "containers/TmplVectorContainer.h"

class TNodeClassTypes : public TmplVectorContainer<TNodeTypeData>
{
};
