/*
 * Pairs each picture's file name stem with the function that paints it, so the gallery's main loop
 * can write them all without knowing any view.
 */
#include "tests/editor/gallery/gallery_pictures.h"

#include "tests/editor/gallery/helix_pictures.h"
#include "tests/editor/gallery/view_pictures.h"

namespace tidewinder::gallery
{

const std::vector<GalleryPicture>& galleryPictures()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<GalleryPicture> pictures {
        { "helix-one", helixOneSpring },
        { "helix-all", helixAllSprings },
        { "knob-controls", paintKnobControls },
        { "tank-panel", paintTankPanel },
        { "tank-panel-bands", paintTankPanelBands },
        { "dispersion-tank", paintDispersionTank },
        { "dispersion-bands", paintDispersionBands },
        { "editor", paintEditor },
    };
    return pictures;
}

} // namespace tidewinder::gallery
