/*
 * Takes a complete palette in one constructor call and afterwards hands out the ball's colours
 * through const accessors. The colours are members of the object, so the references it returns are
 * valid only as long as the object itself, and readers share the stored values instead of
 * receiving their own.
 */
#pragma once
// ColorSet: a palette record given as 0..255 channel triples. Only the three ball colours are
// kept; the other channels are accepted so a palette can be written out in full.
#include "look/SmartColor.h"

namespace velvane {

class ColorSet {
public:
    // Arguments are matched by position alone and ints convert to float silently, so two swapped
    // triples still compile and merely give wrong colours. Keep the groups in the order declared
    // here.
    ColorSet(
        int primaryR, int primaryG, int primaryB,
        int secondaryR, int secondaryG, int secondaryB,
        int guiLightR, int guiLightG, int guiLightB,
        int guiLightAltR, int guiLightAltG, int guiLightAltB,
        int guiMidR, int guiMidG, int guiMidB,
        int guiMidAltR, int guiMidAltG, int guiMidAltB,
        int guiDarkR, int guiDarkG, int guiDarkB,
        int guiButtonTextR, int guiButtonTextG, int guiButtonTextB,
        int guiRevealR, int guiRevealG, int guiRevealB,
        int guiOverlayR, int guiOverlayG, int guiOverlayB,
        float guiOverlayAlpha,
        int energyHighR, int energyHighG, int energyHighB,
        int energyR, int energyG, int energyB,
        int energyLowR, int energyLowG, int energyLowB,
        int pickupDiffR, int pickupDiffG, int pickupDiffB,
        int pickupReflR, int pickupReflG, int pickupReflB,
        int pickupParticles0R, int pickupParticles0G, int pickupParticles0B,
        int pickupParticles1R, int pickupParticles1G, int pickupParticles1B,
        int pickupParticles2R, int pickupParticles2G, int pickupParticles2B,
        int pickupParticles3R, int pickupParticles3G, int pickupParticles3B,
        int pickupParticles4R, int pickupParticles4G, int pickupParticles4B,
        int ballDiffR, int ballDiffG, int ballDiffB,
        int ballSpecR, int ballSpecG, int ballSpecB,
        int ballSpecAmbiR, int ballSpecAmbiG, int ballSpecAmbiB,
        int backgroundFogR, int backgroundFogG, int backgroundFogB,
        int foregroundFogR, int foregroundFogG, int foregroundFogB,
        int enemySpecR, int enemySpecG, int enemySpecB,
        float enemySpecular, float enemyGloss,
        int fogStart, int fogEnd);

    // With copying deleted there is no implicit move either, so an instance has to be built where
    // it will live; a std::vector<ColorSet>, for example, could not grow.
    ColorSet(const ColorSet&) = delete;
    ColorSet& operator=(const ColorSet&) = delete;

    // The ball colours, opaque, read-only: take GetCopy() to work on one.
    const SmartColor& BallDiff() const { return ballDiff; }
    const SmartColor& BallSpec() const { return ballSpec; }
    const SmartColor& BallSpecAmbi() const { return ballSpecAmbi; }

private:
    SmartColor ballDiff;
    SmartColor ballSpec;
    SmartColor ballSpecAmbi;
};

}  // namespace velvane
