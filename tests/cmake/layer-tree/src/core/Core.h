/*
 * Declares the core library's one function, whose text the window shows.
 */
#pragma once

#include <QString>

QString coreText();
