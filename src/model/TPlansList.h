#pragma once
// The floor plans of the open project, in the order project.ini lists them. Freeing
// a plan deletes its picture and plan file.

#include "model/TPlan.h"
#include "containers/TmplVectorContainer.h"

class TPlansList : public TmplVectorContainer<TPlan>
{
};

/// The designer's one plan list; created and freed by the program.
extern TPlansList *PlansList;
