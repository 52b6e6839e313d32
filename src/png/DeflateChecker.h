// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

namespace vekss {

// Walks a raw DEFLATE stream and says whether zlib's inflate would take it: the block
// headers, the Huffman codes and every symbol are checked by zlib's rules, which are
// stricter than some fast decompressors' (symbols 286, 287 and distance codes 30, 31, codes
// with a single code word, too many code lengths). Nothing is written; distances and the
// stream's end are left to the decompressor that produces the data. The whole stream must
// end within size bytes.
bool deflateStreamIsStrict(const std::uint8_t* data, std::size_t size);

} // namespace vekss
