#pragma once

namespace hy {
class Object;
}

namespace hy::content {

/// The store's review card, kept for the whole run: a small card asking for a rating, whose button opens
/// the store page of the services settings. Lets the review service show it. Returns its canvas.
Object& makeReviewCard();

}  // namespace hy::content
