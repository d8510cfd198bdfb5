#pragma once
// The device templates of one node class, in the order of their section numbers.

#include "TNodeTypeData.h"
#include "TmplVectorContainer.h"

class TNodeClassTypes : public TmplVectorContainer<TNodeTypeData>
{
};
