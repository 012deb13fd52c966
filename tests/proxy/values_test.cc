/*
 * Checks the Value tree: dictionaries addressed by dotted path or by plain key, lists, scalars,
 * deep copies and comparison. Containers own the raw pointers stored in them, so values are made
 * with new and never deleted here, while whatever a call hands back to the caller goes into a
 * unique_ptr. Lookups take a null out pointer when only presence matters, and the casts on those
 * nulls pick one of the overloads. MakeSample builds the mixed tree on which the copy and equality
 * checks rest.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "proxy/base/values.h"

using base::DictionaryValue;
using base::FundamentalValue;
using base::ListValue;
using base::StringValue;
using base::Value;

namespace
{

TEST(DictionaryValue, DottedPathsMakeAndReplaceDictionaries)
{
    DictionaryValue root;
    // With an empty root, this one call also makes the dictionaries a and a.b, so each prefix of
    // the path can be looked up by itself below.
    root.SetInteger("a.b.c", 5);
    Value *a = nullptr;
    DictionaryValue *a_dict = nullptr;
    ASSERT_TRUE(root.Get("a", &a));
    ASSERT_TRUE(a->GetAsDictionary(&a_dict));
    ASSERT_TRUE(root.Get("a.b", static_cast<Value **>(nullptr)));
    const Value *c = nullptr;
    ASSERT_TRUE(root.Get("a.b.c", &c));
    int number = 0;
    EXPECT_TRUE(c->GetAsInteger(&number));
    EXPECT_EQ(5, number);

    // Setting a.b to an integer deletes the dictionary a.b with its content.
    root.SetInteger("a.b", 9);
    EXPECT_FALSE(root.Get("a.b.c", static_cast<const Value **>(nullptr)));
    // The node that c pointed to went away with the old a.b, so c has to be fetched again before
    // it is used.
    ASSERT_TRUE(root.Get("a.b", &c));
    EXPECT_TRUE(c->IsType(Value::TYPE_INTEGER));

    // A non-dictionary in the middle of a path is replaced by a dictionary.
    root.SetString("a.b.d", "text");
    std::string text;
    ASSERT_TRUE(root.Get("a.b.d", &c));
    EXPECT_TRUE(c->GetAsString(&text));
    EXPECT_EQ("text", text);
}

TEST(DictionaryValue, KeysWithDotsAreStoredAsGiven)
{
    DictionaryValue root;
    root.SetByKey("a.b", new FundamentalValue(true));
    // Get splits its path at the dot and looks for b inside a, while SetByKey stored one entry
    // whose key is the whole text "a.b".
    EXPECT_FALSE(root.Get("a.b", static_cast<const Value **>(nullptr)));
    EXPECT_TRUE(root.GetByKey("a.b", static_cast<const Value **>(nullptr)));
    EXPECT_TRUE(root.RemoveByKey("a.b", nullptr));
    EXPECT_TRUE(root.empty());
}

TEST(DictionaryValue, StoringTheSameValueAgainKeepsIt)
{
    DictionaryValue root;
    Value *value = new StringValue("kept");
    root.SetByKey("k", value);
    // Storing over an entry deletes the old value. Here old and new are the same object, so a
    // store that deleted first would leave a dangling pointer in the dictionary.
    root.SetByKey("k", value);
    root.Set("k", value);
    const Value *stored = nullptr;
    ASSERT_TRUE(root.GetByKey("k", &stored));
    EXPECT_EQ(value, stored);
    std::string text;
    EXPECT_TRUE(stored->GetAsString(&text)); // Reading freed memory would trip AddressSanitizer.
    EXPECT_EQ("kept", text);

    ListValue list;
    Value *element = new FundamentalValue(1);
    list.Append(element);
    // The list has to make the same exception when an index is set to the element it already
    // holds.
    EXPECT_TRUE(list.Set(0, element));
    const Value *got = nullptr;
    ASSERT_TRUE(list.Get(0, &got));
    EXPECT_TRUE(got->GetAsInteger(nullptr));
}

TEST(DictionaryValue, RemoveHandsOverOrDeletes)
{
    DictionaryValue root;
    root.SetInteger("x.y", 1);
    root.SetInteger("x.z", 2);
    Value *taken = nullptr;
    ASSERT_TRUE(root.Remove("x.y", &taken));
    // With an out pointer, Remove passes ownership to the caller; with null it deletes the value
    // itself.
    std::unique_ptr<Value> owned(taken);
    EXPECT_TRUE(owned->IsType(Value::TYPE_INTEGER));
    EXPECT_TRUE(root.Remove("x.z", nullptr));
    EXPECT_FALSE(root.Remove("x.z", nullptr));
    EXPECT_FALSE(root.Remove("nope.z", nullptr));

    DictionaryValue other;
    other.SetInteger("only", 3);
    root.Swap(&other);
    EXPECT_TRUE(root.GetByKey("only", static_cast<const Value **>(nullptr)));
    // Remove took y and z but left their parent in place, so x is still there as an empty
    // dictionary and moves to other in the swap.
    EXPECT_TRUE(other.GetByKey("x", static_cast<const Value **>(nullptr)));
    root.Clear();
    EXPECT_TRUE(root.empty());
}

TEST(FundamentalValue, GettersAndNonFiniteDoubles)
{
    const double kNonFinite[] = {std::nan(""), std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity()};
    for (double input : kNonFinite) {
        FundamentalValue value(input);
        // Starts at a value other than the expected 0.0, so a getter that returns true without
        // writing is caught.
        double out = 1.0;
        EXPECT_TRUE(value.GetAsDouble(&out));
        EXPECT_EQ(0.0, out);
    }
    FundamentalValue integer(4);
    double as_double = 0;
    // An integer is readable as a double, but it does not turn into a boolean or a string.
    EXPECT_TRUE(integer.GetAsDouble(&as_double));
    EXPECT_EQ(4.0, as_double);
    EXPECT_FALSE(integer.GetAsBoolean(nullptr));
    EXPECT_FALSE(integer.GetAsString(static_cast<std::string *>(nullptr)));

    // UTF-8 input: C3 A9 encodes U+00E9, so these five bytes become three UTF-16 units.
    StringValue wide("\xC3\xA9t\xC3\xA9");
    base::string16 text;
    EXPECT_TRUE(wide.GetAsString(&text));
    EXPECT_EQ(u"\u00E9t\u00E9", text);
}

TEST(ListValue, SetBeyondTheEndPadsWithNulls)
{
    ListValue list;
    EXPECT_FALSE(list.Set(0, nullptr));
    // Index 3 of an empty list fills slots 0 to 2 with null values and gives a size of 4, which
    // makes index 4 the first one out of range.
    ASSERT_TRUE(list.Set(3, new FundamentalValue(8)));
    ASSERT_EQ(4u, list.GetSize());
    for (size_t i = 0; i < 3; ++i) {
        const Value *value = nullptr;
        ASSERT_TRUE(list.Get(i, &value));
        EXPECT_TRUE(value->IsType(Value::TYPE_NULL));
    }
    const Value *last = nullptr;
    ASSERT_TRUE(list.Get(3, &last));
    EXPECT_TRUE(last->IsType(Value::TYPE_INTEGER));
    EXPECT_FALSE(list.Get(4, &last));
}

// The caller owns the result. Two calls give separate trees with equal content, which lets a test
// change one entry and compare.
DictionaryValue *MakeSample()
{
    DictionaryValue *dict = new DictionaryValue;
    dict->SetInteger("buckets.count", 3);
    dict->SetString("name", "Proxy.Problems");
    dict->Set("flag", new FundamentalValue(true));
    dict->Set("ratio", new FundamentalValue(0.5));
    dict->Set("nothing", Value::CreateNullValue());
    ListValue *list = new ListValue;
    list->Append(new FundamentalValue(1));
    DictionaryValue *inner = new DictionaryValue;
    inner->SetInteger("x", 2);
    list->Append(inner);
    dict->Set("list", list);
    return dict;
}

TEST(Values, DeepCopyAndEquality)
{
    std::unique_ptr<DictionaryValue> original(MakeSample());
    std::unique_ptr<Value> copy(original->DeepCopy());
    EXPECT_TRUE(original->Equals(copy.get()));
    EXPECT_TRUE(copy->Equals(original.get()));

    // The copy is deep: changing it leaves the original alone.
    DictionaryValue *copied_dict = nullptr;
    // GetAsDictionary and GetAsList give pointers into the same tree; copy still owns everything
    // reached through them.
    ASSERT_TRUE(copy->GetAsDictionary(&copied_dict));
    Value *copied_list = nullptr;
    ASSERT_TRUE(copied_dict->Get("list", &copied_list));
    ListValue *list = nullptr;
    ASSERT_TRUE(copied_list->GetAsList(&list));
    list->Set(0, new FundamentalValue(2));
    EXPECT_FALSE(original->Equals(copy.get()));

    // Each replacement is allocated here once and becomes the property of the sample it is set in,
    // so a row can be used only once.
    const struct {
        const char *name;
        const char *path;
        Value *replacement;
    } differences[] = {
        {"another type", "buckets.count", new StringValue("3")},
        {"another integer", "buckets.count", new FundamentalValue(4)},
        {"another string", "name", new StringValue("Proxy.Other")},
        {"double vs integer", "ratio", new FundamentalValue(1)},
        {"extra key", "extra", Value::CreateNullValue()},
        {"bool", "flag", new FundamentalValue(false)},
    };
    for (const auto &d : differences) {
        std::unique_ptr<DictionaryValue> changed(MakeSample());
        changed->Set(d.path, d.replacement);
        EXPECT_FALSE(original->Equals(changed.get())) << d.name;
    }

    // The lists agree up to the end of the shorter one, so only a comparison of lengths tells them
    // apart.
    ListValue shorter;
    shorter.Append(new FundamentalValue(1));
    ListValue longer;
    longer.Append(new FundamentalValue(1));
    longer.Append(Value::CreateNullValue());
    EXPECT_FALSE(shorter.Equals(&longer));
    std::unique_ptr<Value> longer_copy(longer.DeepCopy());
    EXPECT_TRUE(longer.Equals(longer_copy.get()));

    std::unique_ptr<Value> null_value(Value::CreateNullValue());
    std::unique_ptr<Value> null_copy(null_value->DeepCopy());
    EXPECT_TRUE(null_value->Equals(null_copy.get()));
    EXPECT_FALSE(null_value->Equals(&shorter));
}

} // namespace
