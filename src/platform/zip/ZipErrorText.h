#pragma once
// The user's text for a libzip error, with libzip's own words in brackets.

#include <QString>

#include <zip.h>

QString zipErrorText(zip_error_t *error);
QString zipErrorText(int zipErrorCode);
