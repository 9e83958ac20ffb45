#pragma once
// DfeKind: what tells one kind of electronic fiscal document from another (NF-e, NFC-e, CT-e,
// CT-e OS, GTV-e, MDF-e) as data. The shared frames (reader, envelope, document list, events,
// calls, printouts) take a kind and never fork on it in code: a new kind is a new table entry.
// Every member is a compile-time constant; the instances are below.

#include "engines/core/DFeConversao.h"
#include "engines/core/DFeConversaoMDFe.h"
#include "engines/core/DFeConversaoNFe.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace dfe {

// How an event Id writes the event's sequence number ("ID" + type + key + sequence).
enum class DfeEventSeqRule : std::uint8_t {
  TwoDigits,                // always 2 digits: 54 characters
  ThreeDigitsFromVersion,   // 3 digits (55 characters) from `eventSeqVersion` on, 2 below it
  ThreeDigitsFrom99,        // 2 digits below 99, 3 from 99 on
  ThreeDigitsFrom100,       // 2 digits up to 99, 3 from 100 on
};

// The digit an emission form puts into a contingency key.
struct DfeEmissionDigit {
  dfeConversao::TpcnTipoEmissao tpEmis;
  char digit;
};

struct DfeKind {
  std::string_view modelName;      // service INI, folders, schema names: "NFe", "CTeOS", ...
  int modelCode;                   // the key's model: 55, 65, 57, 67, 64, 58
  std::string_view caption;        // for people: "NF-e", "CT-e OS", ...
  std::string_view namespaceUri;
  // The document: root, signed group, its Id prefix, the key element of protocols and events,
  // the supplement that follows the signed group, the protocol and the processed root.
  std::string_view docTag, infTag, idPrefix, keyTag, suplTag, protTag, procTag;
  // Events: one event, the authority's answer to it, the processed event; the batch wrapper of
  // the request and its answer when the kind sends events in batches (empty: one event alone).
  std::string_view eventTag, retEventTag, procEventTag, eventBatchTag, retEventBatchTag;
  // SOAP: the header element (sent only where `soapHeader` says) and the body element.
  std::string_view soapHeaderElem, soapBodyElem;
  // File names: the document's XML, its PDF, the processed event.
  std::string_view fileSuffix, pdfSuffix, eventFileSuffix;
  // Limits of one call: documents sent synchronously and in a batch, events in one message,
  // message size in kilobytes.
  int maxDocsSync, maxDocsAsync, maxEvents, maxMessageKb;
  // The SOAP header goes with layouts below this version (a large value: always).
  double headerBelowVersion;
  DfeEventSeqRule eventSeqRule;
  double eventSeqVersion;  // for ThreeDigitsFromVersion
  // Protocol status classes.
  std::span<const int> confirmedStatus, processedStatus, cancelledStatus;
  std::span<const DfeEmissionDigit> contingencyDigits;  // empty: the kind has no contingency key
  // Event type from its code, through the kind's own table.
  dfeConversao::TStrToTpEvento eventCode;
  // The group beside infProt that holds the authority's message (cMsg, xMsg) in a protocol;
  // empty: the message stands inside infProt.
  std::string_view protMsgGroup = {};

  constexpr bool SoapHeader(double versao) const { return versao < headerBelowVersion - 0.0001; }
  // Digits of the sequence number in an event Id.
  constexpr int EventSeqWidth(double versao, int nSeqEvento) const {
    switch (eventSeqRule) {
      case DfeEventSeqRule::ThreeDigitsFromVersion: return versao >= eventSeqVersion - 0.0001 ? 3 : 2;
      case DfeEventSeqRule::ThreeDigitsFrom99: return nSeqEvento < 99 ? 2 : 3;
      case DfeEventSeqRule::ThreeDigitsFrom100: return nSeqEvento < 100 ? 2 : 3;
      case DfeEventSeqRule::TwoDigits: break;
    }
    return 2;
  }
  constexpr bool Confirmed(int cStat) const { return Contains(confirmedStatus, cStat); }
  constexpr bool Processed(int cStat) const { return Contains(processedStatus, cStat); }
  constexpr bool Cancelled(int cStat) const { return Contains(cancelledStatus, cStat); }
  // '\0' when the form has no digit of its own (the key then carries '0'); see ContingencyKey.
  constexpr char ContingencyDigit(dfeConversao::TpcnTipoEmissao tpEmis) const {
    for (const DfeEmissionDigit& d : contingencyDigits)
      if (d.tpEmis == tpEmis) return d.digit;
    return '0';
  }

