#include "engine/nrbf/Writer.h"

#include <gtest/gtest.h>

#include "NrbfTestSupport.h"

namespace {

using namespace engine::nrbf;
using nrbftest::Bytes;
using nrbftest::Hex;

const std::string kLib = "Lib";

MemberType Node() {
    return MemberType::OfClass("Demo.Node", kLib);
}

ObjectRef AddKind(Message& message, std::int32_t value) {
    return message.Add(ClassObject{
        "Demo.Kind",
        kLib,
        true,
        {{"value__", MemberType::OfPrimitive(PrimitiveType::Int32), Primitive{value}}}});
}

ClassObject MakeNode(std::int32_t id, Value label, ObjectRef kind, Value next, Value items) {
    return ClassObject{"Demo.Node",
                       kLib,
                       false,
                       {{"id", MemberType::OfPrimitive(PrimitiveType::Int32), Primitive{id}},
                        {"label", MemberType::OfString(), label},
                        {"kind", MemberType::OfClass("Demo.Kind", kLib), kind},
                        {"next", Node(), next},
                        {"items", MemberType::OfClass("Demo.Node[]", kLib), items}}};
}

std::vector<std::uint8_t> Encode(const Message& message) {
    const auto outcome = Write(message);
    EXPECT_TRUE(outcome) << outcome.error;
    return outcome.bytes.value_or(std::vector<std::uint8_t>{});
}

// The layout of a small graph, checked byte by byte: one library numbered right after the root,
// a string written inline where it is first met and referred to after, an inline value type with
// a negative id and its class reused through ClassWithId, queued objects in breadth-first order,
// numbers used up by back-references except for the same object asked for twice in a row, and a
// run of nulls packed into one record.
TEST(NrbfWriter, LaysOutAGraphAsTheReferenceSerializerDoes) {
    Message message;
    const ObjectRef label = message.Add(StringObject{"hi"});
    const ObjectRef second = message.Add(ClassObject{});
    const ObjectRef third = message.Add(ClassObject{});
    const ObjectRef items = message.Add(ArrayObject{
        ArrayShape::Single, {6}, {}, Node(), {second, Null{}, Null{}, Null{}, second, third}});
    message[second] = MakeNode(8, label, AddKind(message, 3), Null{}, Null{});
    message[third] = MakeNode(9, Null{}, AddKind(message, 0), Null{}, Null{});
    message.root = message.Add(MakeNode(7, label, AddKind(message, 2), second, items));

    const auto nodeTypes = [] {
        Bytes b;
        b.Str("id").Str("label").Str("kind").Str("next").Str("items");
        b.U8(0).U8(1).U8(4).U8(4).U8(4);
        b.U8(8).Str("Demo.Kind").I32(2).Str("Demo.Node").I32(2).Str("Demo.Node[]").I32(2);
        return b;
    }();
    Bytes expected;
    expected.Header().Library(2, kLib);
    // The root, 1: label "hi" inline as 3, kind inline as -4, next -> 5, items -> 6.
    expected.U8(5).I32(1).Str("Demo.Node").I32(5).Append(nodeTypes).I32(2);
    expected.I32(7);
    expected.U8(6).I32(3).Str("hi");
    expected.U8(5).I32(-4).Str("Demo.Kind").I32(1).Str("value__").U8(0).U8(8).I32(2).I32(2);
    expected.Reference(5).Reference(6);
    // Node 5 reuses the root's class; its label refers back to 3 and uses up 7; kind is -8.
    expected.U8(1).I32(5).I32(1).I32(8).Reference(3);
    expected.U8(1).I32(-8).I32(-4).I32(3);
    expected.U8(10).U8(10);
    // The array 6: item 0 refers back to 5 (using up 9), three nulls, 5 again straight after
    // (no number), then node 10.
    expected.U8(7).I32(6).U8(0).I32(1).I32(6).U8(4).Str("Demo.Node").I32(2);
    expected.Reference(5).U8(13).U8(3).Reference(5).Reference(10);
    // Node 10: no label, kind -11.
    expected.U8(1).I32(10).I32(1).I32(9).U8(10);
    expected.U8(1).I32(-11).I32(-4).I32(0);
    expected.U8(10).U8(10);
    expected.End();

    const auto bytes = Encode(message);
    EXPECT_EQ(bytes, expected.data) << "written:\n"
                                    << Hex(bytes) << "\nexpected:\n"
                                    << Hex(expected.data);
}

// Runs of null items: one is ObjectNull, up to 255 ObjectNullMultiple256, more ObjectNullMultiple.
TEST(NrbfWriter, PacksRunsOfNullItemsByLength) {
    struct Case {
        std::size_t run;
        Bytes record;
    };
    Case cases[] = {
        {1, Bytes().U8(10)},
        {2, Bytes().U8(13).U8(2)},
        {255, Bytes().U8(13).U8(255)},
        {256, Bytes().U8(14).I32(256)},
        {70000, Bytes().U8(14).I32(70000)},
    };
    for (const auto& c : cases) {
        Message message;
        const ObjectRef text = message.Add(StringObject{"x"});
        std::vector<Value> items(c.run, Null{});
        items.push_back(text);
        message.root = message.Add(ArrayObject{ArrayShape::Single,
                                               {static_cast<std::int32_t>(items.size())},
                                               {},
                                               MemberType::OfString(),
                                               items});
        Bytes expected;
        expected.Header().U8(17).I32(1).I32(static_cast<std::int32_t>(c.run + 1));
        expected.Append(c.record).U8(6).I32(2).Str("x").End();
        EXPECT_EQ(Encode(message), expected.data) << "run of " << c.run;
    }
}

// Single-dimensional primitive arrays take their compact record; other shapes and lower bounds
// take BinaryArray with raw items in row-major order; a primitive behind an object member is typed.
TEST(NrbfWriter, ChoosesTheArrayRecordByShapeAndElementType) {
    auto i32 = [](std::int32_t v) { return Value{Primitive{v}}; };
    Message message;
    const ObjectRef flat = message.Add(ArrayObject{ArrayShape::Single,
                                                   {3},
                                                   {},
                                                   MemberType::OfPrimitive(PrimitiveType::Int32),
                                                   {i32(1), i32(-2), i32(3)}});
    const ObjectRef grid = message.Add(ArrayObject{
        ArrayShape::Rectangular,
        {2, 3},
        {0, 1},
        MemberType::OfPrimitive(PrimitiveType::Int16),
        {Primitive{std::int16_t{0}}, Primitive{std::int16_t{1}}, Primitive{std::int16_t{2}},
         Primitive{std::int16_t{10}}, Primitive{std::int16_t{11}}, Primitive{std::int16_t{12}}}});
    message.root =
        message.Add(ClassObject{"Holder",
                                std::nullopt,
                                false,
                                {{"flat", MemberType::OfPrimitiveArray(PrimitiveType::Int32), flat},
                                 {"grid", MemberType::OfObject(), grid},
                                 {"any", MemberType::OfObject(), Primitive{2.5}}}});

    Bytes expected;
    expected.Header();
    expected.U8(4).I32(1).Str("Holder").I32(3).Str("flat").Str("grid").Str("any");
    expected.U8(7).U8(2).U8(2).U8(8);
    expected.Reference(2).Reference(3);
    expected.U8(8).U8(6).I32(0).I32(0x40040000);  // 2.5 as a double
    expected.U8(15).I32(2).I32(3).U8(8).I32(1).I32(-2).I32(3);
    expected.U8(7).I32(3).U8(5).I32(2).I32(2).I32(3).I32(0).I32(1).U8(0).U8(7);
    for (int v : {0, 1, 2, 10, 11, 12}) {
        expected.U8(v).U8(0);
    }
    expected.End();
    const auto bytes = Encode(message);
    EXPECT_EQ(bytes, expected.data) << Hex(bytes);
}

TEST(NrbfWriter, RefusesAMessageThatContradictsItself) {
    struct Case {
        const char* what;
        Message message;
    };
    std::vector<Case> cases;
    auto holder = [](Member member) {
        return ClassObject{"Holder", kLib, false, {std::move(member)}};
    };
    {
        Message m;
        m.root =
            m.Add(holder({"n", MemberType::OfPrimitive(PrimitiveType::Int32), Primitive{1.5f}}));
        cases.push_back({"a float for an Int32 member", std::move(m)});
    }
    {
        Message m;
        m.root = m.Add(holder({"n", MemberType::OfString(), Primitive{1}}));
        cases.push_back({"a primitive for a string member", std::move(m)});
    }
    {
        Message m;
        m.root = m.Add(holder({"n", MemberType::OfObject(), ObjectRef{42}}));
        cases.push_back({"a reference outside the table", std::move(m)});
    }
    {
        Message m;
        const ObjectRef loop = m.Add(ClassObject{});
        m[loop] =
            ClassObject{"Loop", kLib, true, {{"self", MemberType::OfClass("Loop", kLib), loop}}};
        m.root = m.Add(holder({"v", MemberType::OfClass("Loop", kLib), loop}));
        cases.push_back({"a value type that contains itself", std::move(m)});
    }
    {
        // Deeper than a reader accepts: 40 value types, each inside the next.
        Message m;
        Value inner = Null{};
        for (int i = 0; i < 40; ++i) {
            inner =
                m.Add(ClassObject{"V", kLib, true, {{"v", MemberType::OfClass("V", kLib), inner}}});
        }
        m.root = m.Add(holder({"v", MemberType::OfClass("V", kLib), inner}));
        cases.push_back({"value types nested too deeply", std::move(m)});
    }
    {
        Message m;
        m.root = m.Add(ArrayObject{ArrayShape::Rectangular,
                                   {2, 2},
                                   {},
                                   MemberType::OfPrimitive(PrimitiveType::Int32),
                                   {Primitive{1}, Primitive{2}, Primitive{3}}});
        cases.push_back({"lengths that do not match the items", std::move(m)});
    }
    {
        Message m;
        m.root = m.Add(holder({"s", MemberType::OfString(), m.Add(StringObject{"\xff"})}));
        cases.push_back({"a string that is not UTF-8", std::move(m)});
    }
    for (const auto& c : cases) {
        const auto outcome = Write(c.message);
        EXPECT_FALSE(outcome) << c.what;
        EXPECT_FALSE(outcome.error.empty()) << c.what;
    }
}

}  // namespace
