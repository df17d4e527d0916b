#pragma once
#include <string>

#include "engine/scene/Component.h"

/// The first scene's analytics start-up: writes the defaults of the two remote settings, decides whether
/// analytics is on for the run, and, when it is, fetches and activates the remote configuration and
/// copies both settings into the preferences. Enabled by the splash only on devices above 1024 MB.
class QuorraInitial : public hy::Component {
public:
    int adsinMainMenu = 0;
    int openWorldTimeDelay = 0;

    static int GetIntegerFromRemoteConfig(const std::string& key);
    void FetchDataAsync();
    void FetchComplete(bool completed);
    void SetValues();

    void onEnable() override;
};
