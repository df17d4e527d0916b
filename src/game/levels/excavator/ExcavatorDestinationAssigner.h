#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// The counters of an excavator job, stones or sand: which of the two ground markers shows (the pile or
/// the drop place), how many loads have arrived, and the win when the last one has.
class ExcavatorDestinationAssigner : public hy::Component {
public:
    static inline hy::Ref<ExcavatorDestinationAssigner> instance;
    /// Stone drops that win the stone job.
    int totalStones = 0;
    int StonesCounter = 0;
    /// Sand loads that win the sand job.
    int totalSand = 0;
    int SandCounter = 0;
    /// 0: the marker at the pile, 1: the marker at the drop place.
    hy::List<hy::Ref<hy::Object>> ExcavatorPoints;
    hy::Ref<hy::Object> PS;
    /// A sand job (the HUD shows the sand gauge); false for stones.
    bool SandMission = true;

    /// A scoop was taken from the stone pile: the drop marker shows.
    void nextDestination();
    /// One stone arrived in the drop area. The job is won once, by the stone that reaches the total;
    /// stones that arrive after it still count but win nothing more.
    void stoneDropped();
    /// A scoop was taken from the sand pile.
    void nextSandDestination();
    /// One sand load was delivered; the load that reaches the total wins, once.
    void sandDropped();
    /// The job has been won.
    bool won() const { return won_; }

    void onEnable() override { instance = this; }

private:
    void showPile(bool pile);
    /// A bucketful taken from the pile, with `dropped` of `total` loads in the skip so far.
    void loadTaken(int dropped, int total);
    /// A bucketful dropped in the skip, the `dropped`th of `total`: the pile again, or the win.
    void loadDropped(int dropped, int total);
    void win();
    bool won_ = false;
};
