/*
 * Runs the review card as two chained routines: the first requests the flow, and only if that
 * brings no error does the second launch it. Both go through ask, which turns a service call with
 * a callback into an Answer that the routine polls until it is done. The first instance is kept
 * across scene loads.
 */
#include "game/startup/ShowReviewManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/storage/Preferences.h"
#include "game/startup/StartupKeys.h"
#include "services/Review.h"
#include "services/Settings.h"

using namespace hy;

void ShowReviewManager::onStart() {
    if (_instance) return;  // a later copy does not replace the first
    _instance = Ref<ShowReviewManager>(this);
    if (object().parentPtr()) object().setParent(nullptr);
    object().dontDestroyOnLoad();
}

void ShowReviewManager::ShowReviewCard() { start(requestFlowOperationRoutine()); }

std::shared_ptr<ShowReviewManager::Answer> ShowReviewManager::ask(
    void (*flow)(std::function<void(const std::string&)>)) {
    // The routine and the callback share ownership, so a late callback still writes to a live
    // Answer if the routine has ended.
    auto answer = std::make_shared<Answer>();
    flow([answer](const std::string& e) {
        mainThread::post([answer, e] {
            answer->error = e;
            answer->done = true;
        });
    });
    return answer;
}

Routine ShowReviewManager::requestFlowOperationRoutine() {
    auto answer = ask(services::review::requestFlow);
    auto answered = [answer] { return answer->done; };
    co_await waitUntil(answered);
    if (!answer->error.empty()) {
        prefs::setInt(StartupKeys::GameRated, 1);
        services::report("review info error: " + answer->error);
        co_return;
    }
    // True only between the two steps: launchFlowOperationRoutine clears it as soon as the launch
    // has answered, with or without an error.
    _reviewInfo = true;
    start(launchFlowOperationRoutine());
}

Routine ShowReviewManager::launchFlowOperationRoutine() {
    auto answer = ask(services::review::launchFlow);
    auto answered = [answer] { return answer->done; };
    co_await waitUntil(answered);
    _reviewInfo = false;
    if (!answer->error.empty()) {
        services::report("review launch error: " + answer->error);
        co_return;
    }
    co_await nextFrame();
}
