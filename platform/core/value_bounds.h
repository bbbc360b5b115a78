#pragma once
// The largest magnitude a project can hold of each kind of value, in one table: the node-file
// layout's bounds, the engine's bounds for station and series records and the front end's
// checks all take their numbers from here. A value beyond its bound is a slip (a digit too
// many, a stray paste, a damaged file), never a real quantity, and would overflow the
// model's sums into values no result file can hold. The bounds are generous: every real
// project lies far inside them.

#include <array>
#include <cstddef>

namespace hm {

// The kinds of value with a bound of their own, in the order of kValueBounds.
enum class BoundedValue : unsigned char {
    RainOfDay,           // rain of a day or of one record, mm
    EvaporationOfDay,    // evaporation of a day or of one record, mm
    EvaporationOfMonth,  // evaporation of a month, mm
    Area,                // an area, in the unit its line names
    Volume,              // a capacity or volume, kL
    Rate,                // a rate or flow per day, kL
    Dwellings,           // dwellings of a town
    Persons,             // persons per dwelling
    PerDwelling,         // a town element's area, capacity, demand or rate per dwelling or person
    Money,               // a price or cost, $
    Energy,              // kWh or kW
    Salinity,            // mg/L
    Factor,              // a multiplier of rain, evaporation or a monthly value
    SurfaceArea,         // a store's or wetland's surface area by its volume-area function, m²
    AnyValue,            // any number of a node file or series record
    Share,               // a fraction of a whole
    CostPerDay,          // a cost or price per day, $
    InterestRate,        // percent a year
    Price,               // a price per kL or kWh, $
    EnergyPerKl,         // energy per kL of water treated or supplied, kWh
    DailyEnergy,         // energy a node uses every day whatever it supplies, kWh
    QualityCode,         // a code of the quality scale
    Percent,             // a share given in percent
    Elevation,           // a height above (or below) the sea, m
    Exponent,            // a power a model raises a level or volume to
    StoreDepth,          // the water a soil or ground store holds, mm
};

struct ValueBound {
    BoundedValue what;
    double largest;    // the largest magnitude
    const char* unit;  // after the bound in a message; may be empty
};

// The rain of a day has reached some 1,800 mm; the largest reservoirs hold some 2e11 kL and
// spread over some 1e10 m²; a project's town or whole city has a few million dwellings.
inline constexpr std::array<ValueBound, 26> kValueBounds{{
    {BoundedValue::RainOfDay, 5000.0, "mm"},
    {BoundedValue::EvaporationOfDay, 1000.0, "mm"},
    {BoundedValue::EvaporationOfMonth, 30000.0, "mm"},
    {BoundedValue::Area, 1.0e13, ""},
    {BoundedValue::Volume, 1.0e13, "kL"},
    {BoundedValue::Rate, 2.0e10, "kL a day"},
    {BoundedValue::Dwellings, 1.0e7, ""},
    {BoundedValue::Persons, 1000.0, ""},
    {BoundedValue::PerDwelling, 1.0e6, ""},
    {BoundedValue::Money, 1.0e12, "$"},
    {BoundedValue::Energy, 1.0e12, ""},
    {BoundedValue::Salinity, 1.0e6, "mg/L"},
    {BoundedValue::Factor, 1000.0, ""},
    {BoundedValue::SurfaceArea, 1.0e10, "m2"},
    {BoundedValue::AnyValue, 1.0e15, ""},
    {BoundedValue::Share, 1.0, ""},
    // A year of it stays within the money bound.
    {BoundedValue::CostPerDay, 1.0e9, "$ a day"},
    {BoundedValue::InterestRate, 100.0, "% a year"},
    // Far above any real price of water (desalted sea water costs a few $ a kL) or of
    // energy (a few $ a kWh at most).
    {BoundedValue::Price, 1000.0, "$ a kL or kWh"},
    // Far above any real plant (desalting sea water takes some 3 to 5 kWh a kL), and low
    // enough that a year of both at their bounds stays below 1e13 kWh for a plant of up to
    // 1.7e8 kL a day: 366 * (100 * 1.7e8 + 1e10) = 9.9e12.
    {BoundedValue::EnergyPerKl, 100.0, "kWh a kL"},
    {BoundedValue::DailyEnergy, 1.0e10, "kWh a day"},
    // Far above any code of the scale (the shipped projects use 1 to 10); a code mixed by
    // volume stays within a 32-bit float.
    {BoundedValue::QualityCode, 1.0e6, ""},
    {BoundedValue::Percent, 100.0, "%"},
    // Far above the highest mountain and below the deepest trench.
    {BoundedValue::Elevation, 1.0e5, "m"},
    {BoundedValue::Exponent, 100.0, ""},
    // As deep as the runoff model page lets a store be, twice the most rain a day has brought.
    {BoundedValue::StoreDepth, 10000.0, "mm"},
}};

constexpr const ValueBound& BoundOfValue(BoundedValue v) { return kValueBounds[static_cast<std::size_t>(v)]; }

// Each row stands at the place of its kind of value.
static_assert([] {
    for (std::size_t i = 0; i < kValueBounds.size(); ++i)
        if (static_cast<std::size_t>(kValueBounds[i].what) != i) return false;
    return true;
}());

}  // namespace hm
