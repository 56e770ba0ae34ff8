/*
 * Splits semicolon-separated text and turns the pieces into a map from placement name to ad unit
 * id that can then be searched. Nothing is kept between calls; each result is a fresh copy
 * independent of the input text.
 */
#include "framework/ads/AdsPlacements.h"

namespace Tamsel {

std::vector<std::string> SplitAdList(std::string_view list) {
    std::vector<std::string> elements;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = list.find(';', start);
        if (end == std::string_view::npos) {
            elements.emplace_back(list.substr(start));
            return elements;
        }
        elements.emplace_back(list.substr(start, end - start));
        // After a ';' at the very end, start equals the list's size, where substr is still valid
        // and gives the final empty element.
        start = end + 1;
    }
}

std::map<std::string, std::string> ReadPlacements(std::string_view placementString) {
    std::map<std::string, std::string> placements;
    const std::vector<std::string> elements = SplitAdList(placementString);
    // Testing i + 1 keeps a lone last name out: "a;1;b" has three elements, so only i = 0 runs.
    for (std::size_t i = 0; i + 1 < elements.size(); i += 2) {
        if (!elements[i].empty() && !elements[i + 1].empty()) {
            placements[elements[i]] = elements[i + 1];
        }
    }
    return placements;
}

std::string PlacementAdId(const std::map<std::string, std::string>& placements,
                          std::string_view placement) {
    if (placement.empty()) {
        return {};
    }
    const auto found = placements.find(std::string(placement));
    return found == placements.end() ? std::string() : found->second;
}

}  // namespace Tamsel
