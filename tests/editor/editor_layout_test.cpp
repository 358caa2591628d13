#include "tests/editor/editor_fixture.h"
#include "tests/support/case_names.h"

#include <functional>
#include <map>
#include <vector>

namespace tidewinder
{
namespace
{

using testing::EditorTest;

struct OpeningCase
{
    const char* description;
    juce::var editorZoom; // void: none stored
    int width, height;
};

struct EditorOpening : EditorTest, ::testing::WithParamInterface<OpeningCase>
{
};

TEST_P (EditorOpening, TakesTheStoredZoomWithTheFixedAspectRatio)
{
    if (! GetParam().editorZoom.isVoid())
        processor.parameters.state.setProperty ("editorZoom", GetParam().editorZoom, nullptr);

    auto& editor = open();

    EXPECT_EQ (editor.getWidth(), GetParam().width);
    EXPECT_EQ (editor.getHeight(), GetParam().height);
    EXPECT_TRUE (editor.isResizable());
    EXPECT_NEAR (editor.getConstrainer()->getFixedAspectRatio(), 1000.0 / 690.0, 1.0e-12);
    EXPECT_EQ (editor.getConstrainer()->getMinimumWidth(), 700);
    EXPECT_EQ (editor.getConstrainer()->getMaximumHeight(), 1380);
}

// 690 x 1.25 is 862.5, which rounds to the even neighbour.
INSTANTIATE_TEST_SUITE_P (Zoom, EditorOpening,
                          ::testing::Values (OpeningCase { "nothing_stored", {}, 1000, 690 },
                                             OpeningCase { "editorZoom_1_25", 1.25, 1250, 862 },
                                             OpeningCase { "editorZoom_beyond_the_last_step", 3.0, 2000, 1380 }),
                          testing::CaseName {});

// What a host saving the state at any moment of the opening would store: only the size the editor
// opens at.
TEST_F (EditorTest, OpeningStoresOnlyTheZoomItOpensAt)
{
    struct ZoomWrites : juce::ValueTree::Listener
    {
        void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override
        {
            if (property.toString() == "editorZoom")
                zooms.push_back (tree.getProperty (property));
        }

        std::vector<double> zooms;
    };

    const auto zoomsWrittenByOpening = [this]
    {
        ZoomWrites writes;
        processor.parameters.state.addListener (&writes);
        editor.reset();
        open();
        processor.parameters.state.removeListener (&writes);
        return writes.zooms;
    };

    EXPECT_EQ (zoomsWrittenByOpening(), std::vector<double> { 1.0 }); // nothing stored

    processor.parameters.state.setProperty ("editorZoom", 1.25, nullptr);
    EXPECT_EQ (zoomsWrittenByOpening(), std::vector<double> {}); // already stored
    EXPECT_EQ (editor->getWidth(), 1250);
}

TEST_F (EditorTest, OpeningWritesTheSkinInUseIntoTheState)
{
    open();
    EXPECT_EQ (stateProperty ("theme").toString(), "nightwire");
}

// Children keep their design bounds; the canvas's transform scales them all.
TEST_F (EditorTest, ResizingToAWidthOf1400ScalesTheCanvasTheMenusAndTheStoredZoom)
{
    auto& editor = open();
    auto in = inspect();
    editor.setSize (1400, 966);

    const auto transform = in.content().getTransform();
    EXPECT_FLOAT_EQ (transform.mat00, 1.4f);
    EXPECT_FLOAT_EQ (transform.mat11, 1.4f);
    EXPECT_FLOAT_EQ (in.lookAndFeel().uiScale, 1.4f);
    EXPECT_DOUBLE_EQ ((double) stateProperty ("editorZoom"), 1.4);

    const std::pair<juce::Component*, juce::Rectangle<int>> designBounds[] = {
        { &in.nameLabel(), { 16, 4, 180, 36 } },
        { &in.versionButton(), { 202, 12, 60, 20 } },
        { &in.updateButton(), { 414, 10, 128, 24 } },
        { &in.statusLabel(), { 268, 8, 142, 28 } },
        { &in.presetBar(), { 550, 8, 398, 28 } },
        { &in.helpButton(), { 960, 11, 22, 22 } },
        { &in.helixView(), { 12, 54, 640, 270 } },
        { &in.tankPanel(), { 662, 54, 326, 270 } },
        { in.content().findChildWithID ("control.kick"), { 578, 60, 62, 22 } },
        { in.content().findChildWithID ("control.scrape"), { 506, 60, 62, 22 } },
        { in.content().findChildWithID ("control.pluck"), { 434, 60, 62, 22 } },
        { in.content().findChildWithID ("control.pickHard"), { 332, 60, 96, 22 } },
        { &in.dispersionView(), { 12, 334, 400, 320 } },
    };

    for (const auto& [child, bounds] : designBounds)
    {
        ASSERT_NE (child, nullptr);
        SCOPED_TRACE (child->getComponentID() + " " + bounds.toString());
        EXPECT_EQ (child->getParentComponent(), &in.content());
        EXPECT_EQ (child->getBounds(), bounds);

        const auto shown = editor.getLocalArea (child, child->getLocalBounds().toFloat());
        EXPECT_NEAR (shown.getX(), 1.4f * (float) bounds.getX(), 1.0e-3f);
        EXPECT_NEAR (shown.getY(), 1.4f * (float) bounds.getY(), 1.0e-3f);
        EXPECT_NEAR (shown.getWidth(), 1.4f * (float) bounds.getWidth(), 1.0e-3f);
    }
}

TEST_F (EditorTest, TheSixteenKnobsStandInThreeRowsWithOutputLastInSound)
{
    open();
    std::map<int, std::map<int, juce::String>> cells; // by top edge, then by left edge

    ASSERT_EQ (inspect().controls().size(), 16u);
    for (const auto& control : inspect().controls())
    {
        const auto bounds = control->getBounds();
        EXPECT_EQ ((bounds.getX() - 430) % 91, 0) << control->spec->id;
        EXPECT_EQ (bounds.getWidth(), 91);
        EXPECT_EQ (bounds.getHeight(), 85);
        cells[bounds.getY()][bounds.getX()] = control->spec->id;
    }

    std::map<int, std::string> rows; // the ids of a row, left to right
    for (const auto& [top, row] : cells)
        for (const auto& [left, id] : row)
            rows[top] += id.toStdString() + " ";

    const std::map<int, std::string> expected {
        { 355, "decay tone mix splash hiss output " },
        { 459, "wireGauge coilRadius length springs " },
        { 563, "twist tension pickPos water slosh scKick " },
    };
    EXPECT_EQ (rows, expected);
}

// Some hosts size a plug-in's window freely, without asking it first: the canvas then scales to fit
// the window, by its height where the window is lower than the aspect ratio makes it.
struct HostSizeCase
{
    const char* description;
    int width, height;
    double scale;
};

struct AHostSize : EditorTest, ::testing::WithParamInterface<HostSizeCase>
{
};

TEST_P (AHostSize, ShowsEveryControlInsideTheEditor)
{
    auto& editor = open();
    auto in = inspect();
    editor.setSize (GetParam().width, GetParam().height);

    EXPECT_NEAR (in.content().getTransform().mat00, GetParam().scale, 1.0e-6);
    EXPECT_NEAR (in.content().getTransform().mat11, GetParam().scale, 1.0e-6);
    EXPECT_NEAR ((double) stateProperty ("editorZoom"), GetParam().scale, 1.0e-6);

    // Every control, view and label, down to the bars and buttons of the tank panel; half a pixel is
    // the rounding of the height to whole pixels.
    const auto inside = editor.getLocalBounds().toFloat().expanded (0.0f, 0.5f);
    std::function<void (juce::Component&)> expectInside = [&] (juce::Component& parent)
    {
        for (auto* child : parent.getChildren())
        {
            if (! child->isVisible())
                continue;
            const auto shown = editor.getLocalArea (child, child->getLocalBounds().toFloat());
            EXPECT_TRUE (inside.contains (shown)) << child->getComponentID() << " at " << shown.toString();
            expectInside (*child);
        }
    };
    expectInside (in.content());
}

// 950.5 / 690 and 690.5 / 690: the height decides. At the constrainer's own sizes the width does, as
// always: 862 is 690 x 1.25 rounded.
INSTANTIATE_TEST_SUITE_P (Sizes, AHostSize,
                          ::testing::Values (HostSizeCase { "wider_than_the_canvas_at_its_height", 1500, 950, 950.5 / 690.0 },
                                             HostSizeCase { "much_wider", 1400, 690, 690.5 / 690.0 },
                                             HostSizeCase { "higher_than_the_canvas_at_its_width", 1000, 900, 1.0 },
                                             HostSizeCase { "a_zoom_step", 1250, 862, 1.25 }),
                          testing::CaseName {});

} // namespace
} // namespace tidewinder
