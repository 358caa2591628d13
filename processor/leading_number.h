#pragma once

#include <juce_core/juce_core.h>

namespace tidewinder::params
{

// The leading number of a text as the framework's String::getDoubleValue reads it: spaces, one sign,
// then digits with one point and an exponent, or the word "inf" or "nan" in any case; 0 without one.
// It gives the same value on every platform the plug-in is built for, a number beyond a double's
// reach being an infinity of its sign and a mantissa of zeros zero, whatever the exponent.
double readLeadingNumber (const juce::String& text);

} // namespace tidewinder::params
