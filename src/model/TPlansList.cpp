/*
 * Defines the global plan list pointer; it stays null until set.
 */
#include "model/TPlansList.h"

TPlansList *PlansList = nullptr;
