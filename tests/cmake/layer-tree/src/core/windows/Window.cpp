/*
 * Builds the window's only content, a label showing the core text.
 */
#include "core/windows/Window.h"

#include "core/Core.h"

#include <QtWidgets/QLabel>

Window::Window()
{
    new QLabel(coreText(), this);
}
