#pragma once
// The steps of an inbound invoice typed by hand in "Entrada de Notas" that its save accepts: the
// header of a supplier's NF-e (its key with the check digit of the NF-e's access key) and items typed
// in the item panel, each confirmed. Shared by the window's own tests and the roads that pass
// through the window on their way (the purchase order's).
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/data/Currency.h"
#include "platform/data/DateTime.h"
#include "platform/data/Variant.h"
#include "platform/text/Documentos.h"
#include "purchases/janelas/Form_Cadastro_NotasEntrada.h"

namespace qv::compras::teste {

// A key of model 55, series 1, number `numero`, issued by `cnpj` in SP in December 2026, with its
// modulo-11 check digit.
inline std::string ChaveNFe55(const std::string& cnpj, int numero) {
  char meio[32];
  std::snprintf(meio, sizeof meio, "55001%09d1%08d", numero, numero);
  const std::string k43 = "352612" + cnpj + meio;
  int dv = 0;
  qv::text::DigitoChave(k43, dv);
  return k43 + std::to_string(dv);
}

inline qv::data::Variant Dinheiro(const char* v) { return qv::data::Variant(*qv::data::Currency::Parse(v)); }

// An item of `quantidade` × 2,00 typed in the panel and confirmed; the next new item the
// confirmation opens is cancelled. False when the window refused it (its boxes say why).
inline bool ItemDigitado(TForm_Cadastro_NotasEntrada& j, std::int64_t produto, const char* quantidade,
                         const char* nome = "ARROZ") {
  using qv::data::Variant;
  j.NovoItemNota();
  auto& i = j.cdsItens;
  for (const auto& [c, v] : std::initializer_list<std::pair<const char*, Variant>>{
           {"CODPRODUTO", produto}, {"CODIGOEXTERNOPRODUTO", produto}, {"NOMEPRODUTO", nome}, {"CODCFOP", 2},
           {"CODUNIDADE", 1}, {"QUANTIDADE", Dinheiro(quantidade)}, {"FATOR", Dinheiro("1")},
           {"VALORUNITARIO", Dinheiro("2")}, {"CODCSTORIGEM", 1}, {"CODCST", 1}, {"CODCSTPIS", 1},
           {"CODCSTCOFINS", 1}})
    i.FieldByName(c).SetValue(v);
  j.CalculaQuantidadeEntrada();
  j.CalculaValorTotalItem();
  j.AplicaRegrasCst();
  j.CalculaPisCofinsItem();
  if (!j.GravaItemNota()) return false;
  j.CancelaItemNota();
  return true;
}

// A new typed invoice number `numero` of `fornecedor` (CNPJ `cnpj` in its key), entered today into
// the stock place `local`, its header totals those of one item of 10 × 2,00 of `produto`, which is
// typed in. False when the item was refused.
inline bool NotaDigitada(TForm_Cadastro_NotasEntrada& j, int numero, std::int64_t fornecedor, const std::string& cnpj,
                         std::int64_t local, std::int64_t produto) {
  using qv::data::Date;
  using qv::data::Variant;
  j.EntradaManual();
  auto& d = j.cdsDados;
  for (const auto& [c, v] : std::initializer_list<std::pair<const char*, Variant>>{
           {"NUMERONF", numero}, {"SERIENOTA", 1}, {"CODFORNECEDOR", fornecedor}, {"NOMEFORNECEDOR", "FORNECEDOR NE"},
           {"CODCFOP", 2}, {"CHAVEACESSO", ChaveNFe55(cnpj, numero)}, {"LOCALESTOQUE", local},
           {"DATAEMISSAO", Date::Hoje().AddDias(-1)}, {"DATAENTRADA", Date::Hoje()},
           {"TOTALPRODUTOS", Dinheiro("20")}, {"TOTALNOTA", Dinheiro("20")}})
    d.FieldByName(c).SetValue(v);
  return ItemDigitado(j, produto, "10");
}

}  // namespace qv::compras::teste
