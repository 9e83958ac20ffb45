/*
 * Turns inbound invoices and NF-e into remittance ledger lines, all written through Grava. For an
 * invoice, inserting or deleting walks the current items once, while an edit compares them with
 * the items as loaded and writes new lines and counter-lines. An NF-e has no such comparison:
 * SinalDaNFe decides whether it moves goods and with which sign. A correction is a further line of
 * opposite sign, so the balance is the sum of the lines.
 */
#include "stock/ControleEstoqueRemessa.h"

#include <algorithm>
#include <array>
#include <vector>

#include "stock/DocumentoEstoque.h"

namespace qv::estoque {

using qv::data::Variant;

namespace {

void Grava(std::int64_t produto, std::int64_t local, double quantidade, int tipoDoc, std::int64_t numeroDoc,
           const Variant& dataDoc, std::int64_t origem, const char* propriedade) {
  GravaLinha("TEstoqueMovimentoRemessa", {{"CODPRODUTO", produto},
                                          {"CODLOCALESTOQUE", local},
                                          {"QUANTIDADE", quantidade},
                                          {"NUMERODOC", numeroDoc},
                                          {"TIPODOC", tipoDoc},
                                          {"DATADOC", DataDoc(dataDoc)},
                                          {"NUMERODORIGEM", origem},
                                          {"PROPRIEDADE", propriedade}});
}

// Serves both the plain loop and the position-by-position comparison. An item of another class
// never qualifies, whatever its CFOP.
bool Remessa(const IDocumentoEstoque* item) {
  return item && item->Classe() == "TNotaEntradaItem" && TControleEstoqueRemessa::CfopRecebimento(item->Inteiro("CODCFOP"));
}

// An item location of 0 means it has none of its own, so the header's applies: (0, 3) gives 3 and
// (7, 3) gives 7.
std::int64_t Local(std::int64_t item, std::int64_t nota) { return item != 0 ? item : nota; }

void Linha(const IDocumentoEstoque& n, const IDocumentoEstoque& i, double sinal) {
  Grava(i.Inteiro("CODPRODUTO"), Local(i.Inteiro("LOCALESTOQUE"), n.Inteiro("LOCALESTOQUE")),
        sinal * i.Numero("QUANTIDADEENTRADA"), 0, n.Inteiro("CODIGO"), n.GetCampo("DATAENTRADA"), n.Inteiro("CODIGO"),
        "T");
}

// Cancels a line with the values it was written with. The item comes from the loaded list and the
// header values go through Carregado, since the edit may have changed the header's date or
// location. A loaded quantity of 10 gives -10.
void ContraLinha(const IDocumentoEstoque& n, const IDocumentoEstoque& o) {
  Grava(o.Inteiro("CODPRODUTO"), Local(o.Inteiro("LOCALESTOQUE"), Carregado(n, "LOCALESTOQUE").TryInt64().value_or(0)),
        -o.Numero("QUANTIDADEENTRADA"), 0, Carregado(n, "CODIGO").TryInt64().value_or(0), Carregado(n, "DATAENTRADA"),
        n.Inteiro("CODIGO"), "T");
}

}  // namespace

bool TControleEstoqueRemessa::CfopRecebimento(std::int64_t c) { return c == 84 || c == 190; }

// Both ends of a range count. The receipt keys 84 and 190 fall in the gaps after {83, 83} and
// {189, 189}; a range covering them would make one key both receipt and return.
bool TControleEstoqueRemessa::CfopRetorno(std::int64_t c) {
  static constexpr std::array<std::pair<int, int>, 26> faixas{{
      {83, 83},   {85, 86},   {189, 189}, {191, 192}, {310, 314}, {319, 319}, {334, 334}, {340, 340}, {343, 344},
      {347, 351}, {353, 355}, {357, 358}, {360, 360}, {363, 363}, {366, 367}, {447, 450}, {455, 455}, {466, 466},
      {472, 472}, {475, 476}, {479, 483}, {485, 487}, {489, 490}, {492, 492}, {495, 495}, {498, 499}}};
  return std::any_of(faixas.begin(), faixas.end(), [c](const auto& f) { return c >= f.first && c <= f.second; });
}

// Any key outside the list gives "P", even one that is no return at all, so the caller tests
// CfopRetorno first.
const char* TControleEstoqueRemessa::Propriedade(std::int64_t c) {
  switch (c) {
    case 85: case 86: case 191: case 192: case 349: case 350: case 481: case 482: return "T";
    default: return "P";
  }
}

bool TControleEstoqueRemessa::BaixaEstoque(NotaEntrada nota, TOperacao operacao) {
  const auto& n = nota.doc;
  const auto itens = n.Lista(kItens);
  const auto old = n.Lista(kItensOld);
  if (operacao != toAlterar) {
    for (const auto* i : itens)
      if (Remessa(i)) Linha(n, *i, operacao == toInserir ? 1 : -1);
    return true;
  }
  // One header comparison serves every pair: when the entry date changed, no pair is equal, so
  // untouched items are rewritten under the new date too.
  const bool dataIgual = n.GetCampo("DATAENTRADA") == n.GetCampoOld("DATAENTRADA");
  ComparaPorPosicao(
      itens, old, Remessa,
      [&](const IDocumentoEstoque& i, const IDocumentoEstoque& o) {
        return i.Inteiro("CODPRODUTO") == o.Inteiro("CODPRODUTO") &&
               i.Numero("QUANTIDADEENTRADA") == o.Numero("QUANTIDADEENTRADA") &&
               i.Inteiro("LOCALESTOQUE") == o.Inteiro("LOCALESTOQUE") && dataIgual;
      },
      [&](const IDocumentoEstoque& i) { Linha(n, i, 1); }, [&](const IDocumentoEstoque& o) { ContraLinha(n, o); });
  return true;
}

bool TControleEstoqueRemessa::BaixaEstoque(NFe nfe) {
  const auto& n = nfe.doc;
  const SinalNFe s = SinalDaNFe(n);
  if (!s.move) return true;
  for (const auto* i : n.Lista(kItens)) {
    const std::int64_t cfop = i->Inteiro("CODCFOP");
    // A return that names no inbound invoice is skipped, because NUMERODORIGEM would have nothing
    // to point to.
    if (!CfopRetorno(cfop) || i->Inteiro("NOTAENTRADAREMESSA") <= 0) continue;
    Grava(i->Inteiro("CODPRODUTO"), i->Inteiro("LOCALESTOQUE"), s.sinal * i->Numero("QUANTIDADE"), 1,
          n.Inteiro("CODIGO"), n.GetCampo("DATAHORAEMISSAO"), i->Inteiro("NOTAENTRADAREMESSA"), Propriedade(cfop));
  }
  return true;
}

}  // namespace qv::estoque
