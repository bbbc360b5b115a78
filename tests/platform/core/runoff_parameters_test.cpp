#include "platform/core/runoff_parameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <tuple>

namespace {

using hm::DayForm;
using hm::runoff::DayFormsOf;
using hm::runoff::FindModelTable;
using hm::runoff::Form;
using hm::runoff::Kind;
using hm::runoff::ModelTable;
using hm::runoff::ModelTables;
using hm::runoff::Parameter;
using hm::runoff::Reader;

std::string tableName(const ModelTable& t) {
    return std::string(t.caption) + " " + std::string(hm::runoff::ReaderName(t.reader)) + " " +
           std::string(hm::runoff::FormName(t.form));
}

// Which models each reader runs: the catchment every model and its urban surfaces, the town's
// pervious area every model but V-arid; a model of two forms has both, and each is found.
TEST(RunoffParameters, EveryReaderHasItsModelsAndForms) {
    for (std::int32_t model = 1; model <= 10; ++model) {
        EXPECT_TRUE(hm::runoff::ReaderHasModel(model, Reader::Catchment)) << model;
        EXPECT_EQ(hm::runoff::ReaderHasModel(model, Reader::Town), model != 7) << model;
        for (const Reader reader : {Reader::Catchment, Reader::Town})
            for (const Form form : hm::runoff::FormsOf(model, reader)) {
                const ModelTable* t = FindModelTable(model, reader, form);
                ASSERT_NE(t, nullptr) << model;
                EXPECT_EQ(t->model, model);
                EXPECT_EQ(t->form, form);
            }
    }
    EXPECT_EQ(hm::runoff::FormsOf(6, Reader::Catchment).size(), 2u);
    EXPECT_EQ(hm::runoff::FormsOf(8, Reader::Catchment).size(), 2u);
    EXPECT_EQ(hm::runoff::FormsOf(6, Reader::Town).size(), 1u);
    EXPECT_TRUE(hm::runoff::ReaderHasModel(99, Reader::Catchment));
    EXPECT_FALSE(hm::runoff::ReaderHasModel(0, Reader::Catchment));
    EXPECT_FALSE(hm::runoff::ReaderHasModel(11, Reader::Town));
    EXPECT_TRUE(hm::runoff::FormsOf(7, Reader::Town).empty());
    // One table per (model, reader, form).
    std::set<std::tuple<std::int32_t, Reader, Form>> keys;
    for (const ModelTable& t : ModelTables()) {
        EXPECT_TRUE(keys.emplace(t.model, t.reader, t.form).second) << tableName(t);
    }
}

// Every parameter's bound and per-day form agree with what it is: shares within 0 to 1 and
// only shares (and AWBM's routing constant) taken as a share of a store a day; stores, rates
// and factors from 0 to an upper bound; names for every used parameter, unique in its table.
TEST(RunoffParameters, BoundsAndFormsFitTheKind) {
    for (const ModelTable& t : ModelTables()) {
        std::set<std::string_view> names;
        for (std::size_t i = 0; i < t.parameters.size(); ++i) {
            const Parameter& p = t.parameters[i];
            SCOPED_TRACE(tableName(t) + " P" + std::to_string(i + 1));
            if (!p.used()) {
                EXPECT_TRUE(p.within(-9999.0f));
                EXPECT_EQ(p.dayForm, DayForm::Same);
                continue;
            }
            EXPECT_FALSE(p.name.empty());
            EXPECT_FALSE(p.what.empty());
            EXPECT_TRUE(names.insert(p.name).second);
            EXPECT_LT(p.low, p.high);
            EXPECT_TRUE(std::isfinite(p.low) && std::isfinite(p.high));
            switch (p.kind) {
                case Kind::Share:
                case Kind::Code:
                    EXPECT_EQ(p.low, 0.0f);
                    EXPECT_EQ(p.high, 1.0f);
                    break;
                case Kind::Store:
                case Kind::Rate:
                case Kind::Factor:
                    EXPECT_EQ(p.low, 0.0f);
                    EXPECT_GE(p.high, 100.0f);
                    break;
                case Kind::Exponent: EXPECT_EQ(p.high, hm::runoff::kExponentHigh); break;
                case Kind::Signed: EXPECT_LT(p.low, 0.0f); break;
                case Kind::Area: EXPECT_EQ(p.low, 0.0f); break;
                case Kind::Unused: break;
            }
            if (p.dayForm == DayForm::KeptShare || p.dayForm == DayForm::LostShare) {
                EXPECT_TRUE(p.kind == Kind::Share || (t.model == 3 && i == 6)) << "a share of a store";
            }
            if (p.dayForm == DayForm::Rate) {
                EXPECT_TRUE(p.kind == Kind::Rate || p.kind == Kind::Store || p.kind == Kind::Signed);
            }
            // The ends lie within; just beyond them does not, and is held at the nearer end.
            EXPECT_TRUE(p.within(p.low) && p.within(p.high));
            EXPECT_FALSE(p.within(std::nextafter(p.high, 2.0f * p.high + 1.0f)));
            EXPECT_EQ(p.held(p.high * 2.0f + 1.0f), p.high);
            EXPECT_EQ(p.held(-1e30f), p.low);
            EXPECT_EQ(p.held(std::numeric_limits<float>::quiet_NaN()), p.low);
        }
    }
}

// The evaporation, creek-loss and pan factors are never below 0; the signed parameters keep
// their sign, as each reader numbers them.
TEST(RunoffParameters, FactorsFromZeroAndSignedParametersKeepTheirSign) {
    struct Entry {
        std::int32_t model;
        Reader reader;
        std::size_t parameter;  // P1 is 1
    };
    const Entry factors[] = {
        {1, Reader::Catchment, 6}, {1, Reader::Catchment, 10}, {3, Reader::Catchment, 6}, {3, Reader::Catchment, 15},
        {5, Reader::Catchment, 6}, {6, Reader::Catchment, 6},  {7, Reader::Catchment, 10}, {8, Reader::Catchment, 8},
        {8, Reader::Catchment, 12}, {10, Reader::Catchment, 8}, {10, Reader::Catchment, 12}, {9, Reader::Catchment, 15},
        {1, Reader::Town, 6},      {1, Reader::Town, 10},      {3, Reader::Town, 6},      {3, Reader::Town, 15},
        {5, Reader::Town, 6},      {6, Reader::Town, 6},       {8, Reader::Town, 8},      {8, Reader::Town, 12},
        {10, Reader::Town, 6},     {10, Reader::Town, 10},     {9, Reader::Town, 13},
    };
    for (const Entry& e : factors)
        for (const Form form : hm::runoff::FormsOf(e.model, e.reader)) {
            const Parameter& p = FindModelTable(e.model, e.reader, form)->parameters[e.parameter - 1];
            EXPECT_EQ(p.kind, Kind::Factor) << e.model << " P" << e.parameter;
            EXPECT_EQ(p.held(-9999.0f), 0.0f) << e.model << " P" << e.parameter;
        }
    const Entry signedOnes[] = {
        {1, Reader::Catchment, 12}, {3, Reader::Catchment, 7}, {7, Reader::Catchment, 1}, {7, Reader::Catchment, 2},
        {7, Reader::Catchment, 3},  {7, Reader::Catchment, 15}, {6, Reader::Catchment, 2}, {6, Reader::Catchment, 5},
        {1, Reader::Town, 12},      {6, Reader::Town, 2},       {6, Reader::Town, 5},
    };
    for (const Entry& e : signedOnes)
        for (const Form form : hm::runoff::FormsOf(e.model, e.reader)) {
            const Parameter& p = FindModelTable(e.model, e.reader, form)->parameters[e.parameter - 1];
            EXPECT_EQ(p.kind, Kind::Signed) << e.model << " P" << e.parameter;
            EXPECT_TRUE(p.within(-1.0f)) << e.model << " P" << e.parameter;
        }
}

// The per-day forms each model's calls take, one letter a parameter (S same, R rate, K kept
// share, L lost share): results at one call a day and at several stand on them.
TEST(RunoffParameters, PerDayForms) {
    const auto letters = [](const hm::runoff::DayForms& f) {
        std::string s;
        for (const DayForm d : f)
            s += d == DayForm::Same ? 'S' : d == DayForm::Rate ? 'R' : d == DayForm::KeptShare ? 'K' : 'L';
        return s;
    };
    struct Case {
        std::int32_t model;
        Reader reader;
        Form form;
        const char* forms;
    };
    const Case cases[] = {
        {1, Reader::Catchment, Form::Only, "SSSSSSSSSSSRSSS"},
        {2, Reader::Catchment, Form::Only, "SSRSLSSRSSSSSSS"},
        {3, Reader::Catchment, Form::Only, "SSSSSSKSKRSSSSS"},
        {4, Reader::Catchment, Form::Only, "SSSSRSSRSSSSSSS"},
        {5, Reader::Catchment, Form::Only, "SRSSLSRSSSSSSSS"},
        {6, Reader::Catchment, Form::SubDaily, "SSSSSSSSLSSSSSS"},
        {7, Reader::Catchment, Form::Only, "SSSSSSSSSSSSSLS"},
        {8, Reader::Catchment, Form::Normal, "SSSSSLLSKSSSSSS"},
        {8, Reader::Catchment, Form::Table, "SSSSSLLSKSSSSSS"},
        {9, Reader::Catchment, Form::Only, "SSLSSSSSLSSLSSS"},
        {10, Reader::Catchment, Form::Only, "SSSSSLLSKSSSSSS"},
        {1, Reader::Town, Form::Only, "SSSLSSSSSSSRSSS"},
        {2, Reader::Town, Form::Only, "SSRSLSSRSSSSSSS"},
        {3, Reader::Town, Form::Only, "SSSSSSSSKRSSSSS"},
        {4, Reader::Town, Form::Only, "SSSSRSSRSSSSSSS"},
        {5, Reader::Town, Form::Only, "SRSSLSRSSSSSSSS"},
        {6, Reader::Town, Form::Only, "SRSSSSSLRSSSSSS"},
        {8, Reader::Town, Form::Only, "SSSSSLLSKSSSSSS"},
        {9, Reader::Town, Form::Only, "SSSSSSSLLLSSSSS"},
        {10, Reader::Town, Form::Only, "SSSLLSSKSSSSSSR"},
    };
    for (const Case& c : cases) EXPECT_EQ(letters(DayFormsOf(c.model, c.reader, c.form)), c.forms) << c.model;
    EXPECT_EQ(letters(DayFormsOf(7, Reader::Town)), "SSSSSSSSSSSSSSS");
}

// A catchment's catch.txt line is read before it is known which of SDI's forms runs: the
// reader holds each parameter within the widest bound of the two.
TEST(RunoffParameters, ReadBoundOfTwoForms) {
    const Parameter p3 = hm::runoff::ReadBound(6, Reader::Catchment, 2);  // a slope or a threshold in mm
    EXPECT_EQ(p3.low, 0.0f);
    EXPECT_EQ(p3.high, hm::runoff::kStoreHigh);
    const Parameter p10 = hm::runoff::ReadBound(6, Reader::Catchment, 9);  // used by the sub-daily form only
    EXPECT_EQ(p10.name, "CL");
    EXPECT_FALSE(hm::runoff::ReadBound(6, Reader::Catchment, 14).used());
    EXPECT_EQ(hm::runoff::ReadBound(9, Reader::Town, 7).name, "Ku");
}

}  // namespace
