#pragma once
// The captions the front end's pages give the fields a message names as sizing a node's
// water: a node-file field on its kind's page, a catch.txt parameter of a catchment's model
// on the runoff model page, and a month of a usedistribution.txt water-use set on the set
// editor. The engine's messages name a field by its caption, as a person reads it on the
// page; a front-end test holds each row to the caption of the declared box that shows and
// writes the field, and an engine test holds the rows to every field the messages can name.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace hm::captions {

// Field `field` (from 0) of node-file line `line` (from 0) on the page of a node of keyword
// `keyword`, and of every keyword of its layout that has no row of its own.
struct NodeFieldCaption {
    std::string_view keyword;
    std::size_t line;
    std::size_t field;
    std::string_view caption;
};

// Parameter `parameter` (P1 is 0; field parameter + 1 of the catch.txt line) of a
// catchment's model `model`, as the runoff model page names it.
struct CatchParameterCaption {
    std::int32_t model;
    std::size_t parameter;
    std::string_view caption;
};

// The water-use sets of usedistribution.txt whose lines start at `firstLine`: the set
// editor's title of the kind; a month's value is named by the title and the month.
struct UseDistributionCaption {
    std::size_t firstLine;
    std::string_view title;
};

std::span<const NodeFieldCaption> NodeFieldCaptions();
std::span<const CatchParameterCaption> CatchParameterCaptions();
std::span<const UseDistributionCaption> UseDistributionCaptions();
// The months as the set editor names them, January first.
std::span<const std::string_view> UseDistributionMonths();

// The captions of a store's or wetland's seepage parameters 1 to 4 (fields 1 to 4 of its
// seepage line), as the storage page names them for the seepage method `method` (field 0);
// a method of none names them by place.
std::span<const std::string_view, 4> SeepageCaptions(int method);
// The seepage method a seepage line's text gives (field 0); 0 for none or a word.
int SeepageMethodOf(std::string_view lineText);
// The caption of a node-file field on the page of a node of `keyword`: the keyword's own row,
// else the row of another keyword of its layout; nothing without a row. A seepage parameter's
// caption follows the method of its line as stored (`lineText`).
std::optional<std::string_view> CaptionOfNodeField(std::string_view keyword, std::size_t line, std::size_t field,
                                                   std::string_view lineText = {});
// The caption of a catchment model's parameter; nothing without a row.
std::optional<std::string_view> CaptionOfCatchParameter(std::int32_t model, std::size_t parameter);
// The caption of month `month` (0 January) of the water-use sets starting at `firstLine`;
// nothing without a row.
std::optional<std::string> CaptionOfUseDistributionMonth(std::size_t firstLine, std::size_t month);

}  // namespace hm::captions
