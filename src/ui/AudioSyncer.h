#pragma once
// Turns the bass level (AudioSpectrum::spectrumValue) into beats. A beat is a crossing of
// `bias` in either direction, at most one per `timeStep` seconds. Every frame the component
// calls OnUpdate, which detects beats and calls OnBeat; kinds of syncer override both and call
// the base version first.
#include "platform/Component.h"

namespace velvane {

class AudioSyncer : public Component {
public:
    float bias = 10;             // level threshold of a beat
    float timeStep = 0.15f;      // minimum seconds between beats
    float timeToBeat = 0.05f;    // seconds the beat pulse takes
    float restSmoothTime = 8;    // how fast a kind of syncer returns to rest (per second)

    float previousAudioValue = 0;
    float audioValue = 0;
    float timer = 0;           // seconds since the last beat
    bool m_isBeat = false;       // a beat pulse is running

protected:
    void Update() override { OnUpdate(); }
    virtual void OnUpdate();
    virtual void OnBeat();
};

}  // namespace velvane
