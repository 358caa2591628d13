// The dispersion view at its size in the editor: Tank mode, and Bands mode with a crossover line
// being dragged.
#include "tests/editor/dispersion_view_fixture.h"
#include "tests/editor/gallery/picture_support.h"
#include "tests/editor/gallery/view_pictures.h"

namespace tidewinder::gallery
{

juce::Image paintDispersionTank (TidewinderProcessor& processor, const velk_ui::Skin& skin)
{
    useProgram (processor);
    testing::DispersionViewFixture fixture (skin.key);
    fixture.view.update (ringingSnapshotOf (processor));
    return testing::paintToImage (fixture.view);
}

juce::Image paintDispersionBands (TidewinderProcessor& processor, const velk_ui::Skin& skin)
{
    useProgram (processor, { { "mode", 1.0f }, { "springs", 3.0f } });
    testing::DispersionViewFixture fixture (skin.key);
    auto& view = fixture.view;
    const auto snapshot = ringingSnapshotOf (processor);
    view.update (snapshot);
    view.setSelectedSpring (2);

    // Grab the second crossover, the top edge of the spring in band 1.
    const auto x = fixture.plotX (snapshot.bandHigh[3]);
    view.mouseDown (testing::mouseEventAt (view, { x, 150.0f }, testing::leftButton));
    return testing::paintToImage (view);
}

} // namespace tidewinder::gallery
