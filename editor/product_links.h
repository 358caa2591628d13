#pragma once

#include <juce_core/juce_core.h>

namespace tidewinder::links
{

// The maker's addresses are settings of the build: TIDEWINDER_PRODUCT_HOST (the web host of the
// product page) and TIDEWINDER_SUPPORT_ADDRESS (the support mail address).

inline juce::String supportAddress() { return TIDEWINDER_SUPPORT_ADDRESS; }

// https on the maker's web host, path "/tidewinder/".
inline juce::URL productPage() { return juce::URL ("https://" TIDEWINDER_PRODUCT_HOST "/tidewinder/"); }

// The product page as the about panel shows it: the host followed by "/tidewinder".
inline juce::String productPageText() { return TIDEWINDER_PRODUCT_HOST "/tidewinder"; }

} // namespace tidewinder::links
