/*
 * Implements the event pump by having Qt handle pending events.
 */
#include "designer/ProcessEventsPump.h"

#include <QCoreApplication>

void ProcessEventsPump::processEvents()
{
    QCoreApplication::processEvents();
}
