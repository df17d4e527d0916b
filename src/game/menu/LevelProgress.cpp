/*
 * Shows open / total as a bar and as a percentage cut to a whole number: 1 of 3 gives "33%".
 */
#include "game/menu/LevelProgress.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void LevelProgress::findProgress(int open, int total) {
    float f = total > 0 ? float(open) / float(total) : 0.f;
    if (progressImage) progressImage->fillAmount = f;
    if (CompletedPerc) CompletedPerc->text = std::to_string(int(f * 100.f)) + "%";
}
