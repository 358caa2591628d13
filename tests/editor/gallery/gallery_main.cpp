// Writes every gallery picture in every skin as a PNG file: editor_gallery <folder>
#include "tests/editor/gallery/gallery_pictures.h"
#include "tests/editor/temporary_home.h"

#include <cstdio>

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }

    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);

    // The editors that the pictures open keep their settings there, not in the user's own.
    const tidewinder::testing::ScopedTemporaryHome home;
    juce::ScopedJuceInitialiser_GUI juce;
    if (! folder.createDirectory())
    {
        std::fprintf (stderr, "cannot create %s\n", folder.getFullPathName().toRawUTF8());
        return 1;
    }

    tidewinder::TidewinderProcessor processor;
    juce::PNGImageFormat png;
    int failures = 0;

    for (const auto& skin : velk_ui::allSkins())
        for (const auto& picture : tidewinder::gallery::galleryPictures())
        {
            const auto file = folder.getChildFile (juce::String (picture.name) + "-" + skin.key + ".png");
            file.deleteFile();
            juce::FileOutputStream stream (file);
            if (! stream.openedOk() || ! png.writeImageToStream (picture.paint (processor, skin), stream))
            {
                std::fprintf (stderr, "cannot write %s\n", file.getFullPathName().toRawUTF8());
                ++failures;
            }
        }

    return failures == 0 ? 0 : 1;
}
