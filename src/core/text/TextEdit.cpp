#include "core/text/TextEdit.h"

std::string ApplyEdits(std::string_view text, const TextEdits& edits)
{
    std::string result;
    result.reserve(text.size());
    size_t copied = 0;
    for (const TextEdit& edit : edits)
    {
        result.append(text.substr(copied, edit.range.start - copied));
        result.append(edit.text);
        copied = edit.range.End();
    }
    result.append(text.substr(copied));
    return result;
}
