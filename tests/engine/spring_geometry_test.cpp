/*
 * Checks how a request, given in millimetres and centimetres, becomes each spring's geometry in
 * metres, and how twist changes that geometry. The material table supplies stiffness and density,
 * the tank or band voice scales the build, and a helix dispersion made from the result gives the
 * turns and wire length needed to judge a twist.
 */
#include "engine/helix_dispersion.h"
#include "engine/materials.h"
#include "engine/model_request.h"
#include "engine/spring_geometry.h"

#include <gtest/gtest.h>

#include <string>

namespace tidewinder
{
namespace
{

TEST (Materials, IndicesOutsideTheTableGiveSteel)
{
    for (int index : { -1, 4, 9 })
    {
        const MaterialSpec& m = materialSpec (index);
        // Wrapped in a string so that the text is compared and not the pointer.
        EXPECT_EQ (std::string (m.name), "Steel") << index;
        EXPECT_EQ (m.youngsModulus, 2.0e11);
        EXPECT_EQ (m.density, 7850.0);
    }
    EXPECT_EQ (std::string (materialSpec (3).name), "Titanium");
    EXPECT_EQ (materialSpec (2).youngsModulus, 1.1e11);
}

TEST (SpringGeometry, TankVoicesScaleTheRequestedBuild)
{
    ModelRequest r; // 0.4 mm, 2.5 mm, 16 cm
    r.springs = 4;
    r.material[2] = 2;

    // The pitch is the same for all voices, even for spring 3 with its thinner wire.
    for (int spring = 0; spring < 4; ++spring)
        EXPECT_NEAR (springGeometry (r, spring).pitch, 0.0005, 1e-15) << spring;

    const SpringGeometry warm = springGeometry (r, 1);
    EXPECT_NEAR (warm.wireRadius, 0.0002, 1e-15);
    // Warm widens the coil from 2.5 to 3 mm and lengthens the spring from 16 to 19 cm. The gauge
    // is a diameter, so 0.4 mm gives a radius of 0.0002 m.
    EXPECT_NEAR (warm.coilRadius, 0.003, 1e-15);
    EXPECT_NEAR (warm.length, 0.19, 1e-15);

    const SpringGeometry bright = springGeometry (r, 2);
    EXPECT_EQ (bright.youngsModulus, 1.1e11);
    EXPECT_EQ (bright.density, 8860.0);

    EXPECT_NEAR (springGeometry (r, 3).wireRadius, 0.00018, 1e-15);
    // Index 7 has no spring of its own and gets the coil of spring 3.
    EXPECT_EQ (springGeometry (r, 7).coilRadius, springGeometry (r, 3).coilRadius);
}

TEST (SpringGeometry, BandsGiveTheLowBandThinWireAndTheTopBandRoomBetweenTurns)
{
    ModelRequest r;
    r.springs = 4;
    r.bands = true;

    // Springs do not follow the bands in order: spring 1 plays the lowest, spring 3 the next and
    // spring 2 the highest.
    const SpringGeometry low = springGeometry (r, 1); // band 0
    EXPECT_NEAR (low.wireRadius, 0.00015, 1e-15);
    EXPECT_NEAR (low.coilRadius, 0.005, 1e-15);
    EXPECT_NEAR (low.pitch, 0.0005, 1e-15);

    const SpringGeometry top = springGeometry (r, 2); // band 3
    EXPECT_NEAR (top.wireRadius, 0.00025, 1e-15);
    // This wire is 0.5 mm thick, so at the usual pitch of 0.0005 its turns would touch; 0.0006
    // leaves 0.1 mm between them.
    EXPECT_NEAR (top.pitch, 0.0006, 1e-15);

    const SpringGeometry lowMid = springGeometry (r, 3); // band 1
    EXPECT_NEAR (lowMid.coilRadius, 0.003, 1e-15);
    EXPECT_NEAR (lowMid.length, 0.19, 1e-15);

    r.springs = 1; // one spring always plays its Tank voice
    EXPECT_NEAR (springGeometry (r, 0).coilRadius, 0.0025, 1e-15);
}

TEST (SpringGeometry, TwistAddsTurnsAtTheSameWireLength)
{
    const SpringGeometry g = springGeometry (ModelRequest {}, 0);

    const SpringGeometry same = twistGeometry (g, 0.0);
    EXPECT_NEAR (same.pitch, g.pitch, 1e-15);
    EXPECT_NEAR (same.coilRadius, g.coilRadius, 1e-15);

    const SpringGeometry twisted = twistGeometry (g, 0.1);
    const HelixDispersion before = HelixDispersion::fromGeometry (g);
    const HelixDispersion after = HelixDispersion::fromGeometry (twisted);
    EXPECT_NEAR (after.turns, before.turns * 1.1, 1e-9);
    // A tenth more turns in the same length takes the pitch from 0.0005 to about 0.000455. The
    // wire cannot grow, so each turn gets less of it and the coil radius must shrink.
    EXPECT_NEAR (twisted.pitch, g.pitch / 1.1, 1e-15);
    EXPECT_NEAR (after.wireLength, before.wireLength, 1e-12);
    EXPECT_LT (twisted.coilRadius, g.coilRadius);
    EXPECT_EQ (twisted.length, g.length);
    EXPECT_EQ (twisted.wireRadius, g.wireRadius);
    EXPECT_EQ (twisted.density, g.density);
}

} // namespace
} // namespace tidewinder
