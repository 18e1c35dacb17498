#pragma once

#include <string>
#include <string_view>

namespace serial {

/** UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD rather than ill-formed output. */
[[nodiscard]] std::string utf16ToUtf8(std::u16string_view text);

} // namespace serial
