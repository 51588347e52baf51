#pragma once
// Finds the audio offset by ear: a click sounds every `interval` seconds and the player taps
// along. Each tap's distance to the nearest click is kept (taps more than half an interval off
// count for nothing); after `tapsWanted` taps their mean is the offset, which Apply stores.
#include <vector>

#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Ui.h"

namespace velvane {

class AudioCalibration : public Component {
public:
    float interval = 0.6f;  // seconds between clicks
    float lead = 1.0f;      // before the first click
    int tapsWanted = 8;
    Ref<AudioSource> click;
    Ref<Label> status;
    Ref<Button> apply;      // interactable once there is a result
    Ref<Slider> offset;     // the settings' slider, set by Apply (its listener stores the value)

    /// A tap now (the pointer went down on the tap area, or a key).
    void Tap();
    void Apply();
    /// Milliseconds, once there is a result.
    bool done() const { return int(offsets.size()) >= tapsWanted; }
    float result() const;

    /// The offset of a tap at `tapTime` from the nearest of the clicks sounded at `clicks`, or
    /// nothing when it is further than half an interval from every one.
    static std::optional<float> TapOffset(const std::vector<double>& clicks, double tapTime, float interval);

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Show();
    double clock = 0;
    double nextClick = 0;
    std::vector<double> clicks;
    std::vector<float> offsets;
};

}  // namespace velvane
