#include "intake/delete_tree.h"

namespace mivora::AllDel {

// Nothing extracts archives yet, so there is no work folder to clear.
void DeleteTree(Platform&, const std::wstring&) {}

}  // namespace mivora::AllDel
