#ifndef PROXY_BASE_FILE_PATH_H_
#define PROXY_BASE_FILE_PATH_H_

#include <string>

#include "proxy/base/string_slice.h"

namespace base
{

// A path in 8-bit UTF-8 with "/" as the only separator, kept as given: no
// normalisation happens on construction or when appending.
class FilePath
{
public:
    typedef std::string StringType;
    typedef char CharType;

    static const CharType kSeparators[];
    static const CharType kCurrentDirectory[];

    FilePath() {}
    explicit FilePath(const StringType &path) : path_(path) {}

    const StringType &value() const { return path_; }
    bool empty() const { return path_.empty(); }
    bool operator==(const FilePath &that) const { return path_ == that.path_; }
    bool operator!=(const FilePath &that) const { return path_ != that.path_; }

    static bool IsSeparator(CharType character);

    // The component must not be absolute.
    FilePath Append(const StringType &component) const;
    FilePath AppendASCII(const StringSlice &component) const;
    FilePath DirName() const;
    FilePath StripTrailingSeparators() const;
    bool IsAbsolute() const;

private:
    void StripTrailingSeparatorsInternal();

    StringType path_;
};

} // namespace base

#endif // PROXY_BASE_FILE_PATH_H_
