#pragma once
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace Garbel {

/// A colour as 8 upper-case hexadecimal digits RRGGBBAA, without "#".
std::string colorToHex(const hy::Color& c);
/// Parses an HTML colour: "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"; empty when it does not parse.
std::optional<hy::Color> parseHtmlColor(const std::string& text);

}  // namespace Garbel
