#include "engine/nrbf/Reader.h"

#include <gtest/gtest.h>

#include "NrbfTestSupport.h"
#include "engine/nrbf/Writer.h"

namespace {

using namespace engine::nrbf;
using nrbftest::Bytes;

// A class "Box" of library 2 with one Int32 member "n" and one object member "next".
Bytes BoxRecord(std::int32_t id, std::int32_t n) {
    Bytes b;
    b.U8(5).I32(id).Str("Box").I32(2).Str("n").Str("next").U8(0).U8(4).U8(8).Str("Box").I32(2);
    b.I32(2).I32(n);
    return b;
}

const ClassObject& AsClass(const Message& message, Value value) {
    return std::get<ClassObject>(message[std::get<ObjectRef>(value)]);
}

// What other writers of the format do differently, all of it valid: forward references, inline
// values with positive ids, no numbers spent on back-references, a library announced inline
// before a value, nulls one record each, a ClassWithId that reuses inline metadata.
TEST(NrbfReader, AcceptsTheVariantsOtherWritersProduce) {
    Bytes stream;
    stream.Header(1).Library(2, "Lib");
    stream.Append(BoxRecord(1, 10)).Reference(3);  // 3 comes later
    stream.U8(5).I32(3).Str("Pair").I32(3).Str("kind").Str("a").Str("b");
    stream.U8(4).U8(4).U8(4).Str("Kind").I32(2).Str("Box").I32(2).Str("Box").I32(2);
    stream.I32(2);
    // Library 7 is announced only now, inline before the value that needs it.
    stream.Library(7, "Other").U8(5).I32(4).Str("Kind").I32(1).Str("value__").U8(0).U8(8).I32(7);
    stream.I32(3);
    stream.Reference(1).U8(10);
    // An object array with nulls one record each and an inline value reusing metadata 4.
    stream.U8(16).I32(5).I32(3).U8(10).U8(10).U8(1).I32(6).I32(4).I32(1);
    stream.End();
    // Nothing refers to the array 5: readers keep it in the table all the same.

    const auto outcome = Read(stream.data);
    ASSERT_TRUE(outcome) << outcome.error;
    const Message& message = *outcome.message;
    const auto& root = std::get<ClassObject>(message[message.root]);
    EXPECT_EQ(root.Name(), "Box");
    EXPECT_EQ(root.Library(), "Lib");
    EXPECT_EQ(root.Find("n")->value, Value{Primitive{10}});
    const auto& pair = AsClass(message, root.Find("next")->value);
    EXPECT_EQ(pair.Name(), "Pair");
    const auto& kind = AsClass(message, pair.Find("kind")->value);
    EXPECT_TRUE(kind.valueType);
    EXPECT_EQ(kind.Library(), "Other");
    EXPECT_EQ(kind.Find("value__")->value, Value{Primitive{3}});
    // The cycle back to the root is kept as a reference to the root itself.
    EXPECT_EQ(pair.Find("a")->value, Value{message.root});
    EXPECT_EQ(pair.Find("b")->value, Value{Null{}});
    EXPECT_EQ(pair.Find("a")->type, MemberType::OfClass("Box", "Lib"));
}

Bytes ValidSample() {
    Bytes b;
    b.Header().Library(2, "Lib").Append(BoxRecord(1, 1)).Reference(3);
    b.U8(1).I32(3).I32(1).I32(2).U8(10);
    b.End();
    return b;
}

TEST(NrbfReader, RejectsEveryProperPrefixOfAValidStream) {
    const auto whole = ValidSample().data;
    ASSERT_TRUE(Read(whole));
    for (std::size_t size = 0; size < whole.size(); ++size) {
        const std::vector<std::uint8_t> prefix(whole.begin(), whole.begin() + size);
        const auto outcome = Read(prefix);
        EXPECT_FALSE(outcome) << "prefix of " << size << " bytes";
        EXPECT_FALSE(outcome.error.empty());
    }
}

TEST(NrbfReader, RejectsMalformedStreamsWithAReason) {
    auto withBox = [](const Bytes& tail) {
        Bytes b;
        b.Header().Library(2, "Lib").Append(tail);
        return b;
    };
    auto arrayOfNulls = [](std::int32_t length, const Bytes& items) {
        Bytes b;
        b.Header().U8(16).I32(1).I32(length).Append(items).End();
        return b;
    };
    struct Case {
        const char* what;
        Bytes stream;
        const char* reason;
    };
    const Case cases[] = {
        {"empty input", Bytes(), "unexpected end"},
        {"no header", Bytes().U8(12).I32(2).Str("Lib").End(), "no serialization header"},
        {"another version", Bytes().U8(0).I32(1).I32(-1).I32(2).I32(0).End(), "version"},
        {"an unknown record", withBox(Bytes().U8(0x2a)), "record type 42"},
        {"a remoting record", withBox(Bytes().U8(21)), "record type 21"},
        {"an untyped class record", withBox(Bytes().U8(3).I32(1).Str("X").I32(0).I32(2)),
         "untyped"},
        {"data after the end", ValidSample().U8(0), "after the end"},
        {"no end record", withBox(BoxRecord(1, 1).U8(10)), "unexpected end"},
        {"a dangling reference", withBox(BoxRecord(1, 1).Reference(9).End()), "object 9"},
        {"a missing root", withBox(Bytes().U8(6).I32(5).Str("s").End()), "root object 1"},
        {"an id used twice",
         withBox(BoxRecord(1, 1).Reference(1).Append(Bytes().U8(6).I32(1).Str("s")).End()),
         "used twice"},
        {"an id of 0", withBox(Bytes().U8(6).I32(0).Str("s").End()), "id of 0"},
        {"unknown metadata", withBox(Bytes().U8(1).I32(1).I32(77).I32(0).End()), "metadata 77"},
        {"an unknown library", Bytes().Header().Append(BoxRecord(1, 1)).U8(10).End(), "library 2"},
        {"an unknown member type",
         withBox(Bytes().U8(5).I32(1).Str("X").I32(1).Str("m").U8(9).I32(2).End()),
         "member type 9"},
        {"an unknown primitive type",
         withBox(Bytes().U8(5).I32(1).Str("X").I32(1).Str("m").U8(0).U8(4).I32(2).End()),
         "primitive type 4"},
        {"a member count past the data",
         withBox(Bytes().U8(5).I32(1).Str("X").I32(0x7fffffff).End()), "member count"},
        {"a string past the data", Bytes().Header().U8(6).I32(1).U8(0x7f).U8('a'), "string"},
        {"an overlong string length",
         Bytes().Header().U8(6).I32(1).U8(0xff).U8(0xff).U8(0xff).U8(0xff).U8(0x7f),
         "length out of range"},
        {"a string that is not UTF-8", Bytes().Header().U8(6).I32(1).Str("\xc0\xaf").End(),
         "UTF-8"},
        {"a run of nulls in a member", withBox(BoxRecord(1, 1).U8(13).U8(2).End()),
         "outside an array"},
        {"a run of nulls past its array", arrayOfNulls(3, Bytes().U8(13).U8(4)), "does not fit"},
        {"an empty run of nulls", arrayOfNulls(3, Bytes().U8(13).U8(0)), "does not fit"},
        {"a huge run of nulls", arrayOfNulls(0x7fffffff, Bytes().U8(14).I32(0x7fffffff)),
         "more array items"},
        {"a negative array length", arrayOfNulls(-1, Bytes()), "negative"},
        {"a primitive array past the data",
         Bytes().Header().U8(15).I32(1).I32(1000).U8(8).I32(1).End(), "longer than the data"},
        {"a rectangular array of huge rank", Bytes().Header().U8(7).I32(1).U8(2).I32(1000).End(),
         "rank"},
        {"a single array of rank 2",
         Bytes().Header().U8(7).I32(1).U8(0).I32(2).I32(1).I32(1).U8(1).U8(6).U8(6).End(), "rank"},
        {"lengths whose product overflows",
         Bytes()
             .Header()
             .U8(7)
             .I32(1)
             .U8(2)
             .I32(3)
             .I32(0x10000)
             .I32(0x10000)
             .I32(0x10000)
             .U8(0)
             .U8(8)
             .End(),
         "more array items"},
        {"an array inline as a member", withBox(BoxRecord(1, 1).U8(16).I32(3).I32(0).End()),
         "where a value belongs"},
    };
    for (const auto& c : cases) {
        const auto outcome = Read(c.stream.data);
        EXPECT_FALSE(outcome) << c.what;
        EXPECT_NE(outcome.error.find(c.reason), std::string::npos)
            << c.what << ": " << outcome.error;
    }
}

// A class record and the ClassWithId records that reuse it: every instance shares the one
// description, whatever its names, and costs the budget its values only.
TEST(NrbfReader, InstancesShareTheirClassDescription) {
    auto stream = [](std::size_t nameLength, int instances) {
        Bytes b;
        b.Header().Library(2, "Lib");
        b.U8(5).I32(1).Str(std::string(nameLength, 'C')).I32(1).Str("v").U8(0).U8(8).I32(2).I32(0);
        for (int i = 0; i < instances; ++i) {
            b.U8(1).I32(3 + i).I32(1).I32(i + 1);
        }
        return b.End();
    };
    const auto small = Read(stream(10, 1000).data);
    const auto large = Read(stream(1000, 1000).data);
    ASSERT_TRUE(small) << small.error;
    ASSERT_TRUE(large) << large.error;
    // The longer name is paid for once, not once an instance.
    EXPECT_LT(large.budgetUsed - small.budgetUsed, 2000u);
    const Message& m = *large.message;
    ASSERT_EQ(m.size(), 1001u);
    const auto& first = std::get<ClassObject>(m[ObjectRef{0}]);
    for (std::uint32_t i = 1; i < m.size(); ++i) {
        const auto& instance = std::get<ClassObject>(m[ObjectRef{i}]);
        EXPECT_TRUE(instance.SharesInfoWith(first));
        EXPECT_EQ(instance.ValueAt(0), Value{Primitive{static_cast<std::int32_t>(i)}});
    }
    // An edit of one instance's description leaves the others'.
    Message edited = m;
    std::get<ClassObject>(edited[ObjectRef{5}]).EditInfo().name = "Other";
    EXPECT_EQ(std::get<ClassObject>(edited[ObjectRef{5}]).Name(), "Other");
    EXPECT_EQ(std::get<ClassObject>(edited[ObjectRef{6}]).Name(), std::string(1000, 'C'));
}

// Names are refused at their length, before their bytes are read; what a message would build is
// refused once it passes the budget of the message's size, before it is built.
TEST(NrbfReader, BoundsNamesAndWhatAMessageBuilds) {
    ReadLimits limits;
    limits.maxNameBytes = 8;
    for (const auto& [name, ok] : {std::pair{"12345678", true}, std::pair{"123456789", false}}) {
        Bytes b;
        b.Header().Library(2, "Lib").U8(5).I32(1).Str(name).I32(0).I32(2).End();
        const auto outcome = Read(b.data, limits);
        EXPECT_EQ(outcome.message.has_value(), ok) << name;
        if (!ok) {
            // The offset of the length, which is all that was read of the name.
            EXPECT_EQ(outcome.error,
                      "offset 31: a name of 9 bytes, longer than any this reader accepts (8)");
        }
    }

    // Twenty bytes, one array of 100,000 nulls: 2.4 MB of items for a 1 MB budget.
    Bytes nulls;
    nulls.Header().U8(16).I32(1).I32(100000).U8(14).I32(100000).End();
    const auto refused = Read(nulls.data);
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.error.find("more memory to read than its size allows"), std::string::npos)
        << refused.error;
    EXPECT_LE(refused.budgetUsed, ReadLimits{}.minBudgetBytes);
    limits = ReadLimits{};
    limits.minBudgetBytes = 4 << 20;
    EXPECT_TRUE(Read(nulls.data, limits));
    // The ceiling holds whatever the size.
    limits.maxBudgetBytes = 1 << 20;
    limits.budgetBytesPerInputByte = 1 << 20;
    EXPECT_FALSE(Read(nulls.data, limits));
}

