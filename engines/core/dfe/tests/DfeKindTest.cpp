/*
 * Checks the constant table of document kinds and, apart from it, the list that owns its items. A
 * kind is first looked up by model code or root element, then asked for the rules that differ by
 * kind and layout version, such as the SOAP header, the event number's width and the meaning of a
 * status. The list test covers stable addresses, deep copies and bounds.
 */
#include "engines/core/dfe/DfeKind.h"
#include "engines/core/dfe/OwningList.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace dfe;

// The kinds are constants: a frame may take its names while it is compiled.
static_assert(NFeKind.docTag == "NFe" && CTeOSKind.procTag == "cteOSProc" && MDFeKind.modelCode == 58);
static_assert(!NFeKind.SoapHeader(4.00) && MDFeKind.SoapHeader(3.00));

TEST(DfeKind, FoundByModelAndByRootElement) {
  // A lookup gives one kind per code, so two kinds sharing a model code would fail here for one of
  // them.
  for (const DfeKind* k : kAllKinds) {
    EXPECT_EQ(DfeKindOfModel(k->modelCode), k) << k->modelName;
    EXPECT_FALSE(k->docTag.empty() || k->infTag.empty() || k->procTag.empty() || k->eventTag.empty()) << k->modelName;
  }
  EXPECT_EQ(DfeKindOfModel(99), nullptr);
  // NF-e and NFC-e share their elements: the root names the NF-e kind, the key's model tells them apart.
  EXPECT_EQ(DfeKindOfRoot("NFe"), &NFeKind);
  EXPECT_EQ(DfeKindOfRoot("nfeProc"), &NFeKind);
  EXPECT_EQ(DfeKindOfRoot("CTeOS"), &CTeOSKind);
  EXPECT_EQ(DfeKindOfRoot("cteOSProc"), &CTeOSKind);
  EXPECT_EQ(DfeKindOfRoot("GTVeProc"), &GTVeKind);
  EXPECT_EQ(DfeKindOfRoot("mdfeproc"), &MDFeKind);
  // The root of a query's answer is no document, and like an unknown model it gives null, which
  // callers must expect.
  EXPECT_EQ(DfeKindOfRoot("retConsSitNFe"), nullptr);
}

TEST(DfeKind, RulesAsData) {
  struct Caso {
    const DfeKind* kind;
    double versao;
    bool cabecalho;
    int nSeq;
    int largura;
  };
  // The width depends on version and number: CT-e goes from 2 digits at 3.00 to 3 at 4.00 even for
  // event 1, while MDF-e 3.00 keeps 2 up to 99 and takes 3 at 100.
  const Caso casos[] = {
      {&NFeKind, 3.10, true, 1, 2},    {&NFeKind, 4.00, false, 1, 2},   {&NFCeKind, 4.00, false, 99, 2},
      {&CTeKind, 3.00, true, 1, 2},    {&CTeKind, 4.00, false, 1, 3},   {&CTeOSKind, 4.00, false, 1, 3},
      {&GTVeKind, 4.00, false, 1, 3},  {&MDFeKind, 3.00, true, 98, 2},  {&MDFeKind, 3.00, true, 99, 2},  {&MDFeKind, 3.00, true, 100, 3},
  };
  for (const auto& [kind, versao, cabecalho, nSeq, largura] : casos) {
    EXPECT_EQ(kind->SoapHeader(versao), cabecalho) << kind->modelName << " " << versao;
    EXPECT_EQ(kind->EventSeqWidth(versao, nSeq), largura) << kind->modelName << " " << versao << " " << nSeq;
  }
  // NF-e confirms 303 and cancels by 135 (the cancellation event); CT-e and MDF-e do neither.
  EXPECT_TRUE(NFeKind.Confirmed(303));
  EXPECT_TRUE(NFeKind.Cancelled(135));
  EXPECT_FALSE(CTeKind.Processed(303));
  EXPECT_FALSE(MDFeKind.Cancelled(135));
  // Processed is wider than Confirmed: for CT-e, 110 is in the first and not in the second.
  EXPECT_TRUE(CTeKind.Processed(110) && !CTeKind.Confirmed(110));
  EXPECT_EQ(NFeKind.ContingencyDigit(dfeConversao::teSVCRS), '7');
  EXPECT_EQ(CTeKind.ContingencyDigit(dfeConversao::teDPEC), '2');
  EXPECT_EQ(CTeKind.ContingencyDigit(dfeConversao::teSVCRS), '0');
  EXPECT_TRUE(MDFeKind.contingencyDigits.empty());
  bool ok = false;
  EXPECT_EQ(NFeKind.eventCode(ok, "110110"), dfeConversao::teCCe);
  EXPECT_TRUE(ok);
}

TEST(OwningList, OwnsItsItemsAndCopiesThemDeeply) {
  OwningList<std::string> a;
  std::string& primeiro = a.New();
  primeiro = "um";
  // With the first item this makes 101, so the valid indexes are 0 to 100 and 101 below is the
  // first one past the end.
  for (int i = 0; i < 100; ++i) a.Add() = std::to_string(i);
  EXPECT_EQ(&a[0], &primeiro) << "a reference outlives the list growing";
  OwningList<std::string> b = a;
  b[0] = "outro";
  EXPECT_EQ(a[0], "um");
  EXPECT_EQ(b.Count(), 101);
  b.SetItem(1, "x");
  EXPECT_EQ(b[1], "x");
  EXPECT_THROW(a.GetItem(101), std::out_of_range);
  EXPECT_THROW(a.GetItem(-1), std::out_of_range);
  b.Clear();
  EXPECT_EQ(b.Count(), 0);
  EXPECT_EQ(a.Count(), 101);
}
