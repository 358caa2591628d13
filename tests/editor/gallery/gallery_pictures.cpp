#include "tests/editor/gallery/gallery_pictures.h"

#include "tests/editor/gallery/helix_pictures.h"

namespace tidewinder::gallery
{

const std::vector<GalleryPicture>& galleryPictures()
{
    static const std::vector<GalleryPicture> pictures {
        { "helix-one", helixOneSpring },
        { "helix-all", helixAllSprings },
    };
    return pictures;
}

} // namespace tidewinder::gallery
