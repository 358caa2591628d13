#include "tests/editor/helix_test_support.h"

namespace tidewinder::testing
{
namespace
{

// The build of one spring, in metres.
struct Build
{
    double length = 0.16, coilRadius = 0.0025, wireRadius = 0.0002, pitch = 0.0005;
};

// A tank of `springs` springs of the default build, but `spring` built as given.
DisplaySnapshot tankWith (int springs, int spring, Build build, float twist = 0.0f)
{
    DisplaySnapshot s;
    s.springCount = springs;
    s.twist = twist;
    for (int i = 0; i < springs; ++i)
    {
        const Build b = i == spring ? build : Build {};
        s.length[i] = b.length;
        s.coilRadius[i] = b.coilRadius;
        s.wireRadius[i] = b.wireRadius;
        s.pitch[i] = b.pitch;
    }
    return s;
}

struct Figures
{
    float x0, x1, centreY, halfHeight;
};

void expectFigures (const CoilLayout& c, Figures expected)
{
    EXPECT_NEAR (c.x0, expected.x0, 1e-3f);
    EXPECT_NEAR (c.x1, expected.x1, 1e-3f);
    EXPECT_NEAR (c.centreY, expected.centreY, 1e-3f);
    EXPECT_NEAR (c.halfHeight, expected.halfHeight, 1e-3f);
}

// In the editor's 640 x 270 the coil's span is 640 - 144 = 496 px, centred on x 320; one spring
// alone takes 0.48 + 0.52 x clamp((length - 0.10) / 0.19, 0, 1) of it. Its half height is the
// twisted coil radius x 13000, its wire 1.2 px at 0.3 mm diameter and 0.8 px more per 0.1 mm.
// All springs stacked share rows of r = (h - 96) / n px, a coil in room = max(r - 18, 2) / 2 either
// side of its centre i r + 58 + room.
TEST_F (HelixViewTest, CoilBoundsStandAtTheirFigures)
{
    // Before any snapshot: a 16 cm spring of 2.5 mm coil radius, 0.2 mm wire radius and 320 turns.
    expectFigures (view.coilBounds (0), { 160.23579f, 479.76421f, 135.0f, 32.5f });

    struct Case
    {
        const char* what;
        int springs, selection, height, spring; // spring: the one built as given, and drawn
        Build build;
        float twist;
        Figures figures;
        float lineWidth;
        int drawnTurns;
    };

    const Case cases[] = {
        // 496 x 0.48 = 238.08, from 320 - 119.04; 160 turns drawn as 40
        { "8 cm takes 48 % of the span", 1, 0, 270, 0, { 0.08 }, 0.0f, { 200.96f, 439.04f, 135.0f, 32.5f }, 2.0f, 40 },
        // 496 x (0.48 + 0.52 x 6 / 19) = 319.52842
        { "16 cm", 1, 0, 270, 0, {}, 0.0f, { 160.23579f, 479.76421f, 135.0f, 32.5f }, 2.0f, 80 },
        { "35 cm takes the whole span", 2, 1, 270, 1, { 0.35 }, 0.0f, { 72.0f, 568.0f, 135.0f, 32.5f }, 2.0f, 175 },
        // 3 mm x 13000 = 39; 0.5 mm of wire: 1.2 + 0.2 x 8 = 2.8
        { "a wider coil of thicker wire", 1, 0, 270, 0, { 0.16, 0.003, 0.00025 }, 0.0f,
          { 160.23579f, 479.76421f, 135.0f, 39.0f }, 2.8f, 80 },
        { "thin wire is drawn 1 px wide", 1, 0, 270, 0, { 0.16, 0.0025, 0.0001 }, 0.0f,
          { 160.23579f, 479.76421f, 135.0f, 32.5f }, 1.0f, 80 },
        { "thick wire at most 4 px", 1, 0, 270, 0, { 0.16, 0.0025, 0.0005 }, 0.0f,
          { 160.23579f, 479.76421f, 135.0f, 32.5f }, 4.0f, 80 },
        // 336 turns on the same wire: the radius shrinks to 2.5 mm / 1.05, 30.95238 px
        { "a twist of 5 % winds more, narrower turns", 1, 0, 270, 0, {}, 0.05f,
          { 160.23579f, 479.76421f, 135.0f, 30.95238f }, 2.0f, 84 },
        // 10 turns: lround (2.5) = 3, at least 4
        { "a few turns are drawn as four", 1, 0, 270, 0, { 0.02, 0.0025, 0.0002, 0.002 }, 0.0f,
          { 200.96f, 439.04f, 135.0f, 32.5f }, 2.0f, 4 },
        // 18 turns: lround (4.5) = 5; 496 x (0.48 + 0.52 x 8 / 19) = 346.67789
        { "half a drawn turn rounds up", 1, 0, 270, 0, { 0.18, 0.0025, 0.0002, 0.01 }, 0.0f,
          { 146.66105f, 493.33895f, 135.0f, 32.5f }, 2.0f, 5 },
        // r = 174 / 3 = 58, room 20: centre 58 + 20; 32.5 scaled by 20 / 32.5, and the wire with it
        { "stacked, a short spring spans it all", 3, -1, 270, 0, { 0.08 }, 0.0f, { 72.0f, 568.0f, 78.0f, 20.0f }, 1.23077f, 40 },
        // 19.5 px fits in its room of 20: min (20 / 19.5, 1) = 1
        { "stacked, a narrow coil keeps its size", 3, -1, 270, 1, { 0.16, 0.0015 }, 0.0f,
          { 72.0f, 568.0f, 136.0f, 19.5f }, 2.0f, 80 },
        { "stacked, thick wire scales down too", 3, -1, 270, 2, { 0.16, 0.0025, 0.0005 }, 0.0f,
          { 72.0f, 568.0f, 194.0f, 20.0f }, 2.46154f, 80 },
        // r = 43.5, room 12.75: centre 3 x 43.5 + 58 + 12.75; wire 2 x 12.75 / 32.5, at least 1
        { "four stacked", 4, -1, 270, 3, {}, 0.0f, { 72.0f, 568.0f, 201.25f, 12.75f }, 1.0f, 80 },
        // r = 44 / 4 = 11: room max (11 - 18, 2) / 2 = 1, centre 3 x 11 + 58 + 1
        { "four stacked in a low view", 4, -1, 140, 3, {}, 0.0f, { 72.0f, 568.0f, 92.0f, 1.0f }, 1.0f, 80 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        view.setSize (640, c.height);
        view.update (tankWith (c.springs, c.spring, c.build, c.twist));
        view.selectSpring (c.selection);
        const auto coil = view.coilBounds (c.selection < 0 ? c.spring : 0);
        expectFigures (coil, c.figures);
        EXPECT_NEAR (coil.lineWidth, c.lineWidth, 1e-4f);
        EXPECT_EQ (coil.drawnTurns, c.drawnTurns);
    }
}

// The stack runs from the top of the first coil to the bottom of the last.
TEST_F (HelixViewTest, StackBoundsSpanTheDrawnCoils)
{
    struct Case
    {
        const char* what;
        int springs, selection, height, spring;
        Build build;
        Figures figures;
    };

    const Case cases[] = {
        { "one spring: its coil", 3, 1, 270, 1, { 0.08 }, { 200.96f, 439.04f, 135.0f, 32.5f } },
        // 78 - 20 = 58 to 194 + 20 = 214
        { "three stacked", 3, -1, 270, 2, {}, { 72.0f, 568.0f, 136.0f, 78.0f } },
        // the first coil is narrower: 78 - 19.5 = 58.5 to 214
        { "from the first coil's own top", 3, -1, 270, 0, { 0.16, 0.0015 }, { 72.0f, 568.0f, 136.25f, 77.75f } },
        // 59 - 1 = 58 to 92 + 1 = 93
        { "four stacked in a low view", 4, -1, 140, 0, {}, { 72.0f, 568.0f, 75.5f, 17.5f } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        view.setSize (640, c.height);
        view.update (tankWith (c.springs, c.spring, c.build));
        view.selectSpring (c.selection);
        expectFigures (view.stackBounds(), c.figures);
    }
}

} // namespace
} // namespace tidewinder::testing