// A class of `members` primitive members of one type, each holding `value` (its wire bytes).
Bytes PrimitiveClass(int members, int type, const Bytes& value) {
    Bytes b;
    b.Header().Library(2, "Lib").U8(5).I32(1).Str("Wide").I32(members);
    for (int i = 0; i < members; ++i) {
        b.Str("m" + std::to_string(i));
    }
    for (int i = 0; i < members; ++i) {
        b.U8(0);
    }
    for (int i = 0; i < members; ++i) {
        b.U8(type);
    }
    b.I32(2);
    for (int i = 0; i < members; ++i) {
        b.Append(value);
    }
    return b.End();
}

// A Decimal keeps its text out of line, however short: the budget pays for that allocation and
// for the text, beyond the value itself, as it does for any other member.
TEST(NrbfReader, TheBudgetCountsTheTextOfEveryDecimal) {
    constexpr int kMembers = 500;
    Bytes int32;
    int32.I32(7);
    const auto plain = Read(PrimitiveClass(kMembers, 8, int32).data);
    ASSERT_TRUE(plain) << plain.error;
    for (const std::string text : {"", "-12.50", "1234567890123456789012345678.901234567"}) {
        SCOPED_TRACE("\"" + text + "\"");
        Bytes decimal;
        decimal.Str(text);
        const auto read = Read(PrimitiveClass(kMembers, 5, decimal).data);
        ASSERT_TRUE(read) << read.error;
        const auto& wide = std::get<ClassObject>((*read.message)[read.message->root]);
        ASSERT_EQ(std::get<Decimal>(std::get<Primitive>(wide.ValueAt(0))).Text(), text);
        EXPECT_GE(read.budgetUsed - plain.budgetUsed,
                  kMembers * (sizeof(std::string) + text.size()));
    }
}

