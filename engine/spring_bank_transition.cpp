#include "engine/spring_bank.h"

#include <algorithm>
#include <cmath>

namespace tidewinder
{

void SpringBank::applyModelIncrementally (const SpringModel& model)
{
    for (int s = 0; s < kMaxSprings; ++s)
    {
        BankSpringState& st = states[s];
        const bool inModel = s < model.springCount;
        const int oldCount = st.modeCount;
        const int newCount = inModel ? model.headers[s].modeCount : 0;
        const int count = std::max (oldCount, newCount);
        if (count == 0)
            continue;

        if (inModel)
            takeSpringHeader (s, model.headers[s]);
        computeImmersionProfile (s, appliedControls.immersion[s], count);
        const auto twisted = static_cast<float> (twistedCurvatureSquared (s, appliedControls.twist));

        const int base = s * kMaxModesPerSpring;
        for (int m = 0; m < count; ++m)
        {
            const int i = base + m;
            const bool keep = m < oldCount && audible[i] == 1.0f;

            // Where the mode is now: the start of its glide.
            driveFrom[i] = driveGain[i];
            pickupFrom[i] = pickupGain[i];
            omega0From[i] = std::sqrt (sigma[i] * sigma[i] + omega[i] * omega[i]);

            if (m < newCount)
                takeModeValues (model, s, m);
            else
                driveTarget[i] = pickupTarget[i] = 0.0f;

            if (! keep)
            {
                // A mode that was silent starts at rest with no coupling and fades in.
                shiftedVelocity[i] = displacement[i] = 0.0f;
                pickupFrom[i] = driveFrom[i] = pickupGain[i] = driveGain[i] = 0.0f;
                audible[i] = m < newCount && belowFloor[i] != 1.0f ? 1.0f : 0.0f;
                recomputeMode (s, i, twisted);
                pickupSigma[i] = 0.0f;
            }
        }

        updateModeProducts (s, count);
        st.newModeCount = newCount;
        st.modeCount = count;
        findWindow (s, count);
        st.transitionPos = 0;
        st.inTransition = true;
        st.outerCountdown = st.windowCountdown = 2;
        st.outerPhase = st.windowPhase = 0;
        st.forgetSeries();
    }
    loadedSerial = model.serial;
}

void SpringBank::finishTransition (int s)
{
    BankSpringState& st = states[s];
    const int base = s * kMaxModesPerSpring;
    for (int n = 0; n < st.modeCount; ++n)
    {
        const int i = base + n;
        driveGain[i] = driveTarget[i];
        pickupGain[i] = pickupTarget[i];
        pickupSigma[i] = -(pickupTarget[i] * sigma[i]);
        if (n >= st.newModeCount || belowFloor[i] == 1.0f)
        {
            // Removed, or below the energy floor in the new model: silent for good.
            audible[i] = shiftedVelocity[i] = displacement[i] = 0.0f;
            pickupSigma[i] = pickupGain[i] = driveGain[i] = decayPerSample[i] = 0.0f;
            rotCos[i] = rotSinOverOmega[i] = rotSinTimesOmega[i] = 0.0f;
        }
    }
    st.modeCount = st.newModeCount;
    st.inTransition = false;

    // The window of the new model alone: flags of removed modes must not widen it over modes that
    // follow the twist. Modes that change groups form their series afresh.
    findWindow (s, st.modeCount);
    st.forgetSeries();
}

} // namespace tidewinder
