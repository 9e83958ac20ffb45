/*
 * Scans kAllKinds in order and returns the first entry that matches.
 */
#include "engines/core/dfe/DfeKind.h"

#include "platform/text/Texto.h"

namespace dfe {

const DfeKind* DfeKindOfModel(int modelCode) {
  for (const DfeKind* k : kAllKinds)
    if (k->modelCode == modelCode) return k;
  return nullptr;
}

const DfeKind* DfeKindOfRoot(std::string_view tag) {
  // NFCeKind carries NFeKind's tags, so "NFe" yields NFeKind, which is listed first.
  for (const DfeKind* k : kAllKinds)
    if (qv::text::IguaisSemCaixa(tag, k->docTag) || qv::text::IguaisSemCaixa(tag, k->procTag)) return k;
  return nullptr;
}

}  // namespace dfe
