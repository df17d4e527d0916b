#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"

/// Asks the store's review flow to show its rating card; the level flow calls it once per installation,
/// at the win that reaches the configured count. What the player does with the card the game never learns.
class ShowReviewManager : public hy::Component {
public:
    static inline hy::Ref<ShowReviewManager> _instance;

    /// Starts the request and returns at once.
    void ShowReviewCard();

    void onStart() override;

private:
    /// An answer of the review service, filled on whatever thread it comes.
    struct Answer {
        bool done = false;
        std::string error;
    };
    /// Asks the review service through `flow`; the answer is filled in and marked done on the main thread.
    static std::shared_ptr<Answer> ask(void (*flow)(std::function<void(const std::string&)>));
    hy::Routine requestFlowOperationRoutine();
    hy::Routine launchFlowOperationRoutine();
    /// The granted request, held between the request and the launch.
    bool _reviewInfo = false;
};
