/*
 * Finds character boundaries in UTF-8 text with ICU and cuts strings at them. Counting, prefixes
 * and shortening all start from characterStarts, whose list ends with the text's size and so holds
 * one entry more than there are characters. When an ICU call reports failure, the boundaries are
 * those of code points instead.
 */
#include "ui/LabelText.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <memory>

namespace {

struct BreakIteratorCloser {
    void operator()(UBreakIterator* it) const { ubrk_close(it); }
};
struct TextCloser {
    void operator()(UText* text) const { utext_close(text); }
};

// Code points, for when ICU cannot open its iterator: still never splits one.
std::vector<size_t> codePointStarts(std::string_view text)
{
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes look like 10xxxxxx, so any other byte opens a code point: a two-byte
        // letter gives {0, 2}. The empty check makes offset 0 a start even if the text begins with
        // a continuation byte.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 || starts.empty())
            starts.push_back(i);
    }
    starts.push_back(text.size());
    return starts;
}

} // namespace

std::vector<size_t> LabelText::characterStarts(std::string_view text)
{
    if (text.empty())
        return {0};
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UText, TextCloser> utext(
        utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status));
    if (U_FAILURE(status))
        return codePointStarts(text);
    std::unique_ptr<UBreakIterator, BreakIteratorCloser> it(ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status));
    if (U_FAILURE(status))
        return codePointStarts(text);
    ubrk_setUText(it.get(), utext.get(), &status);
    if (U_FAILURE(status))
        return codePointStarts(text);

    // Boundaries are byte offsets of the UTF-8 text; an invalid byte is a
    // character of its own.
    std::vector<size_t> starts;
    for (int32_t at = ubrk_first(it.get()); at != UBRK_DONE; at = ubrk_next(it.get()))
        starts.push_back(static_cast<size_t>(at));
    // characterCount subtracts one for this closing entry, so it is added if the iterator did not
    // end on it.
    if (starts.empty() || starts.back() != text.size())
        starts.push_back(text.size());
    return starts;
}

size_t LabelText::characterCount(std::string_view text) { return characterStarts(text).size() - 1; }

std::string LabelText::prefix(std::string_view text, size_t characters)
{
    const std::vector<size_t> starts = characterStarts(text);
    // Three characters give four entries, so asking for 3 returns the whole text and asking for 2
    // cuts at starts[2].
    if (characters + 1 >= starts.size())
        return std::string(text);
    return std::string(text.substr(0, starts[characters]));
}

std::string LabelText::substringLabelText(std::string_view text)
{
    const std::vector<size_t> starts = characterStarts(text);
    const size_t count = starts.size() - 1;
    // Four characters go and three dots come, a net loss of one. A text of four or fewer only
    // grows, so a caller that repeats the step has to stop there.
    std::string result(count > ShortestCut ? text.substr(0, starts[count - ShortestCut]) : text);
    result += Ellipsis;
    return result;
}
