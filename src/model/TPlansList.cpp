#include "TPlansList.h"

TPlansList *PlansList = nullptr;
