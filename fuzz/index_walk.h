#pragma once
// Reads a product index the way the windows do: the counts, the company table,
// then a few products of the first companies.

class _Index;

namespace fuzz {

void WalkProductIndex(_Index& index);

}  // namespace fuzz
