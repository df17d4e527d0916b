/*
 * Holds the one settings object, built on first use.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/Light.h"

namespace hy {

RenderSettings& renderSettings() {
    static RenderSettings s;
    return s;
}

}  // namespace hy
