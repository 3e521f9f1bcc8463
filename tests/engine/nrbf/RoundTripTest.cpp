/*
 * Checks that messages survive being written and read again. Three builders make sample graphs
 * that cover the primitive types, cycles and shared objects, and arrays of several shapes. The
 * tests pass them through Write and then Read, and compare the result by graph, by the bytes of a
 * second Write, or by single values. Value types are the exception to sharing: one object referred
 * to twice comes back as two, which decides what each test may compare.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "NrbfTestSupport.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

namespace {

using namespace engine::nrbf;

const std::string kLib = "Tests, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// Derives the declared type from the alternative that the value holds, so the two cannot disagree.
// The type is taken first because the value is moved from in the return. Callers spell out narrow
// types, as in std::uint8_t{250}, since a plain 250 would become an Int32.
Member PrimitiveMember(std::string name, Primitive value) {
    const PrimitiveType type = TypeOf(value);
    return {std::move(name), MemberType::OfPrimitive(type), std::move(value)};
}

// One member for each kind of primitive, with values that show a wrong width or sign: 4000000000
// does not fit a signed 32-bit integer, nor 18000000000000000000 a signed 64-bit one. The two
// characters take two and four bytes in UTF-8.
Message EveryPrimitive() {
    Message m;
    m.root = m.Add(ClassObject{
        "Primitives",
        kLib,
        false,
        {PrimitiveMember("b", true), PrimitiveMember("u8", std::uint8_t{250}),
         PrimitiveMember("c", char32_t{U'\u00e9'}), PrimitiveMember("c4", char32_t{U'\U0001F600'}),
         PrimitiveMember("dec", Decimal{"-12.50"}), PrimitiveMember("d", -1.25e300),
         PrimitiveMember("i16", std::int16_t{-30000}), PrimitiveMember("i32", std::int32_t{-7}),
         PrimitiveMember("i64", std::int64_t{-1} << 62), PrimitiveMember("i8", std::int8_t{-100}),
         PrimitiveMember("f", 83.5f), PrimitiveMember("span", TimeSpan{-36000000000}),
         PrimitiveMember("date", DateTime{0x4000000000000123}),
         PrimitiveMember("u16", std::uint16_t{65535}),
         PrimitiveMember("u32", std::uint32_t{4000000000u}),
         PrimitiveMember("u64", std::uint64_t{18000000000000000000u})}});
    return m;
}

// Two objects that refer to each other, a self-reference, and one string shared by both.
Message Cycle() {
    Message m;
    // Empty objects come first, only to obtain the references: each node names the other, so
    // neither could be built complete before both exist. The real contents are assigned below.
    const ObjectRef a = m.Add(ClassObject{});
    const ObjectRef b = m.Add(ClassObject{});
    const ObjectRef name = m.Add(StringObject{"gr\u00fc\u00df"});
    auto node = [&](ObjectRef other, ObjectRef self) {
        return ClassObject{"Node",
                           kLib,
                           false,
                           {{"other", MemberType::OfClass("Node", kLib), other},
                            {"self", MemberType::OfClass("Node", kLib), self},
                            {"name", MemberType::OfString(), name}}};
    };
    m[a] = node(b, a);
    m[b] = node(a, b);
    m.root = a;
    return m;
}

// Arrays of every kind: jagged, rectangular with lower bounds, strings, objects holding
// primitives, value types nested in value types, an empty array and a large sparse one.
Message Arrays() {
    Message m;
    const auto i32 = MemberType::OfPrimitive(PrimitiveType::Int32);
    const ObjectRef row0 =
        m.Add(ArrayObject{ArrayShape::Single, {2}, {}, i32, {Primitive{1}, Primitive{2}}});
    const ObjectRef row1 = m.Add(ArrayObject{ArrayShape::Single, {0}, {}, i32, {}});
    // The rows are an array of two, a null and an array of none, so a missing row and an empty one
    // must stay distinct.
    const ObjectRef jagged = m.Add(ArrayObject{ArrayShape::Jagged,
                                               {3},
                                               {},
                                               MemberType::OfPrimitiveArray(PrimitiveType::Int32),
                                               {row0, Null{}, row1}});
    std::vector<Value> cube;
    // 2 * 3 * 4 gives the 24 items that the lengths below call for, stored flat. Item i holds i /
    // 4, which a double represents exactly, so the last is 5.75.
    for (int i = 0; i < 24; ++i) {
        cube.emplace_back(Primitive{static_cast<double>(i) / 4});
    }
    const ObjectRef rectangular = m.Add(ArrayObject{ArrayShape::Rectangular,
                                                    {2, 3, 4},
                                                    {-1, 0, 5},
                                                    MemberType::OfPrimitive(PrimitiveType::Double),
                                                    cube});
    const ObjectRef hello = m.Add(StringObject{"hello"});
    const ObjectRef strings = m.Add(ArrayObject{ArrayShape::Single,
                                                {4},
                                                {},
                                                MemberType::OfString(),
                                                {hello, Null{}, hello, m.Add(StringObject{""})}});
    // Inner and Outer are marked as value types, and Inner sits inside Outer, so a copy of Outer
    // has to copy Inner as well.
    const ObjectRef inner = m.Add(ClassObject{"Inner", kLib, true, {PrimitiveMember("v", 5)}});
    const ObjectRef outer = m.Add(ClassObject{
        "Outer",
        kLib,
        true,
        {{"inner", MemberType::OfClass("Inner", kLib), inner}, PrimitiveMember("w", false)}});
    // The entries set below leave runs of 299 nulls (1 to 299) and 298 nulls (302 to 599). Both
    // are longer than the 255 that a run with a one-byte count can cover.
    std::vector<Value> sparse(600, Null{});
    sparse[0] = outer;
    sparse[300] = outer;
    // A bare primitive among object references, in an array whose declared item type is object.
    sparse[301] = Primitive{std::int64_t{9}};
    const ObjectRef objects =
        m.Add(ArrayObject{ArrayShape::Single, {600}, {}, MemberType::OfObject(), sparse});
    // The same object fills both places on purpose: as a value type it must come back as two
    // separate copies.
    const ObjectRef values = m.Add(ArrayObject{
        ArrayShape::Single, {2}, {}, MemberType::OfClass("Outer", kLib), {outer, outer}});
    // The root goes in last because it refers to all the arrays above, so it is not the first
    // object of the table. It is also the one class here without a library.
    m.root =
        m.Add(ClassObject{"Arrays",
                          std::nullopt,
                          false,
                          {{"jagged", MemberType::OfClass("System.Int32[][]", kLib), jagged},
                           {"cube", MemberType::OfClass("System.Double[,,]", kLib), rectangular},
                           {"strings", MemberType::OfStringArray(), strings},
                           {"objects", MemberType::OfObjectArray(), objects},
                           {"values", MemberType::OfClass("Outer[]", kLib), values},
                           {"boxed", MemberType::OfObject(), Primitive{char32_t{U'x'}}}}});
    return m;
}

// Value-type objects are copied wherever they are reached, so the graph read back holds one
// object per place; the rest of the graph, sharing included, is as written.
TEST(NrbfRoundTrip, ReadsBackWhatItWrote) {
    struct Case {
        const char* name;
        Message message;
    };
    Case cases[] = {
        {"every primitive", EveryPrimitive()}, {"a cycle", Cycle()}, {"arrays", Arrays()}};
    for (auto& c : cases) {
        const auto written = Write(c.message);
        // Stops the test at a failed write, since the next step dereferences the bytes.
        ASSERT_TRUE(written) << c.name << ": " << written.error;
        const auto read = Read(*written.bytes);
        ASSERT_TRUE(read) << c.name << ": " << read.error;
        // Written again, the graph read back gives the very same bytes.
        const auto again = Write(*read.message);
        ASSERT_TRUE(again) << c.name << ": " << again.error;
        EXPECT_EQ(*again.bytes, *written.bytes) << c.name;
        // The arrays cannot pass SameGraph: one Outer object is referred to from four places and
        // comes back as four. The second of them would already count as shared differently. For
        // this case the equal bytes above are the check.
        if (std::string(c.name) != "arrays") {
            std::string why;
            EXPECT_TRUE(nrbftest::SameGraph(c.message, *read.message, &why))
                << c.name << ": " << why;
        }
    }
}

TEST(NrbfRoundTrip, KeepsValueTypesApartAndReferenceTypesShared) {
    const Message original = Arrays();
    const auto read = Read(*Write(original).bytes);
    ASSERT_TRUE(read) << read.error;
    const Message& m = *read.message;
    const auto& root = std::get<ClassObject>(m[m.root]);
    const auto& values = std::get<ArrayObject>(m[std::get<ObjectRef>(root.Find("values")->value)]);
    ASSERT_EQ(values.items.size(), 2u);
    // The one Outer value, written inline twice, reads back as two equal values.
    const auto first = std::get<ObjectRef>(values.items[0]);
    const auto second = std::get<ObjectRef>(values.items[1]);
    EXPECT_NE(first, second);
    // Gives both the reference and a copy of the object, so that identity and contents can be
    // compared apart: the references must differ while the objects are equal.
    auto inner = [&](ObjectRef outer) {
        const auto& value = std::get<ClassObject>(m[outer]).Find("inner")->value;
        return std::make_pair(std::get<ObjectRef>(value),
                              std::get<ClassObject>(m[std::get<ObjectRef>(value)]));
    };
    EXPECT_NE(inner(first).first, inner(second).first);
    EXPECT_EQ(inner(first).second, inner(second).second);
    EXPECT_EQ(inner(first).second.Find("v")->value, Value{Primitive{5}});
    const auto& strings =
        std::get<ArrayObject>(m[std::get<ObjectRef>(root.Find("strings")->value)]);
    EXPECT_EQ(strings.items[0], strings.items[2]);  // "hello" is one object
    const auto& cube = std::get<ArrayObject>(m[std::get<ObjectRef>(root.Find("cube")->value)]);
    EXPECT_EQ(cube.lengths, (std::vector<std::int32_t>{2, 3, 4}));
    EXPECT_EQ(cube.lowerBounds, (std::vector<std::int32_t>{-1, 0, 5}));
    // The last of the 24 items, so the whole flat list came back in order.
    EXPECT_EQ(cube.items[23], Value{Primitive{23.0 / 4}});
}

// Compares bit patterns because float equality fails here both ways: a NaN is unequal to itself,
// and -0.0f equals 0.0f, so a lost sign would pass. The list also holds the smallest subnormal,
// the largest finite float and an infinity.
TEST(NrbfRoundTrip, KeepsFloatingPointBitsExactly) {
    for (float value : {0.0f, -0.0f, 1e-45f, 3.4028235e38f, std::nanf(""), -INFINITY}) {
        Message m;
        m.root = m.Add(ClassObject{"F", kLib, false, {PrimitiveMember("f", value)}});
        const auto read = Read(*Write(m).bytes);
        ASSERT_TRUE(read) << read.error;
        const auto& f = std::get<ClassObject>(read.message->operator[](read.message->root));
        // std::get throws if the value came back as another type, such as a double, so the type is
        // checked along with the bits.
        const float back = std::get<float>(std::get<Primitive>(f.ValueAt(0)));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(value));
    }
}

}  // namespace
