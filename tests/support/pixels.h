/*
 * Counts the pixels whose colours differ between two images; without a given area, just the region
 * they share is compared.
 */
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tidewinder::testing
{

// Pixels in which two pictures differ, within an area of both.
inline int differingPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return count;
}

inline int differingPixels (const juce::Image& a, const juce::Image& b)
{
    return differingPixels (a, b, a.getBounds().getIntersection (b.getBounds()));
}

// Bounds must be compared too: a cropped copy differs in no shared pixel and would otherwise pass
// as equal.
inline bool samePixels (const juce::Image& a, const juce::Image& b)
{
    return a.getBounds() == b.getBounds() && differingPixels (a, b) == 0;
}

} // namespace tidewinder::testing
