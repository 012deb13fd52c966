#ifndef PROXY_BASE_VALUES_H_
#define PROXY_BASE_VALUES_H_

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "proxy/base/utf_string_conversions.h"

// A small tree of typed values. Containers own their children and delete
// them when destroyed, cleared, or when a child is replaced by another value.

namespace base
{

class DictionaryValue;
class ListValue;

class Value
{
public:
    enum Type {
        TYPE_NULL = 0,
        TYPE_BOOLEAN,
        TYPE_INTEGER,
        TYPE_DOUBLE,
        TYPE_STRING,
        TYPE_BINARY,
        TYPE_DICTIONARY,
        TYPE_LIST,
    };

    static Value *CreateNullValue();

    virtual ~Value();

    Type GetType() const { return type_; }
    bool IsType(Type type) const { return type == type_; }

    // Every getter accepts a null output and then only tells whether the type fits.
    virtual bool GetAsBoolean(bool *out_value) const;
    virtual bool GetAsInteger(int *out_value) const;
    virtual bool GetAsDouble(double *out_value) const;
    virtual bool GetAsString(string16 *out_value) const;
    virtual bool GetAsString(std::string *out_value) const;
    virtual bool GetAsList(ListValue **out_value);
    virtual bool GetAsList(const ListValue **out_value) const;
    virtual bool GetAsDictionary(DictionaryValue **out_value);
    virtual bool GetAsDictionary(const DictionaryValue **out_value) const;

    virtual Value *DeepCopy() const;
    virtual bool Equals(const Value *other) const;

protected:
    explicit Value(Type type);

private:
    Value();
    Type type_;

    Value(const Value &) = delete;
    Value &operator=(const Value &) = delete;
};

class FundamentalValue : public Value
{
public:
    explicit FundamentalValue(bool in_value);
    explicit FundamentalValue(int in_value);
    // A value that is not finite is stored as 0.0.
    explicit FundamentalValue(double in_value);
    ~FundamentalValue() override;

    bool GetAsBoolean(bool *out_value) const override;
    bool GetAsInteger(int *out_value) const override;
    bool GetAsDouble(double *out_value) const override;
    Value *DeepCopy() const override;
    bool Equals(const Value *other) const override;

private:
    union {
        bool boolean_value_;
        int integer_value_;
        double double_value_;
    };
};

class StringValue : public Value
{
public:
    explicit StringValue(const std::string &in_value);
    ~StringValue() override;

    bool GetAsString(string16 *out_value) const override;
    bool GetAsString(std::string *out_value) const override;
    Value *DeepCopy() const override;
    bool Equals(const Value *other) const override;

private:
    std::string value_;
};

class DictionaryValue : public Value
{
public:
    DictionaryValue();
    ~DictionaryValue() override;

    bool GetAsDictionary(DictionaryValue **out_value) override;
    bool GetAsDictionary(const DictionaryValue **out_value) const override;

    bool empty() const { return dictionary_.empty(); }
    size_t size() const { return dictionary_.size(); }
    void Clear();

    // Splits the path at each "." and makes missing or non-dictionary
    // intermediate entries into new dictionaries.
    void Set(const std::string &path, Value *in_value);
    // Stores under the key as given, dots included.
    void SetByKey(const std::string &key, Value *in_value);
    void SetInteger(const std::string &path, int in_value);
    void SetString(const std::string &path, const std::string &in_value);

    bool Get(const std::string &path, const Value **out_value) const;
    bool Get(const std::string &path, Value **out_value);
    bool GetByKey(const std::string &key, const Value **out_value) const;
    bool GetByKey(const std::string &key, Value **out_value);

    Value *DeepCopy() const override;
    bool Equals(const Value *other) const override;

    // With an out value the caller takes the removed value; otherwise it is deleted.
    virtual bool Remove(const std::string &path, Value **out_value);
    virtual bool RemoveByKey(const std::string &key, Value **out_value);
    virtual void Swap(DictionaryValue *other);

private:
    typedef std::map<std::string, Value *> ValueMap;
    ValueMap dictionary_;
};

class ListValue : public Value
{
public:
    ListValue();
    ~ListValue() override;

    bool GetAsList(ListValue **out_value) override;
    bool GetAsList(const ListValue **out_value) const override;

    size_t GetSize() const { return list_.size(); }
    bool empty() const { return list_.empty(); }
    void Clear();

    void Append(Value *in_value);
    // Pads with null values when the index lies beyond the end.
    bool Set(size_t index, Value *in_value);
    bool Get(size_t index, const Value **out_value) const;

    Value *DeepCopy() const override;
    bool Equals(const Value *other) const override;

private:
    std::vector<Value *> list_;
};

} // namespace base

#endif // PROXY_BASE_VALUES_H_