TEST(NrbfReader, AnExcerptIsCutOnACharacterBoundary) {
    EXPECT_EQ(Excerpt("short"), "short");
    EXPECT_EQ(Excerpt(std::string(100, 'x'), 10), "xxxxxxxxxx...");
    // "\u00e9" takes two bytes: a cut inside it moves before it.
    EXPECT_EQ(Excerpt("abcdefghi\u00e9z", 10), "abcdefghi...");
}

// Inline value types nested in each other, each one a little deeper: deeper than the limit is a
// failure, not a stack overflow.
TEST(NrbfReader, BoundsTheNestingOfInlineRecords) {
    auto nested = [](int depth) {
        Bytes b;
        b.Header().Library(2, "Lib");
        b.U8(5).I32(1).Str("V").I32(1).Str("v").U8(4).Str("V").I32(2).I32(2);
        for (int i = 0; i < depth; ++i) {
            b.U8(1).I32(-2 - i).I32(1);
        }
        b.U8(10).End();
        return b;
    };
    ReadLimits limits;
    limits.maxDepth = 32;
    EXPECT_TRUE(Read(nested(32).data, limits));
    const auto deep = Read(nested(33).data, limits);
    EXPECT_FALSE(deep);
    EXPECT_NE(deep.error.find("nested too deeply"), std::string::npos) << deep.error;
    EXPECT_FALSE(Read(nested(100000).data, limits));
}

// Any single byte changed anywhere gives either a clean failure or a message that the writer can
// write again and that reads back as the same graph.
TEST(NrbfReader, SurvivesEverySingleByteChange) {
    const auto whole = ValidSample().data;
    for (std::size_t at = 0; at < whole.size(); ++at) {
        for (int value : {0x00, 0x01, 0x7f, 0x80, 0xff}) {
            auto changed = whole;
            changed[at] = static_cast<std::uint8_t>(value);
            const auto outcome = Read(changed);
            if (!outcome) {
                EXPECT_FALSE(outcome.error.empty());
                continue;
            }
            const auto again = Write(*outcome.message);
            if (!again) {
                continue;  // e.g. a cycle through value types, which only a reader can meet
            }
            const auto reread = Read(*again.bytes);
            ASSERT_TRUE(reread) << "byte " << at << " = " << value << ": " << reread.error;
            std::string why;
            EXPECT_TRUE(nrbftest::SameGraph(*outcome.message, *reread.message, &why))
                << "byte " << at << " = " << value << ": " << why;
        }
    }
}

}  // namespace
