/*
 * Holds the receipt's options, which the layout code reads while it builds the report.
 */
#pragma once

// Settings of the DANFCe (the roll-paper receipt of an NFC-e) and its payment descriptions.
#include "engines/printouts/NFeDANFEClass.h"

namespace printouts {

enum TDescricaoPagamento : std::uint8_t { icaTipo, icaBandeira, icaAutorizacao };

class TNFeDANFCEClass : public TDFeDANFeReport {
 public:
  TNFeDANFCEClass();
  std::string NomeClasse() const override { return "TNFeDANFCEClass"; }

  int EspacoFinal = 38;
  // In pixels: 302 px at 96 per inch is about 80 mm.
  int LarguraBobina = 302;
  bool ImprimeDescAcrescItem = true;
  bool ImprimeItens = true;
  bool ViaConsumidor = false;
  // Printed as change only when the note's own vTroco is zero.
  qv::data::Currency vTroco;
  bool ImprimeQRCodeLateral = false;
  bool ImprimeLogoLateral = false;
  std::set<TDescricaoPagamento> DescricaoPagamentos{icaTipo, icaBandeira};
  bool FormatarNumeroDocumento = true;

  // Both switches may be off, which is a third layout: the full description wraps and carries the
  // item's additional information.
  bool ImprimeEmUmaLinha() const { return imprimeEmUmaLinha_; }
  void SetImprimeEmUmaLinha(bool v);
  bool ImprimeEmDuasLinhas() const { return imprimeEmDuasLinhas_; }
  void SetImprimeEmDuasLinhas(bool v);

  virtual std::string ManterDescricaoPagamentos(const nfe::TpagCollectionItem& aPagto) const;

 private:
  bool imprimeEmUmaLinha_ = false;
  bool imprimeEmDuasLinhas_ = false;
};

}  // namespace printouts
