#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Tamsel {

// The ";"-separated lists of the ads configuration. Main thread or any; no state.

// The elements of `list` in order, empty ones kept ("a;;b" is three, "" is one empty element).
std::vector<std::string> SplitAdList(std::string_view list);

// A placement string read as pairs: element 0, 2, 4... a placement name, the element after it
// the ad unit id it uses. A trailing name without an id is ignored; a repeated name keeps the
// last id; a pair whose name or id is empty is left out (an empty id is no unit).
std::map<std::string, std::string> ReadPlacements(std::string_view placementString);

// The ad unit id of `placement` in `placements`: empty (the default units) when the
// placement is empty or not in the map.
std::string PlacementAdId(const std::map<std::string, std::string>& placements,
                          std::string_view placement);

}  // namespace Tamsel
