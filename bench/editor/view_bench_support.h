#pragma once

#include "tests/editor/view_test_support.h"

namespace tidewinder::bench
{

// Paints the view and its children into an image at a zoom, as the editor's window repaints it.
class ZoomedCanvas
{
public:
    ZoomedCanvas (juce::Component& view, float zoom)
        : component (view),
          scale (zoom),
          image (juce::Image::ARGB, juce::roundToInt ((float) view.getWidth() * zoom),
                 juce::roundToInt ((float) view.getHeight() * zoom), true)
    {
    }

    void paint()
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        component.paintEntireComponent (g, true);
    }

private:
    juce::Component& component;
    float scale;
    juce::Image image;
};

// Zoom steps of the benchmarks' arguments, in tenths.
inline float zoomOf (std::int64_t tenths)
{
    return (float) tenths / 10.0f;
}

} // namespace tidewinder::bench