 private:
  static constexpr bool Contains(std::span<const int> set, int v) {
    for (int s : set)
      if (s == v) return true;
    return false;
  }
};

// The kind whose model code is `modelCode`; nullptr for none.
const DfeKind* DfeKindOfModel(int modelCode);
// The kind of a document, processed document or event root element (letter case ignored):
// "NFe", "nfeProc", "CTeOS", "cteOSProc", "MDFe", ...; nullptr for none.
const DfeKind* DfeKindOfRoot(std::string_view tag);

namespace kinds {

inline constexpr int kNFeConfirmada[] = {100, 110, 150, 301, 302, 303};
inline constexpr int kNFeCancelada[] = {101, 135, 151, 155};
inline constexpr int kConfirmado[] = {100, 150};
inline constexpr int kProcessado[] = {100, 110, 150, 301, 302};
inline constexpr int kCancelado[] = {101, 151, 155};
inline constexpr DfeEmissionDigit kDigitosNFe[] = {{dfeConversao::teContingencia, '2'},
                                                   {dfeConversao::teFSDA, '5'},
                                                   {dfeConversao::teSVCAN, '6'},
                                                   {dfeConversao::teSVCRS, '7'}};
inline constexpr DfeEmissionDigit kDigitosCTe[] = {
    {dfeConversao::teContingencia, '2'}, {dfeConversao::teDPEC, '2'}, {dfeConversao::teFSDA, '5'}};
inline constexpr const char* kNamespaceNFe = "http://www.portalfiscal.inf.br/nfe";
inline constexpr const char* kNamespaceCTe = "http://www.portalfiscal.inf.br/cte";
inline constexpr const char* kNamespaceMDFe = "http://www.portalfiscal.inf.br/mdfe";

}  // namespace kinds

inline constexpr DfeKind NFeKind{
    .modelName = "NFe", .modelCode = 55, .caption = "NF-e", .namespaceUri = kinds::kNamespaceNFe,
    .docTag = "NFe", .infTag = "infNFe", .idPrefix = "NFe", .keyTag = "chNFe", .suplTag = "infNFeSupl",
    .protTag = "protNFe", .procTag = "nfeProc",
    .eventTag = "evento", .retEventTag = "retEvento", .procEventTag = "procEventoNFe",
    .eventBatchTag = "envEvento", .retEventBatchTag = "retEnvEvento",
    .soapHeaderElem = "nfeCabecMsg", .soapBodyElem = "nfeDadosMsg",
    .fileSuffix = "-nfe.xml", .pdfSuffix = "-nfe.pdf", .eventFileSuffix = "-procEventoNFe.xml",
    .maxDocsSync = 1, .maxDocsAsync = 50, .maxEvents = 20, .maxMessageKb = 500,
    .headerBelowVersion = 4.00, .eventSeqRule = DfeEventSeqRule::TwoDigits, .eventSeqVersion = 0,
    .confirmedStatus = kinds::kNFeConfirmada, .processedStatus = kinds::kNFeConfirmada,
    .cancelledStatus = kinds::kNFeCancelada, .contingencyDigits = kinds::kDigitosNFe,
    .eventCode = dfeConversaoNFe::StrToTpEventoNFe};

inline constexpr DfeKind NFCeKind = [] {
  DfeKind k = NFeKind;
  k.modelName = "NFCe";
  k.modelCode = 65;
  k.caption = "NFC-e";
  return k;
}();

