#pragma once
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

/// The first component of the first scene: classifies the device on the first start, lowers the graphics
/// level on weak devices, sets the drawing size and frame rate from it, and then switches on the country
/// check and the splash controller.
class DeviceChecker : public hy::Component {
public:
    hy::Ref<hy::Object> SplashScripts;
    hy::Ref<hy::Object> CountryDetection;
    bool serviceavlbl = false;
    int ApiLvl = 0;
    int CurrentResW = 0, CurrentResH = 0;

    /// Whether the store's app is installed and launchable. There is no store on this platform.
    bool IsAppInstalled(const std::string& bundleID);
    hy::Routine Delay();
    hy::Routine DelaySetResolution();

    /// The API level in the three characters after the first '-' of an OS description; 0 when none.
    static int parseApiLevel(const std::string& os);
    /// The tier row for a memory size: DVC, TD, DD, GL, and PServicesDB (-1: not written).
    struct Tier {
        int DVC, TD, DD, GL, PServicesDB;
    };
    /// `renderer` is the GL renderer's description: a software renderer draws too slowly for more than the
    /// lowest graphics level, so it gets GL 0 whatever the memory.
    static Tier tierFor(int memoryMB, std::string_view renderer = {});
    /// Whether a GL renderer description names a software renderer (llvmpipe, softpipe, swrast).
    static bool softwareRenderer(std::string_view renderer);

    void onStart() override;
};
