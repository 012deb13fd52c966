/*
 * Implements a tree of typed values in which dictionaries and lists own their children through raw
 * pointers. Callers probe a value through the GetAs methods, which the base class refuses and each
 * subclass overrides for the types it can supply. Setters take ownership of what they are given,
 * getters lend pointers that stay in the tree, and Remove can hand a value back. DeepCopy and
 * Equals recurse through the containers by virtual calls, and dotted paths are resolved one
 * dictionary at a time.
 */
#include "proxy/base/values.h"

#include <cmath>

#include "proxy/base/logging.h"

namespace base
{

Value *Value::CreateNullValue()
{
    return new Value(TYPE_NULL);
}

Value::Value(Type type) : type_(type) {}

Value::~Value() {}

// The base getters fail without touching the output, so a caller's variable keeps its earlier
// content when the type does not fit.
bool Value::GetAsBoolean(bool *) const
{
    return false;
}
bool Value::GetAsInteger(int *) const
{
    return false;
}
bool Value::GetAsDouble(double *) const
{
    return false;
}
bool Value::GetAsString(string16 *) const
{
    return false;
}
bool Value::GetAsString(std::string *) const
{
    return false;
}
bool Value::GetAsList(ListValue **)
{
    return false;
}
bool Value::GetAsList(const ListValue **) const
{
    return false;
}
bool Value::GetAsDictionary(DictionaryValue **)
{
    return false;
}
bool Value::GetAsDictionary(const DictionaryValue **) const
{
    return false;
}

// The caller owns the returned copy. A new subclass must override this, or its copies would turn
// into null values.
Value *Value::DeepCopy() const
{
    // Only the null value is a plain Value; the subclasses copy themselves.
    DCHECK(IsType(TYPE_NULL));
    return CreateNullValue();
}

bool Value::Equals(const Value *other) const
{
    DCHECK(IsType(TYPE_NULL));
    return other && other->IsType(TYPE_NULL);
}

// The type tag set by the constructor tells which union member is active; the other methods
// consult it before reading the union.
FundamentalValue::FundamentalValue(bool in_value) : Value(TYPE_BOOLEAN), boolean_value_(in_value) {}

FundamentalValue::FundamentalValue(int in_value) : Value(TYPE_INTEGER), integer_value_(in_value) {}

FundamentalValue::FundamentalValue(double in_value) : Value(TYPE_DOUBLE), double_value_(in_value)
{
    // Besides having no JSON form, a stored NaN would make a value unequal to itself in Equals.
    if (!std::isfinite(double_value_)) {
        DCHECK(false) << "Non-finite (i.e. NaN or positive/negative infinity) "
                      << "values cannot be represented in JSON";
        double_value_ = 0.0;
    }
}

FundamentalValue::~FundamentalValue() {}

bool FundamentalValue::GetAsBoolean(bool *out_value) const
{
    if (out_value && IsType(TYPE_BOOLEAN))
        *out_value = boolean_value_;
    return IsType(TYPE_BOOLEAN);
}

bool FundamentalValue::GetAsInteger(int *out_value) const
{
    if (out_value && IsType(TYPE_INTEGER))
        *out_value = integer_value_;
    return IsType(TYPE_INTEGER);
}

// Integers widen to double here, but GetAsInteger does not accept a double, so no fraction is
// dropped silently.
bool FundamentalValue::GetAsDouble(double *out_value) const
{
    if (out_value && IsType(TYPE_DOUBLE))
        *out_value = double_value_;
    else if (out_value && IsType(TYPE_INTEGER))
        *out_value = integer_value_;
    return IsType(TYPE_DOUBLE) || IsType(TYPE_INTEGER);
}

Value *FundamentalValue::DeepCopy() const
{
    // The static type of the member passed selects the constructor overload, and with it the type
    // tag of the copy.
    switch (GetType()) {
    case TYPE_BOOLEAN:
        return new FundamentalValue(boolean_value_);
    case TYPE_INTEGER:
        return new FundamentalValue(integer_value_);
    case TYPE_DOUBLE:
        return new FundamentalValue(double_value_);
    default:
        DCHECK(false);
        return CreateNullValue();
    }
}

bool FundamentalValue::Equals(const Value *other) const
{
    // Types must match before contents are compared, so integer 1 and double 1.0 are unequal even
    // though GetAsDouble accepts both.
    if (!other || other->GetType() != GetType())
        return false;
    switch (GetType()) {
    case TYPE_BOOLEAN: {
        bool lhs, rhs;
        return GetAsBoolean(&lhs) && other->GetAsBoolean(&rhs) && lhs == rhs;
    }
    case TYPE_INTEGER: {
        int lhs, rhs;
        return GetAsInteger(&lhs) && other->GetAsInteger(&rhs) && lhs == rhs;
    }
    case TYPE_DOUBLE: {
        double lhs, rhs;
        return GetAsDouble(&lhs) && other->GetAsDouble(&rhs) && lhs == rhs;
    }
    default:
        DCHECK(false);
        return false;
    }
}

// The text is stored byte for byte. UTF-8 is expected because the wide getter decodes it, where a
// malformed sequence would come out as a replacement character.
StringValue::StringValue(const std::string &in_value) : Value(TYPE_STRING), value_(in_value)
{
    DCHECK(IsStringUTF8(in_value));
}

StringValue::~StringValue() {}

bool StringValue::GetAsString(string16 *out_value) const
{
    // Converted afresh on each call that supplies an output; no wide copy is kept.
    if (out_value)
        *out_value = UTF8ToWide(value_);
    return true;
}

bool StringValue::GetAsString(std::string *out_value) const
{
    if (out_value)
        *out_value = value_;
    return true;
}

Value *StringValue::DeepCopy() const
{
    return new StringValue(value_);
}

bool StringValue::Equals(const Value *other) const
{
    if (!other || other->GetType() != GetType())
        return false;
    // Compares the stored bytes, so a composed accented letter differs from the same letter
    // written with a combining mark.
    std::string lhs, rhs;
    return GetAsString(&lhs) && other->GetAsString(&rhs) && lhs == rhs;
}

DictionaryValue::DictionaryValue() : Value(TYPE_DICTIONARY) {}

DictionaryValue::~DictionaryValue()
{
    Clear();
}

bool DictionaryValue::GetAsDictionary(DictionaryValue **out_value)
{
    if (out_value)
        *out_value = this;
    return true;
}

bool DictionaryValue::GetAsDictionary(const DictionaryValue **out_value) const
{
    if (out_value)
        *out_value = this;
    return true;
}

void DictionaryValue::Clear()
{
    // Deleting the values leaves the map nodes intact, so the iterator stays usable. The pointers
    // dangle until clear() drops the entries.
    for (ValueMap::iterator it = dictionary_.begin(); it != dictionary_.end(); ++it)
        delete it->second;
    dictionary_.clear();
}

// Takes ownership of in_value, which must not be null because DeepCopy and Equals dereference each
// child. It must not already belong to another container either, or it would be deleted twice.
void DictionaryValue::SetByKey(const std::string &key, Value *in_value)
{
    // insert does not overwrite an existing key; it returns the entry's position, so the
    // replacement below needs no second lookup.
    std::pair<ValueMap::iterator, bool> inserted = dictionary_.insert(std::make_pair(key, in_value));
    if (inserted.second)
        return;
    // Storing the value that is already there changes nothing; deleting it
    // would leave the entry pointing at freed memory.
    if (inserted.first->second == in_value)
        return;
    delete inserted.first->second;
    inserted.first->second = in_value;
}

// Takes ownership of in_value. For "a.b.c" the loop steps into or creates "a" and then "b", and
// the value is stored under "c".
void DictionaryValue::Set(const std::string &path, Value *in_value)
{
    DCHECK(IsStringUTF8(path));
    DCHECK(in_value);
    std::string current_path(path);
    DictionaryValue *current_dictionary = this;
    for (size_t delimiter_position = current_path.find('.'); delimiter_position != std::string::npos;
         delimiter_position = current_path.find('.')) {
        std::string key(current_path, 0, delimiter_position);
        DictionaryValue *child_dictionary = nullptr;
        ValueMap::iterator found = current_dictionary->dictionary_.find(key);
        // An entry of another type is sacrificed: if "a" holds integer 5, setting "a.b" deletes
        // the 5 and puts a dictionary in its place.
        if (found == current_dictionary->dictionary_.end() ||
            !found->second->GetAsDictionary(&child_dictionary)) {
            child_dictionary = new DictionaryValue;
            // Attached to its parent before the descent, so the tree already owns the new
            // dictionary while deeper levels are filled.
            current_dictionary->SetByKey(key, child_dictionary);
        }
        current_dictionary = child_dictionary;
        current_path.erase(0, delimiter_position + 1);
    }
    // What remains is the last key. It may be empty: "a." stores under the empty key inside "a",
    // and an empty path uses the empty key here.
    current_dictionary->SetByKey(current_path, in_value);
}

void DictionaryValue::SetInteger(const std::string &path, int in_value)
{
    Set(path, new FundamentalValue(in_value));
}

void DictionaryValue::SetString(const std::string &path, const std::string &in_value)
{
    Set(path, new StringValue(in_value));
}

// The pointer handed out is still owned by the dictionary and dies when the entry is replaced,
// removed or cleared.
bool DictionaryValue::GetByKey(const std::string &key, const Value **out_value) const
{
    DCHECK(IsStringUTF8(key));
    ValueMap::const_iterator found = dictionary_.find(key);
    if (found == dictionary_.end())
        return false;
    if (out_value)
        *out_value = found->second;
    return true;
}

bool DictionaryValue::GetByKey(const std::string &key, Value **out_value)
{
    const Value *value = nullptr;
    // The cast picks the const overload; without it this method would call itself. Casting const
    // away afterwards is valid because the map stores non-const pointers.
    bool result = static_cast<const DictionaryValue *>(this)->GetByKey(key, &value);
    if (result && out_value)
        *out_value = const_cast<Value *>(value);
    return result;
}

// Unlike Set, a lookup creates nothing: a missing or non-dictionary step ends it with false. A key
// containing a dot, stored with SetByKey, is out of reach here and needs GetByKey.
bool DictionaryValue::Get(const std::string &path, const Value **out_value) const
{
    DCHECK(IsStringUTF8(path));
    std::string current_path(path);
    const DictionaryValue *current_dictionary = this;
    for (size_t delimiter_position = current_path.find('.'); delimiter_position != std::string::npos;
         delimiter_position = current_path.find('.')) {
        const Value *child = nullptr;
        const DictionaryValue *child_dictionary = nullptr;
        if (!current_dictionary->GetByKey(current_path.substr(0, delimiter_position), &child) ||
            !child->GetAsDictionary(&child_dictionary))
            return false;
        current_dictionary = child_dictionary;
        current_path.erase(0, delimiter_position + 1);
    }
    return current_dictionary->GetByKey(current_path, out_value);
}

bool DictionaryValue::Get(const std::string &path, Value **out_value)
{
    const Value *value = nullptr;
    bool result = static_cast<const DictionaryValue *>(this)->Get(path, &value);
    if (result && out_value)
        *out_value = const_cast<Value *>(value);
    return result;
}

bool DictionaryValue::Remove(const std::string &path, Value **out_value)
{
    DCHECK(IsStringUTF8(path));
    std::string current_path(path);
    DictionaryValue *current_dictionary = this;
    // Splits at the last dot: "a.b.c" looks up the parent "a.b" and removes "c" from it. A parent
    // left empty stays in the tree.
    size_t delimiter_position = current_path.rfind('.');
    if (delimiter_position != std::string::npos) {
        Value *child = nullptr;
        if (!Get(current_path.substr(0, delimiter_position), &child) ||
            !child->GetAsDictionary(&current_dictionary))
            return false;
        current_path.erase(0, delimiter_position + 1);
    }
    return current_dictionary->RemoveByKey(current_path, out_value);
}

bool DictionaryValue::RemoveByKey(const std::string &key, Value **out_value)
{
    DCHECK(IsStringUTF8(key));
    ValueMap::iterator found = dictionary_.find(key);
    if (found == dictionary_.end())
        return false;
    // The pointer is saved first because erase invalidates the iterator.
    Value *removed = found->second;
    dictionary_.erase(found);
    if (out_value)
        *out_value = removed;
    else
        delete removed;
    return true;
}

// Exchanges the maps without copying or deleting a child. Pointers to children remain valid, but
// the other dictionary now owns them.
void DictionaryValue::Swap(DictionaryValue *other)
{
    dictionary_.swap(other->dictionary_);
}

// Copies each child recursively, so the result shares nothing with the source. The caller owns it.
Value *DictionaryValue::DeepCopy() const
{
    DictionaryValue *result = new DictionaryValue;
    for (ValueMap::const_iterator it = dictionary_.begin(); it != dictionary_.end(); ++it)
        result->SetByKey(it->first, it->second->DeepCopy());
    return result;
}

bool DictionaryValue::Equals(const Value *other) const
{
    if (!other || other->GetType() != GetType())
        return false;
    const DictionaryValue *other_dictionary = static_cast<const DictionaryValue *>(other);
    // The map keeps its keys sorted, so walking both in step is enough and insertion order has no
    // effect.
    ValueMap::const_iterator lhs = dictionary_.begin();
    ValueMap::const_iterator rhs = other_dictionary->dictionary_.begin();
    while (lhs != dictionary_.end() && rhs != other_dictionary->dictionary_.end()) {
        if (lhs->first != rhs->first || !lhs->second->Equals(rhs->second))
            return false;
        ++lhs;
        ++rhs;
    }
    // Both walks must end together; otherwise one dictionary holds extra keys beyond the shared
    // ones.
    return lhs == dictionary_.end() && rhs == other_dictionary->dictionary_.end();
}

ListValue::ListValue() : Value(TYPE_LIST) {}

ListValue::~ListValue()
{
    Clear();
}

bool ListValue::GetAsList(ListValue **out_value)
{
    if (out_value)
        *out_value = this;
    return true;
}

bool ListValue::GetAsList(const ListValue **out_value) const
{
    if (out_value)
        *out_value = this;
    return true;
}

void ListValue::Clear()
{
    for (size_t i = 0; i < list_.size(); ++i)
        delete list_[i];
    list_.clear();
}

// The list takes ownership, so the same pointer must not be appended twice: Clear would delete it
// twice.
void ListValue::Append(Value *in_value)
{
    DCHECK(in_value);
    list_.push_back(in_value);
}

bool ListValue::Set(size_t index, Value *in_value)
{
    // A null pointer is refused before anything changes, so no padding is added for it.
    if (!in_value)
        return false;
    if (index < list_.size()) {
        // The same value stored again at its own index stays as it is.
        if (list_[index] == in_value)
            return true;
        delete list_[index];
        list_[index] = in_value;
        return true;
    }
    // With 2 entries, storing at index 5 adds nulls at 2, 3 and 4, and the Append after the loop
    // lands on 5.
    while (list_.size() < index)
        Append(CreateNullValue());
    Append(in_value);
    return true;
}

// Lends the element, which the list may delete on a later Set or Clear. On a bad index the output
// is untouched.
bool ListValue::Get(size_t index, const Value **out_value) const
{
    if (index >= list_.size())
        return false;
    if (out_value)
        *out_value = list_[index];
    return true;
}

Value *ListValue::DeepCopy() const
{
    ListValue *result = new ListValue;
    for (size_t i = 0; i < list_.size(); ++i)
        result->Append(list_[i]->DeepCopy());
    return result;
}

bool ListValue::Equals(const Value *other) const
{
    if (!other || other->GetType() != GetType())
        return false;
    const ListValue *other_list = static_cast<const ListValue *>(other);
    // Equal sizes keep the index below valid for both lists. Order matters here, unlike in a
    // dictionary.
    if (list_.size() != other_list->list_.size())
        return false;
    for (size_t i = 0; i < list_.size(); ++i) {
        if (!list_[i]->Equals(other_list->list_[i]))
            return false;
    }
    return true;
}

} // namespace base
