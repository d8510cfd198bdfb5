/*
 * Declares a bare widget whose constructor fills it with one label.
 */
#pragma once

#include <QWidget>

class Window : public QWidget
{
public:
    Window();
};
