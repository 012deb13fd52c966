#include "proxy/base/file_path.h"

#include "proxy/base/logging.h"
#include "proxy/base/utf_string_conversions.h"

namespace base
{

const FilePath::CharType FilePath::kSeparators[] = "/";
const FilePath::CharType FilePath::kCurrentDirectory[] = ".";

namespace
{

bool IsPathAbsolute(const FilePath::StringType &path)
{
    return !path.empty() && FilePath::IsSeparator(path[0]);
}

} // namespace

bool FilePath::IsSeparator(CharType character)
{
    return character == '/';
}

bool FilePath::IsAbsolute() const
{
    return IsPathAbsolute(path_);
}

FilePath FilePath::Append(const StringType &component) const
{
    DCHECK(!IsPathAbsolute(component));
    if (path_ == kCurrentDirectory)
        return FilePath(component);

    FilePath new_path(path_);
    new_path.StripTrailingSeparatorsInternal();
    if (!component.empty() && !new_path.path_.empty() &&
        !IsSeparator(new_path.path_[new_path.path_.size() - 1]))
        new_path.path_.append(1, kSeparators[0]);
    // A component that starts with a separator is appended as it is.
    new_path.path_.append(component);
    return new_path;
}

FilePath FilePath::AppendASCII(const StringSlice &component) const
{
    DCHECK(IsStringASCII(component));
    return Append(component.as_string());
}

FilePath FilePath::StripTrailingSeparators() const
{
    FilePath new_path(path_);
    new_path.StripTrailingSeparatorsInternal();
    return new_path;
}

void FilePath::StripTrailingSeparatorsInternal()
{
    // A lone root "/" and exactly two leading separators are kept; three or
    // more leading separators become one.
    const StringType::size_type start = 1;
    StringType::size_type last_stripped = StringType::npos;
    for (StringType::size_type pos = path_.length(); pos > start && IsSeparator(path_[pos - 1]); --pos) {
        if (pos != start + 1 || last_stripped == start + 2 || !IsSeparator(path_[start - 1])) {
            path_.resize(pos - 1);
            last_stripped = pos;
        }
    }
}

FilePath FilePath::DirName() const
{
    FilePath new_path(path_);
    new_path.StripTrailingSeparatorsInternal();

    StringType::size_type last_separator = new_path.path_.find_last_of(kSeparators);
    if (last_separator == StringType::npos) {
        new_path.path_.resize(0);
    } else if (last_separator == 0) {
        new_path.path_.resize(1);
    } else if (last_separator == 1 && IsSeparator(new_path.path_[0])) {
        new_path.path_.resize(2);
    } else {
        new_path.path_.resize(last_separator);
    }

    new_path.StripTrailingSeparatorsInternal();
    if (new_path.path_.empty())
        new_path.path_ = kCurrentDirectory;
    return new_path;
}

} // namespace base
