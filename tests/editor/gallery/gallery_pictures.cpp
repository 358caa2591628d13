#include "tests/editor/gallery/gallery_pictures.h"

namespace tidewinder::gallery
{

const std::vector<GalleryPicture>& galleryPictures()
{
    static const std::vector<GalleryPicture> pictures {
    };
    return pictures;
}

} // namespace tidewinder::gallery
