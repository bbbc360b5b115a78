#pragma once
// The supply links of source.txt as the run holds them: one record per supplied node and
// priority, with up to ten sources. The driver fills what each source can give; the
// supplied node's draw takes from them; the driver then debits the sources.

#include <array>
#include <cstdint>

namespace hm::engine {

// One record per supplied node and priority.
struct SupplyLink {
    std::int32_t SourceCount = 0;
    std::int32_t SuppliedNode = 0;
    std::int32_t Priority = 0;
    std::array<std::int32_t, 10> SourceNode{};
    std::array<float, 10> SourceWeight{};
    std::array<float, 10> WorkingWeight{};
    bool Used = false;
    std::array<float, 10> Available{};
    std::array<float, 10> SourceSalinity{};
    std::array<float, 10> SourceQuality{};
    std::array<float, 10> Taken{};
    std::array<float, 10> SourcePrice{};
};

inline constexpr int kMaxSupplyLinks = 100;

// What a source node offers the supplied node being served: the amount it can give now,
// the salinity and quality code of that water and its price per kL.
struct SourceOffer {
    float Available = 0.0f;
    float Salinity = 0.0f;
    float Quality = 0.0f;
    float Price = 0.0f;
};

}  // namespace hm::engine
