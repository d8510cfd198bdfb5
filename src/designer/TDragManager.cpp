/*
 * Defines the global drag manager pointer, which stays null until the program sets it.
 */
#include "designer/TDragManager.h"

TDragManager *DragManager = nullptr;

TDragManager::TDragManager() : Buffer(std::make_unique<TNodesBuffer>()) {}
