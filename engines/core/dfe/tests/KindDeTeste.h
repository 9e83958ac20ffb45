#pragma once
// A kind of document no engine knows, and its second kind, for the tests of the shared frames:
// what passes with them passes through the bases alone.

#include "engines/core/dfe/DfeKind.h"

namespace kindteste {

inline constexpr int kAutorizado[] = {100};
inline constexpr int kCancelado[] = {101};

inline constexpr dfe::DfeKind TesteKind{
    .modelName = "TSTe", .modelCode = 91, .caption = "TST-e", .namespaceUri = "urn:quorvane:teste",
    .docTag = "TSTe", .infTag = "infTSTe", .idPrefix = "TSTe", .keyTag = "chTSTe", .suplTag = "infTSTeSupl",
    .protTag = "protTSTe", .procTag = "tsteProc", .eventTag = "eventoTSTe", .retEventTag = "retEventoTSTe",
    .procEventTag = "procEventoTSTe", .soapHeaderElem = "tsteCabecMsg", .soapBodyElem = "tsteDadosMsg",
    .fileSuffix = "-tste.xml", .pdfSuffix = "-tste.pdf", .eventFileSuffix = "-procEventoTSTe.xml",
    .maxDocsSync = 1, .maxDocsAsync = 2, .maxEvents = 1, .maxMessageKb = 10, .headerBelowVersion = 2.00,
    .eventSeqRule = dfe::DfeEventSeqRule::ThreeDigitsFromVersion, .eventSeqVersion = 2.00,
    .confirmedStatus = kAutorizado, .processedStatus = kAutorizado, .cancelledStatus = kCancelado};

inline constexpr dfe::DfeKind TesteOSKind = [] {
  dfe::DfeKind k = TesteKind;
  k.modelName = "TSTeOS";
  k.modelCode = 92;
  k.docTag = "TSTeOS";
  k.procTag = "tsteOSProc";
  return k;
}();

inline constexpr const dfe::DfeKind* kFamilia[] = {&TesteKind, &TesteOSKind};

}  // namespace kindteste
