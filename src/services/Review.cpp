/*
 * Answers review requests from two facts: whether a store page is set and whether a presenter is
 * installed. launchFlow checks both again, since requestFlow stores nothing, and reports "" once
 * the presenter calls back.
 */
#include "services/Review.h"

#include "services/Settings.h"

namespace hy::services::review {

namespace {
Presenter gPresenter;
}

void setPresenter(Presenter p) { gPresenter = std::move(p); }

void requestFlow(std::function<void(const std::string&)> done) {
    if (!done) return;
    if (settings().reviewAddress.empty())
        done("NoStorePage");
    else if (!gPresenter)
        done("NoScreen");
    else
        done("");
}

void launchFlow(std::function<void(const std::string&)> done) {
    if (!gPresenter || settings().reviewAddress.empty()) {
        if (done) done("NoStorePage");
        return;
    }
    gPresenter(settings().reviewAddress, [done] {
        if (done) done("");
    });
}

}  // namespace hy::services::review