inline constexpr DfeKind CTeKind{
    .modelName = "CTe", .modelCode = 57, .caption = "CT-e", .namespaceUri = kinds::kNamespaceCTe,
    .docTag = "CTe", .infTag = "infCte", .idPrefix = "CTe", .keyTag = "chCTe", .suplTag = "infCTeSupl",
    .protTag = "protCTe", .procTag = "cteProc",
    .eventTag = "eventoCTe", .retEventTag = "retEventoCTe", .procEventTag = "procEventoCTe",
    .eventBatchTag = "", .retEventBatchTag = "",
    .soapHeaderElem = "cteCabecMsg", .soapBodyElem = "cteDadosMsg",
    .fileSuffix = "-cte.xml", .pdfSuffix = "-cte.pdf", .eventFileSuffix = "-procEventoCTe.xml",
    .maxDocsSync = 1, .maxDocsAsync = 50, .maxEvents = 1, .maxMessageKb = 500,
    .headerBelowVersion = 4.00, .eventSeqRule = DfeEventSeqRule::ThreeDigitsFromVersion, .eventSeqVersion = 4.00,
    .confirmedStatus = kinds::kConfirmado, .processedStatus = kinds::kProcessado,
    .cancelledStatus = kinds::kCancelado, .contingencyDigits = kinds::kDigitosCTe,
    .eventCode = dfeConversao::StrToTpEvento, .protMsgGroup = "infFisco"};

inline constexpr DfeKind CTeOSKind = [] {
  DfeKind k = CTeKind;
  k.modelName = "CTeOS";
  k.modelCode = 67;
  k.caption = "CT-e OS";
  k.docTag = "CTeOS";
  k.procTag = "cteOSProc";
  k.maxDocsAsync = 1;
  return k;
}();

inline constexpr DfeKind GTVeKind = [] {
  DfeKind k = CTeKind;
  k.modelName = "GTVe";
  k.modelCode = 64;
  k.caption = "GTV-e";
  k.docTag = "GTVe";
  k.procTag = "GTVeProc";
  k.maxDocsAsync = 1;
  return k;
}();

inline constexpr DfeKind MDFeKind{
    .modelName = "MDFe", .modelCode = 58, .caption = "MDF-e", .namespaceUri = kinds::kNamespaceMDFe,
    .docTag = "MDFe", .infTag = "infMDFe", .idPrefix = "MDFe", .keyTag = "chMDFe", .suplTag = "infMDFeSupl",
    .protTag = "protMDFe", .procTag = "mdfeProc",
    .eventTag = "eventoMDFe", .retEventTag = "retEventoMDFe", .procEventTag = "procEventoMDFe",
    .eventBatchTag = "", .retEventBatchTag = "",
    .soapHeaderElem = "mdfeCabecMsg", .soapBodyElem = "mdfeDadosMsg",
    .fileSuffix = "-mdfe.xml", .pdfSuffix = "-mdfe.pdf", .eventFileSuffix = "-procEventoMDFe.xml",
    .maxDocsSync = 1, .maxDocsAsync = 1, .maxEvents = 1, .maxMessageKb = 1024,
    .headerBelowVersion = 1e9, .eventSeqRule = DfeEventSeqRule::ThreeDigitsFrom100, .eventSeqVersion = 0,
    .confirmedStatus = kinds::kConfirmado, .processedStatus = kinds::kProcessado,
    .cancelledStatus = kinds::kCancelado, .contingencyDigits = {},
    .eventCode = dfeConversaoMDFe::StrToTpEventoMDFe, .protMsgGroup = "infFisco"};

// Every kind, for look-ups by model or root element.
inline constexpr const DfeKind* kAllKinds[] = {&NFeKind, &NFCeKind, &CTeKind, &CTeOSKind, &GTVeKind, &MDFeKind};

}  // namespace dfe
