#pragma once
// The percentage a progress window shows beside its bar.

#include <QString>

/// position * 100 / maximum in whole percent, then "%": 1 of 3 reads "33%". A bar
/// without steps (maximum 0 or less) reads "0%".
QString percentText(int position, int maximum);
