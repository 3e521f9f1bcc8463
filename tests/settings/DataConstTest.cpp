/*
 * Pins down the label tables behind the settings choices and the lookups from a label back to its
 * key. The first test fixes the labels, their order and their keys; the second sends labels
 * through the named lookups; the third tries the shared search on a made-up table. A label that is
 * not found gives 0, which is also the key of the first entry in the real tables.
 */
#include "settings/DataConst.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace draughts {
namespace {

TEST(DataConstTest, TablesListTheirLabelsInKeyOrder) {
    const DataConst& data = DataConst::Instance();
    using Labels = std::vector<std::string>;
    EXPECT_EQ(DataConst::Labels(data.PlayasValues()), (Labels{"First", "Second"}));
    EXPECT_EQ(DataConst::Labels(data.BoardSizeValues()), (Labels{"6x6", "8x8", "10x10"}));
    EXPECT_EQ(DataConst::Labels(data.CaptureValues()),
              (Labels{"Mandatory", "Mandatory Choose Any", "Not Mandatory"}));
    EXPECT_EQ(DataConst::Labels(data.RuleValues()),
              (Labels{"American Standard", "International", "Custom Rules"}));
    EXPECT_EQ(DataConst::Labels(data.KingValues()),
              (Labels{"No Flying", "Flying", "Flying but stop after capture"}));
    for (const LabelTable* table :
         {&data.PlayasValues(), &data.BoardSizeValues(), &data.CaptureValues(), &data.RuleValues(),
          &data.KingValues()}) {
        // Keys must equal positions, 0, 1, 2 and so on, so that an index into the list of labels
        // can be used directly as a key.
        for (std::size_t i = 0; i < table->size(); ++i) {
            EXPECT_EQ((*table)[i].first, static_cast<std::int32_t>(i)) << (*table)[i].second;
        }
    }
}

TEST(DataConstTest, LabelsMapBackToTheirKeys) {
    const DataConst& data = DataConst::Instance();
    struct Case {
        // A pointer to member function lets one list of cases cover all five lookups; it is called
        // on the shared instance in the loop below.
        std::int32_t (DataConst::*lookup)(std::string_view) const;
        const char* label;
        std::int32_t key;
    };
    const Case cases[] = {
        {&DataConst::getRuleIndex, "International", 1},
        {&DataConst::getRuleIndex, "Custom Rules", 2},
        {&DataConst::getRuleIndex, "American Standard", 0},
        {&DataConst::getRuleIndex, "international", 0},  // case matters
        {&DataConst::getRuleIndex, "CUSTOM RULES", 0},
        {&DataConst::getRuleIndex, "", 0},
        {&DataConst::getRuleIndex, "Custom Rules ", 0},  // exact, character by character
        {&DataConst::getBoardSizeIndex, "10x10", 2},
        {&DataConst::getBoardSizeIndex, "8x8", 1},
        {&DataConst::getBoardSizeIndex, "10X10", 0},
        {&DataConst::getPlayasIndex, "Second", 1},
        {&DataConst::getPlayasIndex, "First", 0},
        {&DataConst::getCaptureIndex, "Not Mandatory", 2},
        {&DataConst::getCaptureIndex, "Mandatory Choose Any", 1},
        {&DataConst::getKingIndex, "Flying but stop after capture", 2},
        {&DataConst::getKingIndex, "Flying", 1},
        {&DataConst::getKingIndex, "8x8", 0},  // a label of another table
    };
    for (const Case& c : cases) {
        EXPECT_EQ((data.*c.lookup)(c.label), c.key) << '"' << c.label << '"';
    }
}

TEST(DataConstTest, KeyByValueTakesTheFirstMatchingEntry) {
    // The keys differ from the positions on purpose: "other" sits at position 1 but must give 7,
    // so returning an index would fail. As 0 is not a key here, a result of 0 can only mean that
    // nothing matched.
    const LabelTable table = {{5, "same"}, {7, "other"}, {9, "same"}};
    // Both 5 and 9 carry this label; the search stops at the earlier entry.
    EXPECT_EQ(DataConst::KeyByValue(table, "same"), 5);
    EXPECT_EQ(DataConst::KeyByValue(table, "other"), 7);
    EXPECT_EQ(DataConst::KeyByValue(table, "missing"), 0);
    EXPECT_EQ(DataConst::KeyByValue({}, "same"), 0);
}

}  // namespace
}  // namespace draughts
