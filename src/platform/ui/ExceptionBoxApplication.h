#pragma once
// The widget programs' application object: an error that ends an event's handling is
// shown in the exception box, and the event loop goes on (ExceptionBoxEvents).

#include "platform/ExceptionBoxEvents.h"

#include <QApplication>

using ExceptionBoxApplication = ExceptionBoxEvents<QApplication>;
